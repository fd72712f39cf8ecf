#include "engine/core/JsonInput.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class J>
bool TryParse(std::string_view text, J& out, std::string& error) {
    // Refused before parsing: the parser itself copes with any depth, but the value it would give
    // is not safe to dump, copy or walk.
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
