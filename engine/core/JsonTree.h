#pragma once
// Outside JSON read straight from the parser's own tree, for readers that take what they need
// from a large text and drop the rest (object descriptions), so that no whole value is built.
// Only the readers that need it include this header; the rest use engine/core/JsonInput.h.
//
// A tree is taken exactly where ParseJson's quick parse takes the text, so every value read from
// it is the value ParseJson gives; for any other text the caller uses ParseJson, which gives its
// answer and its log line.
#include <string_view>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace engine {

// True and root set, in parser's tree (valid until parser parses again), when the quick parse
// takes text: well formed, no deeper than kMaxJsonDepth, no "-0". Else false, and nothing logged.
// readable is how many bytes from text's start may be read: at least SIMDJSON_PADDING more than
// its size and the text is parsed in place, else copied first.
bool TryParseJsonTree(simdjson::dom::parser& parser, std::string_view text, simdjson::dom::element& root,
                      size_t readable = 0);

// One element of such a tree, as a field's value read straight from it (FieldTraits::ReadTree).
struct JsonTreeValue {
    simdjson::dom::element e;
};

// Of the fields of an object element named key, the last one (as a parsed value keeps it).
// False when there is none, or when the element is no object.
inline bool JsonTreeField(simdjson::dom::element object, std::string_view key, simdjson::dom::element& out) {
    simdjson::dom::object fields;
    if (object.get(fields) != simdjson::SUCCESS) return false;
    bool found = false;
    for (simdjson::dom::key_value_pair field : fields)
        if (field.key == key) {
            out = field.value;
            found = true;
        }
    return found;
}

// The value of one element of such a tree, as ParseJson gives it.
nlohmann::json JsonFromTree(simdjson::dom::element element);
// The same value made in out, reusing the room out holds (a reader of many values in turn).
void JsonFromTree(simdjson::dom::element element, nlohmann::json& out);

}  // namespace engine
