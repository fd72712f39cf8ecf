#include "framework/UNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Trims, and strips a leading '+' that from_chars does not take (a "+-1" stays refused).
bool PrepareSigned(std::string_view& text) {
    text = UNumberText::Trim(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return false;
    }
    return !text.empty();
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
    // Most texts are a few plain digits, perhaps after a '-': read those directly (nine digits
    // fit every type read here; a leading zero reads as from_chars reads it).
    if (size_t sign = !text.empty() && text[0] == '-'; text.size() > sign && text.size() - sign <= 9) {
        int64_t value = 0;
        size_t i = sign;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
        if (i == text.size()) {
            out = I(sign ? -value : value);
            return true;
        }
    }
    if (!PrepareSigned(text)) return false;
    I value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

// A decimal of at most Digits digits, with or without a fraction ("7", "-2.50"): its integer
// digits over a power of ten, both exact in F, so their quotient is the nearest F to the decimal,
// as the full reading gives. False for any other text.
template <class F, int Digits>
bool ShortDecimal(std::string_view text, F& out) {
    static constexpr F kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    static_assert(Digits < int(std::size(kPowers)));
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    int64_t mantissa = 0;
    int digits = 0, fraction = -1;  // fraction: digits after the point, -1 before it
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > Digits) return false;
            mantissa = mantissa * 10 + (c - '0');
            if (fraction >= 0) ++fraction;
        } else if (c == '.' && fraction < 0 && digits > 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    F value = F(mantissa) / kPowers[fraction > 0 ? fraction : 0];
    out = text[0] == '-' ? -value : value;
    return true;
}

template <class F>
bool ParseReal(std::string_view text, F& out) {
    if (!PrepareSigned(text)) return false;
    if (ShortDecimal<F, std::is_same_v<F, float> ? 7 : 15>(text, out)) return true;
    // from_chars also reads "inf", "nan" and hexadecimal-free forms only; refuse the words.
    char first = text[0] == '-' ? (text.size() > 1 ? text[1] : '\0') : text[0];
    if (!(first >= '0' && first <= '9') && first != '.') return false;
    F value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

std::string_view UNumberText::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool UNumberText::ParseInt32(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool UNumberText::ParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool UNumberText::ParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }
bool UNumberText::ParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }

std::string UNumberText::FormatInt(int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string UNumberText::FormatFloat(float value) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
    return std::string(buf, r.ptr);
}

double UNumberText::ShortestDouble(float value) {
    if (!std::isfinite(value)) return value;
    double out = value;
    const std::string text = FormatFloat(value);
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

std::string UNumberText::FormatDouble(double value) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
    return std::string(buf, r.ptr);
}

std::string UNumberText::FormatDoubleGeneral(double value, int digits) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    return std::string(buf, r.ptr);
}
