#pragma once
// Reading JSON that comes from outside the program: resource files, the store, the Java side, the
// server. Such text may be anything, so it goes through these entries and nowhere else.
//
// Index: kMaxJsonDepth; ParseJson / TryParseJson (the one parse entry); JsonAs (a value's type
// checked); JsonGet (a key's value, logged and defaulted when its type does not fit).
//
// Parsing: malformed text, and text nested deeper than kMaxJsonDepth, gives a discarded value
// (is_discarded(), so also !is_object()) and one log line naming where it came from. Every value
// that did parse is therefore at most kMaxJsonDepth deep, which is what lets dump(), copies,
// comparisons and recursive walks downstream use the stack freely. A caller stores nothing from
// the text before the parse succeeded.
//
// Typed reads: a value is taken only when its JSON type fits the wanted C++ type:
//   bool               a boolean
//   integral types     an integer number within the type's range, or a number with no fraction
//                      within that range (3.0 fits an int, 3.5 and 1e30 do not)
//   float, double      any number within the type's range
//   std::string        a string
// Nothing else converts: "yes" is no bool, 5 is no string, null is no value at all.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for every format the game reads; deeper text is refused.
inline constexpr int kMaxJsonDepth = 64;

// The parsed value, or a discarded value and one log line "<where>: ..." (error level).
nlohmann::json ParseJson(std::string_view text, std::string_view where);
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string_view where);
// The same without logging: false and error set ("malformed JSON at byte 12", "JSON nested deeper
// than 64 levels") when the text is refused, for callers that write their own single line.
bool TryParseJson(std::string_view text, nlohmann::json& out, std::string& error);
bool TryParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// The depth of the deepest array or object in text (0 for a scalar), scanning no further than
// limit + 1; strings are skipped, escapes included. Malformed text gives a meaningless value.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// The name of a value's JSON type for log lines ("string", "integer", "object", ...).
const char* JsonTypeName(const nlohmann::json& value);
const char* JsonTypeName(const nlohmann::ordered_json& value);

// A value's compact JSON text for a log line: never throws (invalid UTF-8 is replaced) and is cut
// to about maxBytes, marked with "...".
std::string JsonForLog(const nlohmann::json& value, size_t maxBytes = 200);
std::string JsonForLog(const nlohmann::ordered_json& value, size_t maxBytes = 200);

// True and out set when value's JSON type fits T (see the table above); else false, out untouched.
template <class T, class J>
bool JsonAs(const J& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            auto v = value.template get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (value.is_number_integer()) {
            auto v = value.template get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
            } else {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (value.is_number_float()) {
            double d = value.template get<double>();
            // Bounds as doubles: the largest 64-bit values are not exact, so stay strictly inside.
            if (!std::isfinite(d) || d != std::floor(d)) return false;
            if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
                return false;
            out = static_cast<T>(d);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        double d = value.template get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.template get_ref<const std::string&>();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "JsonAs: no JSON type fits this C++ type");
    }
}

namespace detail {
void LogJsonTypeMismatch(std::string_view where, std::string_view key, const char* found, const char* wanted);
template <class T>
constexpr const char* WantedJsonType() {
    if constexpr (std::is_same_v<T, bool>) return "a boolean";
    else if constexpr (std::is_integral_v<T>) return "an integer in range";
    else if constexpr (std::is_floating_point_v<T>) return "a number in range";
    else return "a string";
}
}  // namespace detail

// The value at key of object when it is there and fits T. def, silently, when object is no object
// or has no such key; def and a log line "<where>: \"key\" holds a <type>, expected <type>; the
// default is used" when the key holds anything else (null included).
template <class T, class J>
T JsonGet(const J& object, std::string_view key, T def, std::string_view where) {
    if (!object.is_object()) return def;
    auto it = object.find(key);
    if (it == object.end()) return def;
    T out{};
    if (JsonAs(*it, out)) return out;
    detail::LogJsonTypeMismatch(where, key, JsonTypeName(*it), detail::WantedJsonType<T>());
    return def;
}
template <class J>
std::string JsonGet(const J& object, std::string_view key, const char* def, std::string_view where) {
    return JsonGet<std::string>(object, key, std::string(def), where);
}

}  // namespace engine
