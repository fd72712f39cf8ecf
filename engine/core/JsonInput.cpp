#include "engine/core/JsonInput.h"

#include <simdjson.h>

#include "engine/core/JsonTree.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The value of a simdjson element as nlohmann's own parser gives it: a non-negative integer is
// unsigned, a negative one signed, a number with a fraction or an exponent a double, and of a
// key given twice the last value stands. False, with out half filled, when an array or object
// lies deeper than kMaxJsonDepth (depth is that of the element's own brackets, 1 for the root's).
bool FromDom(simdjson::dom::element e, nlohmann::json& out, int depth) {
    using T = simdjson::dom::element_type;
    switch (e.type()) {
        case T::ARRAY: {
            if (depth > kMaxJsonDepth) return false;
            // An array out holds already keeps its room.
            if (out.is_array()) out.get_ref<nlohmann::json::array_t&>().clear();
            else out = nlohmann::json::array();
            auto& items = out.get_ref<nlohmann::json::array_t&>();
            simdjson::dom::array array;
            if (e.get(array) != simdjson::SUCCESS) return true;  // cannot be: the type is known
            items.reserve(array.size());
            for (simdjson::dom::element item : array)
                if (!FromDom(item, items.emplace_back(), depth + 1)) return false;
            return true;
        }
        case T::OBJECT: {
            if (depth > kMaxJsonDepth) return false;
            out = nlohmann::json::object();
            auto& fields = out.get_ref<nlohmann::json::object_t&>();
            simdjson::dom::object object;
            if (e.get(object) != simdjson::SUCCESS) return true;
            for (simdjson::dom::key_value_pair field : object)
                if (!FromDom(field.value, fields[std::string(field.key)], depth + 1)) return false;
            return true;
        }
        case T::INT64: {
            const int64_t v = e.get_int64().value_unsafe();
            if (v >= 0) out = static_cast<uint64_t>(v);
            else out = v;
            return true;
        }
        case T::UINT64: out = e.get_uint64().value_unsafe(); return true;
        case T::DOUBLE: out = e.get_double().value_unsafe(); return true;
        case T::STRING:
            if (out.is_string()) out.get_ref<std::string&>().assign(e.get_string().value_unsafe());
            else out = std::string(e.get_string().value_unsafe());
            return true;
        case T::BOOL: out = e.get_bool().value_unsafe(); return true;
        case T::NULL_VALUE: out = nullptr; return true;
    }
    return true;
}

// "-0" as a whole number, which the plain parser keeps a signed integer and simdjson does not.
bool HasNegativeZero(std::string_view text) {
    for (size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        const char next = at + 2 < text.size() ? text[at + 2] : ' ';
        if (next != '.' && next != 'e' && next != 'E' && !(next >= '0' && next <= '9')) return true;
    }
    return false;
}

// True when no array or object of the parsed document lies deeper than kMaxJsonDepth: one pass
// over the parser's tape, the document's words in order (a word per bracket, string, literal or
// root mark; a number's value in a second word).
bool TapeWithinDepth(const simdjson::dom::document& doc) {
    const uint64_t* tape = doc.tape.get();
    const size_t end = size_t(tape[0] & simdjson::internal::JSON_VALUE_MASK);  // the closing root mark
    int depth = 0;
    for (size_t i = 1; i < end; ++i) {
        switch (char(tape[i] >> 56)) {
            case '[':
            case '{':
                if (++depth > kMaxJsonDepth) return false;
                break;
            case ']':
            case '}': --depth; break;
            case 'l':
            case 'u':
            case 'd': ++i; break;
            default: break;
        }
    }
    return true;
}

// The quick parse: false, and out untouched, for any text it does not take as it stands (the
// plain parser then gives its answer, and its message for text it refuses): text too deep, and
// "-0". The depth is found while the value is made, so text the quick parse takes is never
// scanned for it apart.
bool TryQuickParse(std::string_view text, nlohmann::json& out) {
    if (HasNegativeZero(text)) return false;
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return false;
    nlohmann::json value;
    if (!FromDom(root, value, 1)) return false;
    out = std::move(value);
    return true;
}

