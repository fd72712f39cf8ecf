/*
 * Expands templates with numbered items such as "{0,8:F2}", in the manner of .NET composite
 * formatting. Format scans the template once, cuts each item into index, alignment and format, and
 * has FormatValue turn the argument into text before padding it. FormatValue sends a number to
 * StandardFormat when the format is a letter with up to two digits, and otherwise to CustomFormat.
 * Both build on digit strings of the magnitude for fixed decimals and put the sign on last.
 * Failure is reported by returning false up the chain, and the caller's output is replaced only
 * when the whole template succeeds.
 */
#include "framework/UStringFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Caps the precision of standard formats so the text fits the fixed buffers: the largest double
// has 309 integer digits, which with a point and 40 decimals makes 350 of the 400 characters in
// FixedParts.
constexpr int kMaxPrecision = 40;

bool IsNumber(const UFormatArg& a) {
    return a.kind == UFormatArg::Kind::Int || a.kind == UFormatArg::Kind::UInt || a.kind == UFormatArg::Kind::Float ||
           a.kind == UFormatArg::Kind::Double;
}
bool IsInteger(const UFormatArg& a) { return a.kind == UFormatArg::Kind::Int || a.kind == UFormatArg::Kind::UInt; }
// Tests the sign bit, so a floating-point negative zero counts as negative too.
bool IsNegative(const UFormatArg& a) {
    return (a.kind == UFormatArg::Kind::Int && a.intValue < 0) ||
           ((a.kind == UFormatArg::Kind::Float || a.kind == UFormatArg::Kind::Double) && std::signbit(a.doubleValue));
}

// Decimal digits of an integer argument's magnitude.
std::string IntegerDigits(const UFormatArg& a) {
    // Negating in unsigned arithmetic avoids overflow for the smallest 64-bit value, which has no
    // positive counterpart: it gives 9223372036854775808.
    uint64_t magnitude = a.kind == UFormatArg::Kind::UInt ? a.uintValue
                         : a.intValue < 0                 ? uint64_t(0) - uint64_t(a.intValue)
                                                          : uint64_t(a.intValue);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    return std::string(buf, r.ptr);
}

