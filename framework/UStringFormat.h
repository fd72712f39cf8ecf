#pragma once
// UStringFormat: composite formatting of a text with numbered placeholders, the form the language
// tables use ("{0}个金币", "{1}{0}").
//
// Format items: "{" index ["," alignment] [":" format] "}". "{{" and "}}" are literal braces.
// alignment pads to that width, on the left (right-aligned) or, when negative, on the right.
// Number formats (an optional precision follows the letter): D (integers: at least n digits),
// F (n decimals, default 2), N (F with ',' thousands groups), G (default: the shortest text that
// reads back; with n: n significant digits), X (integers: hexadecimal, at least n digits);
// custom patterns of '0', '#', ',' and '.' ("0.00", "#,##0", "0.#"). Texts and booleans ignore a
// format. Numbers never depend on the process locale: '.' is the decimal point, ',' the group
// separator, always.
//
// A malformed text (a stray brace, an unclosed item, an index without argument, a format the
// value does not support) is not formatted: Format returns false with the reason.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// One format argument, kept typed so that number formats apply to numbers.
struct UFormatArg {
    enum class Kind { Text, Int, UInt, Float, Double, Bool };
    Kind kind = Kind::Text;
    std::string text;
    int64_t intValue = 0;
    uint64_t uintValue = 0;
    double doubleValue = 0;
    bool boolValue = false;
    int byteSize = 8;  // of an integer argument, for the two's-complement hexadecimal of negatives

    UFormatArg() = default;
    template <class V>
        requires(!std::is_same_v<std::remove_cvref_t<V>, UFormatArg>)
    UFormatArg(const V& v) {  // NOLINT: implicit on purpose, so callers pass plain values
        using D = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<D, bool>) {
            kind = Kind::Bool;
            boolValue = v;
        } else if constexpr (std::is_same_v<D, char>) {
            text = std::string(1, v);
        } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
            kind = Kind::Int;
            intValue = v;
            byteSize = int(sizeof(D));
        } else if constexpr (std::is_integral_v<D>) {
            kind = Kind::UInt;
            uintValue = v;
            byteSize = int(sizeof(D));
        } else if constexpr (std::is_same_v<D, float>) {
            kind = Kind::Float;
            doubleValue = v;
        } else if constexpr (std::is_floating_point_v<D>) {
            kind = Kind::Double;
            doubleValue = double(v);
        } else if constexpr (std::is_enum_v<D>) {
            kind = Kind::Int;
            intValue = int64_t(v);
        } else if constexpr (std::is_pointer_v<D> && std::is_convertible_v<D, const char*>) {
            text = v ? v : "";
        } else {
            static_assert(std::is_convertible_v<const D&, std::string_view>, "format arguments are numbers, bools or texts");
            text = std::string(std::string_view(v));
        }
    }
};

class UStringFormat {
public:
    // Fills out with the formatted text and returns true; on a malformed text returns false, sets
    // error (when given) to the reason and leaves out unchanged.
    static bool Format(std::string_view format, const std::vector<UFormatArg>& args, std::string& out,
                       std::string* error = nullptr);
    // The text of one argument under a format ("" for the default); false if the format does not
    // apply to the value.
    static bool FormatValue(const UFormatArg& arg, std::string_view format, std::string& out);
};
