/*
 * Turns one valid JSON fixture into a table of broken or surprising texts for testing loaders. The
 * fixture is parsed once and the position of every nested value collected; those positions drive
 * the type swaps and pick the places for the deep, badly encoded and huge values. Swaps are made
 * on a copy of the parsed document, while content the JSON library should not have to build or
 * write is spliced into the dumped text.
 */
#include "engine/testing/HostileJson.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"

namespace engine::testkit {
namespace {

using Json = nlohmann::ordered_json;
using Pointer = Json::json_pointer;

constexpr int kDeep = 100000;
constexpr size_t kHugeText = 10 * 1024 * 1024;
// Stands in for raw text spliced in after dumping (text that nlohmann would refuse to write).
const char* const kSplice = "\x01splice\x01";

// Parents come before their children and the root is left out: {"a":[1]} gives /a, then /a/0. The
// first pointer is therefore the first member or element of the document.
void CollectPointers(const Json& value, const Pointer& at, std::vector<Pointer>& out) {
    if (!at.empty()) out.push_back(at);
    if (value.is_object()) {
        for (auto& [key, child] : value.items()) CollectPointers(child, at / key, out);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) CollectPointers(value[i], at / i, out);
    }
}

// Representatives of each JSON type, the awkward end of each where there is one.
struct Swap {
    const char* name;
    Json value;
};
// The names are compared with JsonTypeName to skip a value's own type, so they must keep its
// wording. 2147483648 is one above the largest signed 32-bit integer; 1e300 fits a double but not
// a float.
std::vector<Swap> Swaps() {
    return {{"null", nullptr},
            {"boolean", true},
            {"integer", 2147483648LL},
            {"number", 1e300},
            {"string", "x"},
            {"array", Json::array()},
            {"object", Json::object()}};
}

// doc with the value at `at` replaced by raw JSON text.
std::string Spliced(Json doc, const Pointer& at, const std::string& raw) {
    // The marker is dumped as an ordinary string, then found in its escaped form and cut out with
    // its quotes. With raw text [1] at /a, {"a":5} becomes {"a":[1]}. The fixture must not contain
    // the marker itself.
    doc[at] = kSplice;
    std::string text = doc.dump();
    std::string quoted = Json(kSplice).dump();
    size_t pos = text.find(quoted);
    return text.substr(0, pos) + raw + text.substr(pos + quoted.size());
}

std::string DeepList(const std::string& inner) { return std::string(kDeep, '[') + inner + std::string(kDeep, ']'); }
std::string DeepObject(const std::string& inner) {
    std::string out;
    // Each level takes five characters to open and one to close.
    out.reserve(kDeep * 6 + inner.size());
    for (int i = 0; i < kDeep; ++i) out += "{\"a\":";
    out += inner;
    out.append(kDeep, '}');
    return out;
}

}  // namespace

std::vector<HostileVariant> HostileJsonVariants(std::string_view fixture) {
    using K = HostileVariant::Kind;
    // The last argument turns exceptions off, so malformed input comes back as a discarded value
    // and gets the same error as an empty or scalar fixture.
    Json doc = Json::parse(fixture, nullptr, false);
    // Refusing an empty container also guarantees that `pointers` has a front element below.
    if (doc.is_discarded() || !(doc.is_object() || doc.is_array()) || doc.empty())
        throw std::invalid_argument("HostileJsonVariants: the fixture must be a non-empty JSON object or list");
    std::vector<HostileVariant> out;
    std::vector<Pointer> pointers;
    CollectPointers(doc, Pointer(), pointers);

    for (const Pointer& at : pointers) {
        for (const Swap& s : Swaps()) {
            if (std::string(JsonTypeName(doc[at])) == s.name) continue;
            // A fresh copy each time, so a variant differs from the fixture in one value only.
            Json copy = doc;
            copy[at] = s.value;
            out.push_back({K::TypeSwap, "TypeSwap " + at.to_string() + " -> " + s.name, copy.dump()});
        }
    }

    // This is the compact dump, so the cuts below count its bytes, not those of the fixture with
    // its spacing.
    const std::string whole = doc.dump();
    const Pointer first = pointers.front();
    out.push_back({K::Deep, "Deep list around the whole text", DeepList(whole)});
    out.push_back({K::Deep, "Deep object around the whole text", DeepObject(whole)});
    out.push_back({K::Deep, "Deep list at " + first.to_string(), Spliced(doc, first, DeepList("1"))});
    out.push_back({K::Deep, "Deep object at " + first.to_string(), Spliced(doc, first, DeepObject("1"))});

    // For the 7 bytes of {"a":1} the cuts fall at 1, 3, 5 and 6. Even the longest loses the
    // closing bracket, so none is complete.
    for (size_t cut : {whole.size() / 4, whole.size() / 2, whole.size() * 3 / 4, whole.size() - 1})
        out.push_back({K::Truncated, "Truncated at byte " + std::to_string(cut), whole.substr(0, cut)});

    // The first text value, else the first value of any kind.
    Pointer textAt = first;
    for (const Pointer& at : pointers)
        if (doc[at].is_string()) { textAt = at; break; }
    // C3 opens a two-byte sequence that 28 cannot continue, and FF and FE never occur in UTF-8.
    out.push_back({K::BadUtf8, "BadUtf8 at " + textAt.to_string(), Spliced(doc, textAt, "\"ok\xC3\x28\xFF\xFE\"")});
    out.push_back({K::HugeText, "HugeText at " + textAt.to_string(),
                   Spliced(doc, textAt, "\"" + std::string(kHugeText, 'a') + "\"")});
    return out;
}

}  // namespace engine::testkit