// The magnitude rounded to `decimals` places, as integer digits and fraction digits.
void FixedParts(const UFormatArg& a, int decimals, std::string& whole, std::string& fraction) {
    // Integers never pass through double here, so large 64-bit values keep every digit.
    if (IsInteger(a)) {
        whole = IntegerDigits(a);
        fraction.assign(size_t(decimals), '0');
        return;
    }
    char buf[400];
    double magnitude = std::fabs(a.doubleValue);
    // Rounds the stored binary value, not the decimal one a reader has in mind: the double 2.675
    // lies slightly below that number and gives 2.67 at two decimals. Infinity and NaN must be
    // handled before this, as they have no digits to split.
    auto r = a.kind == UFormatArg::Kind::Float
                 ? std::to_chars(buf, buf + sizeof buf, float(magnitude), std::chars_format::fixed, decimals)
                 : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    size_t dot = s.find('.');
    // With no decimals there is no point, and substr up to npos then takes the whole text.
    whole = s.substr(0, dot);
    fraction = dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

// Expects bare digits without a sign. A comma follows a digit when the number of digits still to
// come is a multiple of three: in 1234567 that is after the 1 (six left) and after the 4 (three
// left), giving 1,234,567.
std::string Grouped(const std::string& digits) {
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[size_t(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// The shortest text that reads back as the value: plain digits for exponents in [-5, limit),
// otherwise "d.dddE+XX".
std::string ShortestText(const UFormatArg& a) {
    char buf[64];
    // A Float is narrowed back first, so the shortest digits are those of the float: 0.1f gives
    // 0.1, where its double value would give 0.10000000149011612.
    auto r = a.kind == UFormatArg::Kind::Float
                 ? std::to_chars(buf, buf + sizeof buf, float(a.doubleValue), std::chars_format::scientific)
                 : std::to_chars(buf, buf + sizeof buf, a.doubleValue, std::chars_format::scientific);
    std::string s(buf, r.ptr);
    if (s == "inf" || s == "-inf") return s[0] == '-' ? "-Infinity" : "Infinity";
    // Searched for rather than compared, because the library may write NaN with a sign or a
    // suffix.
    if (s.find("nan") != std::string::npos) return "NaN";
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    // From this exponent on the E form is used: a Float of 1234567 (exponent 6) stays plain, and
    // 10000000 (exponent 7) becomes 1E+07.
    int limit = a.kind == UFormatArg::Kind::Float ? 7 : 15;
    std::string out;
    if (exponent >= -5 && exponent < limit) {
        // Places the point in the bare digits. 123.45 has digits 12345 and exponent 2, so the
        // point goes after three digits. 0.00012 has digits 12 and pointAt -3, so three zeros
        // follow "0.". 1500 has digits 15 and pointAt 4, so two zeros are appended.
        int pointAt = exponent + 1;  // digits before the decimal point
        if (pointAt <= 0) {
            out = "0." + std::string(size_t(-pointAt), '0') + digits;
        } else if (pointAt >= int(digits.size())) {
            out = digits + std::string(size_t(pointAt) - digits.size(), '0');
        } else {
            out = digits.substr(0, size_t(pointAt)) + "." + digits.substr(size_t(pointAt));
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    }
    return negative ? "-" + out : out;
}

// An integer that fits the precision is written exactly. A longer one is rounded through double,
// so 12345 at precision 3 becomes 1.23E+04.
std::string GeneralText(const UFormatArg& a, int precision) {
    if (IsInteger(a) && (precision <= 0 || int(IntegerDigits(a).size()) <= precision))
        return (IsNegative(a) ? "-" : "") + IntegerDigits(a);
    double value = IsInteger(a) ? (a.kind == UFormatArg::Kind::UInt ? double(a.uintValue) : double(a.intValue)) : a.doubleValue;
    // Only floating-point values get this far without a precision, which matters because
    // ShortestText reads doubleValue.
    if (precision <= 0) return ShortestText(a);
    char buf[96];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    std::string s(buf, r.ptr);
    std::replace(s.begin(), s.end(), 'e', 'E');
    return s;
}

// Returns false, leaving out untouched, for an unknown letter and for D or X on a value that is
// not an integer. A precision of -1 means none was given.
bool StandardFormat(const UFormatArg& a, char letter, int precision, std::string& out) {
    const std::string sign = IsNegative(a) ? "-" : "";
    switch (letter) {
        case 'D': case 'd': {
            if (!IsInteger(a)) return false;
            std::string digits = IntegerDigits(a);
            // Precision counts digits and not the sign, so -42 with D5 gives -00042.
            if (precision > int(digits.size())) digits.insert(0, size_t(precision) - digits.size(), '0');
            out = sign + digits;
            return true;
        }
        case 'X': case 'x': {
            if (!IsInteger(a)) return false;
            uint64_t bits = a.kind == UFormatArg::Kind::UInt ? a.uintValue : uint64_t(a.intValue);
            // Hex shows the two's complement bits at the argument's own size: -1 in 4 bytes gives
            // FFFFFFFF, not sixteen Fs. Eight-byte values skip the mask because shifting by 64 is
            // undefined.
            if (a.byteSize < 8) bits &= (uint64_t(1) << (8 * a.byteSize)) - 1;
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
            std::string digits(buf, r.ptr);
            if (letter == 'X') std::transform(digits.begin(), digits.end(), digits.begin(), ::toupper);
            if (precision > int(digits.size())) digits.insert(0, size_t(precision) - digits.size(), '0');
            out = digits;
            return true;
        }
        case 'F': case 'f': case 'N': case 'n': {
            int decimals = precision < 0 ? 2 : precision;
            std::string whole, fraction;
            FixedParts(a, decimals, whole, fraction);
            if (letter == 'N' || letter == 'n') whole = Grouped(whole);
            // The sign comes from the value before rounding, so -0.001 with F2 gives -0.00.
            out = sign + whole + (decimals > 0 ? "." + fraction : "");
            return true;
        }
        case 'G': case 'g':
            out = GeneralText(a, precision);
            return true;
        default:
            return false;
    }
}

// Custom patterns made only of '0', '#', ',' and one optional '.': "0.00", "#,##0", "0.#".
bool CustomFormat(const UFormatArg& a, std::string_view pattern, std::string& out) {
    size_t dot = pattern.find('.');
    std::string_view intPattern = pattern.substr(0, dot);
    std::string_view fracPattern = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    for (char c : intPattern)
        if (c != '0' && c != '#' && c != ',') return false;
    // Also refuses a second point, which would end up in this part.
    for (char c : fracPattern)
        if (c != '0' && c != '#') return false;
    if (pattern.find_first_of("0#") == std::string_view::npos) return false;

    int minWhole = int(std::count(intPattern.begin(), intPattern.end(), '0'));
    int maxDecimals = int(fracPattern.size());
    // Decimals up to the last '0' are kept, and those after it only when needed: "0.0#" has a
    // minimum of 1 and a maximum of 2, so 1.5 stays 1.5 and 2 becomes 2.0.
    int minDecimals = int(fracPattern.find_last_of('0') + 1);  // npos + 1 == 0
    size_t firstDigit = intPattern.find_first_of("0#"), lastDigit = intPattern.find_last_of("0#");
    // A comma asks for grouping only between two digit places: "#,##0" groups, "0," does not.
    bool group = firstDigit != std::string_view::npos &&
                 intPattern.substr(firstDigit, lastDigit - firstDigit).find(',') != std::string_view::npos;

    std::string whole, fraction;
    FixedParts(a, maxDecimals, whole, fraction);
    while (int(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
    // A whole part of zero disappears here and returns only if the pattern has a '0' before the
    // point: 0.5 gives .5 with "#.##" and 0.5 with "0.##". Zero with "#" gives empty text.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (int(whole.size()) < minWhole) whole.insert(0, size_t(minWhole) - whole.size(), '0');
    if (group) whole = Grouped(whole);
    // Judges the rounded text, so no minus sign stands before a zero: -0.001 with "0.00" gives
    // 0.00, unlike F2.
    bool zero = whole.find_first_not_of("0,") == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    out = (IsNegative(a) && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    return true;
}

}  // namespace

bool UStringFormat::FormatValue(const UFormatArg& a, std::string_view format, std::string& out) {
    switch (a.kind) {
        // Text and Bool arguments ignore the format, so they accept one that would be refused for
        // a number.
        case UFormatArg::Kind::Text: out = a.text; return true;
        case UFormatArg::Kind::Bool: out = a.boolValue ? "True" : "False"; return true;
        default: break;
    }
    if (!IsNumber(a)) return false;
    if (format.empty()) {
        out = GeneralText(a, -1);
        return true;
    }
    // Infinity and NaN skip the format altogether, including letters that a floating-point value
    // would otherwise be refused for.
    if ((a.kind == UFormatArg::Kind::Float || a.kind == UFormatArg::Kind::Double) && !std::isfinite(a.doubleValue)) {
        out = ShortestText(a);
        return true;
    }
    char letter = format[0];
    std::string_view rest = format.substr(1);
    // "F2" and "D10" qualify. "F100" has too many digits, falls through to CustomFormat and is
    // refused there for its letter.
    bool standard = std::isalpha(static_cast<unsigned char>(letter)) && rest.size() <= 2 &&
                    std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (standard) {
        // The digits are copied because atoi needs a terminated string. F99 is cut to 40 decimals.
        int precision = rest.empty() ? -1 : std::min(std::atoi(std::string(rest).c_str()), kMaxPrecision);
        return StandardFormat(a, letter, precision, out);
    }
    return CustomFormat(a, format, out);
}

// Stops at the first problem and returns false, with out unchanged. error may be null and is
// written only on failure. Arguments the template never uses are not reported.
bool UStringFormat::Format(std::string_view f, const std::vector<UFormatArg>& args, std::string& out, std::string* error) {
    auto fail = [&](std::string reason, size_t at) {
        if (error) *error = std::move(reason) + " (at " + std::to_string(at) + ")";
        return false;
    };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string result;
    result.reserve(f.size() + 16);
    size_t i = 0, n = f.size();
    while (i < n) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < n && f[i + 1] == '}') { result += '}'; i += 2; continue; }
            return fail("a '}' without its '{'", i);
        }
        if (c != '{') { result += c; ++i; continue; }
        if (i + 1 < n && f[i + 1] == '{') { result += '{'; i += 2; continue; }

        size_t itemStart = i++;
        if (i >= n || !digit(f[i])) return fail("a '{' that starts no format item", itemStart);
        size_t index = 0;
        while (i < n && digit(f[i])) {
            index = index * 10 + size_t(f[i] - '0');
            // Checked at each digit, so a long run of digits cannot overflow the index.
            if (index > 1000000) return fail("an argument index out of range", itemStart);
            ++i;
        }
        while (i < n && f[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < n && f[i] == ',') {
            ++i;
            while (i < n && f[i] == ' ') ++i;
            if (i < n && f[i] == '-') { leftAlign = true; ++i; }
            if (i >= n || !digit(f[i])) return fail("an alignment without digits", itemStart);
            while (i < n && digit(f[i])) {
                width = width * 10 + (f[i] - '0');
                if (width > 100000) return fail("an alignment out of range", itemStart);
                ++i;
            }
            while (i < n && f[i] == ' ') ++i;
        }
        std::string spec;
        if (i < n && f[i] == ':') {
            ++i;
            while (i < n) {
                if (f[i] == '}') {
                    // A doubled brace belongs to the format, so an item cannot be followed
                    // directly by an escaped '}': "{0:F2}}}" yields the format "F2}", which a
                    // number refuses.
                    if (i + 1 < n && f[i + 1] == '}') { spec += '}'; i += 2; continue; }
                    break;
                }
                if (f[i] == '{') return fail("a '{' inside a format", itemStart);
                spec += f[i++];
            }
        }
        if (i >= n || f[i] != '}') return fail("a format item without its '}'", itemStart);
        ++i;
        if (index >= args.size())
            return fail("argument {" + std::to_string(index) + "} is missing (" + std::to_string(args.size()) + " given)", itemStart);
        std::string value;
        if (!FormatValue(args[index], spec, value)) return fail("format \"" + spec + "\" does not apply to argument {" + std::to_string(index) + "}", itemStart);
        // Alignment counts characters, not bytes.
        int length = int(std::count_if(value.begin(), value.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
        // UTF-8 continuation bytes are left out of the length, so "声音" counts 2 although it takes
        // 6 bytes, and a width of 5 adds three spaces. A value longer than the width is kept
        // whole.
        std::string pad(size_t(std::max(0, width - length)), ' ');
        // The value goes straight to the result and is not scanned again, so braces inside an
        // argument stay plain text.
        result += leftAlign ? value + pad : pad + value;
    }
    out = std::move(result);
    return true;
}