bool TryQuickParse(std::string_view, nlohmann::ordered_json&) { return false; }

template <class J>
bool TryParse(std::string_view text, J& out, std::string& error) {
    if (TryQuickParse(text, out)) return true;
    // Refused before the plain parse: that parser copes with any depth, but the value it would
    // give is not safe to dump, copy or walk.
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        out = J(J::value_t::discarded);
        error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = J::parse(text);
        return true;
    } catch (const typename J::parse_error& e) {
        out = J(J::value_t::discarded);
        error = "malformed JSON at byte " + std::to_string(e.byte);
        return false;
    } catch (const std::exception&) {
        out = J(J::value_t::discarded);
        error = "malformed JSON";
        return false;
    }
}

template <class J>
J Parse(std::string_view text, std::string_view where) {
    J out;
    std::string error;
    if (!TryParse(text, out, error)) Debug::LogError(std::string(where) + ": " + error + "; refused");
    return out;
}

template <class J>
const char* TypeName(const J& value) {
    switch (value.type()) {
        case J::value_t::null: return "null";
        case J::value_t::boolean: return "boolean";
        case J::value_t::number_integer:
        case J::value_t::number_unsigned: return "integer";
        case J::value_t::number_float: return "number";
        case J::value_t::string: return "string";
        case J::value_t::array: return "array";
        case J::value_t::object: return "object";
        case J::value_t::binary: return "binary";
        case J::value_t::discarded: return "discarded";
    }
    return "?";
}

template <class J>
std::string ForLog(const J& value, size_t maxBytes) {
    std::string text = value.dump(-1, ' ', false, J::error_handler_t::replace);
    if (text.size() <= maxBytes) return text;
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return text.substr(0, cut) + "...";
}

}  // namespace

std::string JsonForLog(const nlohmann::json& value, size_t maxBytes) { return ForLog(value, maxBytes); }
std::string JsonForLog(const nlohmann::ordered_json& value, size_t maxBytes) { return ForLog(value, maxBytes); }

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool TryParseJsonTree(simdjson::dom::parser& parser, std::string_view text, simdjson::dom::element& root,
                      size_t readable) {
    if (HasNegativeZero(text)) return false;
    simdjson::dom::element parsed;
    const bool copy = readable < text.size() + simdjson::SIMDJSON_PADDING;
    if (parser.parse(text.data(), text.size(), copy).get(parsed) != simdjson::SUCCESS || !TapeWithinDepth(parser.doc))
        return false;
    root = parsed;
    return true;
}

nlohmann::json JsonFromTree(simdjson::dom::element element) {
    nlohmann::json out;
    FromDom(element, out, 1);  // the tree's depth was checked as a whole
    return out;
}

void JsonFromTree(simdjson::dom::element element, nlohmann::json& out) { FromDom(element, out, 1); }

nlohmann::json ParseJson(std::string_view text, std::string_view where) { return Parse<nlohmann::json>(text, where); }
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string_view where) {
    return Parse<nlohmann::ordered_json>(text, where);
}
bool TryParseJson(std::string_view text, nlohmann::json& out, std::string& error) { return TryParse(text, out, error); }
bool TryParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
    return TryParse(text, out, error);
}

const char* JsonTypeName(const nlohmann::json& value) { return TypeName(value); }
const char* JsonTypeName(const nlohmann::ordered_json& value) { return TypeName(value); }

void detail::LogJsonTypeMismatch(std::string_view where, std::string_view key, const char* found, const char* wanted) {
    Debug::LogError(std::string(where) + ": \"" + std::string(key) + "\" holds " +
                    (found[0] == 'a' || found[0] == 'i' || found[0] == 'o' ? "an " : "a ") + found + ", expected " + wanted +
                    "; the default is used");
}

}  // namespace engine
