#include "framework/UNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

namespace {
// The text of a float that some decimal of at most three fraction digits reads back as, the
// values tables hold (0, 2.5, 0.35, 12), written as the shortest conversion writes it; 0 (nothing
// written) for any other value, left to that conversion.
//
// The float's rounding interval runs half its spacing above v and half the spacing below (a
// quarter of the spacing above when v is a power of two). For k = 0, 1, 2, 3 fraction digits,
// the nearest k-digit decimal m / 10^k is taken at the first k where it lies strictly inside: no
// shorter decimal lies inside (it would have been found at a smaller k), every other k-digit one
// inside is farther, and it has no trailing zero (m / 10 would have been found before). Where the
// nearest lies outside but its neighbour on the other side inside (an uneven interval), and for a
// decimal on the interval's edge or halfway between two, the full conversion decides. v * 10^k,
// m and their difference are exact in a double (v has 24 significant bits, 10^k at most 10
// bits), so every test is exact. With 0.001 <= |v| < 10^6 the shortest text is in fixed form:
// its exponent is at least -3 and below its digit count.
size_t ShortFloatText(float value, char* out) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char* p = out;
    if (bits >> 31) *p++ = '-';
    if ((bits & 0x7FFFFFFF) == 0) {  // "0", "-0"
        *p++ = '0';
        return size_t(p - out);
    }
    double v = std::fabs(double(value));
    if (!(v >= 1e-3 && v < 1e6)) return 0;  // NaN too
    double half = std::ldexp(1.0, int((bits >> 23) & 0xFF) - 151);
    double halfBelow = (bits & 0x7FFFFF) == 0 ? half / 2 : half;
    double scale = 1;
    for (int k = 0; k <= 3; ++k, scale *= 10) {
        double scaled = v * scale;
        double m = std::nearbyint(scaled);
        double low = -halfBelow * scale, high = half * scale;
        auto inside = [&](double diff) { return diff > low && diff < high; };
        auto edge = [&](double diff) { return diff == low || diff == high; };
        double diff = m - scaled;
        if (edge(diff) || std::fabs(diff) == 0.5) return 0;
        if (!inside(diff)) {
            double other = diff > 0 ? diff - 1 : diff + 1;
            if (inside(other) || edge(other)) return 0;
            continue;
        }
        auto digits = uint64_t(m);
        if (digits % 10 == 0) return 0;
        char text[24];
        char* end = std::to_chars(text, text + sizeof text, digits).ptr;
        auto length = size_t(end - text);
        if (length <= size_t(k)) {  // below 1: "0." and the zeros before the digits
            *p++ = '0';
            *p++ = '.';
            for (size_t z = length; z < size_t(k); ++z) *p++ = '0';
            std::memcpy(p, text, length);
            p += length;
        } else {
            size_t whole = length - size_t(k);
            std::memcpy(p, text, whole);
            p += whole;
            if (k > 0) {
                *p++ = '.';
                std::memcpy(p, text + whole, size_t(k));
                p += k;
            }
        }
        return size_t(p - out);
    }
    return 0;
}
}  // namespace

size_t UNumberText::WriteFloat(float value, char* out) {
    if (size_t n = ShortFloatText(value, out)) return n;
    return size_t(std::to_chars(out, out + kFloatTextSize, value, std::chars_format::general).ptr - out);
}

std::string UNumberText::FormatFloat(float value) {
    char buf[kFloatTextSize];
    return std::string(buf, WriteFloat(value, buf));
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
