#pragma once
// UNumberText: number texts that never depend on the process locale (std::from_chars and
// std::to_chars underneath).
//
// Reading is the lenient form the tables and the settings store use: white space (space, tab,
// CR, LF, VT, FF) may surround the number and a leading '+' or '-' sign is allowed; the whole
// rest must be the number. Integers take no decimal point and must fit their type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class UNumberText {
public:
    static bool ParseInt32(std::string_view text, int32_t& out);
    static bool ParseInt64(std::string_view text, int64_t& out);
    // Decimal floating point, with an optional exponent; "inf" and "nan" are refused, and so is
    // a value beyond the float range.
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseDouble(std::string_view text, double& out);

    static std::string FormatInt(int64_t value);
    // The shortest text that reads back as the same float ("2.5", "3", "0.1"), in the general
    // form of std::to_chars ("3e+01" for 30).
    static std::string FormatFloat(float value);
    // FormatFloat's text written to out, which has room for kFloatTextSize bytes; returns its
    // length. Without making a string, for the loaders that write one per cell.
    static constexpr size_t kFloatTextSize = 48;
    static size_t WriteFloat(float value, char* out);
    // The double whose shortest text is that of the float (0.99f gives 0.99, not
    // 0.9900000095367432), for writing a float as JSON; infinities and NaN pass unchanged.
    static double ShortestDouble(float value);
    // The shortest text that reads back as the same double.
    static std::string FormatDouble(double value);
    // General form with up to `digits` significant digits ("0.5", "2" for 2.0, "1e+20").
    static std::string FormatDoubleGeneral(double value, int digits);

    static std::string_view Trim(std::string_view text);
};
