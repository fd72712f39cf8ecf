/*
 * Does exact decimal arithmetic on numbers held as text, digit by digit, so length rather than a
 * numeric type sets the limit. Add, Multiple and Reduce split each operand with Checked into a
 * whole and a fraction run, and carries or borrows pass from the fraction to the whole. The
 * digit-run methods check with CheckedDigits and share the same local helpers. A bad operand is
 * logged and replaced, while a refused calculation returns an empty text. A minus sign fails the
 * check, so a negative result of Reduce cannot serve as an operand again.
 */
#include "idle/AutoDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/UNumberText.h"

namespace {

// True for an empty text as well, so callers that need a digit test for emptiness themselves.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A text for a log line: long operands are cut to their first characters.
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kShown)) + "...\" (" + std::to_string(text.size()) + "字符)";
}

void LogBad(const char* operation, std::string_view text, const char* fallback) {
    engine::Debug::LogError(std::string("数字字符串无效: ") + operation + " " + Shown(text) + ", 按" + fallback + "计算");
}

// Position 0 is the units digit, and positions beyond the left end read as 0, so whole runs of
// unequal length need no padding. In "47", positions 0, 1 and 2 give 7, 4 and 0.
int DigitAt(std::string_view digits, size_t fromRight) {
    return fromRight < digits.size() ? digits[digits.size() - 1 - fromRight] - '0' : 0;
}

int DigitAtLeft(std::string_view digits, size_t index) { return index < digits.size() ? digits[index] - '0' : 0; }

// Whole-number sum of two digit runs, the shorter read with leading zeros.
std::string AddWhole(std::string_view a, std::string_view b) {
    size_t n = std::max(a.size(), b.size());
    std::string out(n, '0');
    int carry = 0;
    for (size_t i = 0; i < n; ++i) {
        int sum = DigitAt(a, i) + DigitAt(b, i) + carry;
        out[n - 1 - i] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    // Two digits and a carry make at most 19, so the carry left over is 0 or 1. For 95 + 7 the
    // loop writes "02" and this makes it "102".
    if (carry) out.insert(out.begin(), '1');
    return out;
}

// Fraction sum aligned at the point (the shorter read with trailing zeros).
std::string AddFraction(std::string_view a, std::string_view b, int& carry) {
    size_t n = std::max(a.size(), b.size());
    std::string out(n, '0');
    // The caller must add the carry to the whole part. "5" and "75", standing for 0.5 + 0.75, give
    // "25" with carry 1, that is 1.25.
    carry = 0;
    for (size_t i = n; i-- > 0;) {
        int sum = DigitAtLeft(a, i) + DigitAtLeft(b, i) + carry;
        out[i] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    return out;
}

// Whole-number difference for a ≥ b, leading zeros dropped.
std::string SubWhole(std::string_view a, std::string_view b) {
    // The result has a's length, so b may be longer only through leading zeros, which the loop
    // never reaches. For 100 - 1 the digits come out as "099" and RemoveZero leaves "99". With a
    // below b the last borrow would be lost, hence the precondition.
    std::string out(a.size(), '0');
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int diff = DigitAt(a, i) - DigitAt(b, i) - borrow;
        borrow = diff < 0;
        out[a.size() - 1 - i] = static_cast<char>('0' + diff + 10 * borrow);
    }
    return AutoDataManager::RemoveZero(out);
}

// Fraction difference aligned at the point, with the borrow taken from the whole part.
std::string SubFraction(std::string_view a, std::string_view b, int& borrow) {
    size_t n = std::max(a.size(), b.size());
    std::string out(n, '0');
    // A borrow of 1 means the caller must take 1 from the whole part. "25" minus "5", standing for
    // 0.25 - 0.5, gives "75" with borrow 1.
    borrow = 0;
    for (size_t i = n; i-- > 0;) {
        int diff = DigitAtLeft(a, i) - DigitAtLeft(b, i) - borrow;
        borrow = diff < 0;
        out[i] = static_cast<char>('0' + diff + 10 * borrow);
    }
    return out;
}

std::string PadRight(std::string_view digits, size_t length) {
    std::string out(digits);
    if (out.size() < length) out.append(length - out.size(), '0');
    return out;
}

}  // namespace

// ---- Input ----

AutoDataManager::Parts AutoDataManager::Checked(std::string_view text, const char* operation) const {
    std::string_view trimmed = UNumberText::Trim(text);
    // The limit applies after trimming and counts the point too. An overlong text is logged by its
    // length alone.
    if (trimmed.size() > kMaxDigits) {
        engine::Debug::LogError(std::string("数字字符串过长: ") + operation + " " + std::to_string(trimmed.size()) +
                                "字符, 按0计算");
        return {"0", "", false};
    }
    size_t point = trimmed.find('.');
    std::string_view whole = trimmed.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : trimmed.substr(point + 1);
    // Digits are required on both sides of a point, so "5.", ".5" and "-3" all fail. A second
    // point falls into the fraction and fails there.
    bool valid = !whole.empty() && AllDigits(whole) &&
                 (point == std::string_view::npos || (!fraction.empty() && AllDigits(fraction)));
    if (!valid) {
        LogBad(operation, text, "0");
        return {"0", "", false};
    }
    return {std::string(whole), std::string(fraction), point != std::string_view::npos};
}

// allowEmpty is for fraction runs, where no digits means no fraction; a whole run needs at least
// one digit. The replacement for a bad text follows the same split, empty or "0".
std::string AutoDataManager::CheckedDigits(std::string_view text, const char* operation, bool allowEmpty) const {
    std::string_view trimmed = UNumberText::Trim(text);
    if (trimmed.size() <= kMaxDigits && AllDigits(trimmed) && (allowEmpty || !trimmed.empty())) return std::string(trimmed);
    LogBad(operation, text, allowEmpty ? "空" : "0");
    return allowEmpty ? "" : "0";
}

std::vector<int> AutoDataManager::ToDigits(std::string_view digits) const {
    std::vector<int> out;
    out.reserve(digits.size());
    for (char c : digits) out.push_back(converters(c));
    return out;
}

int AutoDataManager::CompareWhole(std::string_view a, std::string_view b) {
    // Without leading zeros the longer run is the larger number, and runs of equal length compare
    // as text in numeric order. "007" and "12" become "7" and "12", so the first is smaller.
    std::string x = RemoveZero(a), y = RemoveZero(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

// ---- Operations ----

int AutoDataManager::GetDecType(std::string_view a, std::string_view b) {
    bool inA = a.find('.') != std::string_view::npos;
    bool inB = b.find('.') != std::string_view::npos;
    return (inA ? 1 : 0) + (inB ? 2 : 0);
}

std::string AutoDataManager::Add(std::string_view a, std::string_view b) const {
    Parts x = Checked(a, "Add");
    Parts y = Checked(b, "Add");
    std::string whole = AddWhole(x.whole, y.whole);
    // With a point in one operand at most, its fraction is copied unchanged and no carry can
    // arise. Only case 3, a point in both, goes on to add fractions.
    switch ((x.point ? 1 : 0) + (y.point ? 2 : 0)) {  // GetDecType of the checked operands
        case 0: return whole;
        case 1: return whole + "." + x.fraction;
        case 2: return whole + "." + y.fraction;
        default: break;
    }
    int carry = 0;
    std::string fraction = AddFraction(x.fraction, y.fraction, carry);
    // For 1.5 + 2.75 the whole sum is 3 and the fractions give "25" with carry 1, so the result is
    // "4.25". Trailing zeros stay: 0.5 + 0.5 is "1.0".
    if (carry) whole = AddWhole(whole, "1");
    return whole + "." + fraction;
}

std::string AutoDataManager::Multiple(std::string_view a, std::string_view b) const {
    Parts x = Checked(a, "Multiple");
    Parts y = Checked(b, "Multiple");
    // The points are dropped and the digits multiplied as whole numbers; the point is put back at
    // the end by counting fraction digits.
    std::string da = x.whole + x.fraction;
    std::string db = y.whole + y.fraction;
    // The work grows with the product of both lengths, so it is bounded before any multiplying.
    // The cast keeps that product in 64 bits.
    if (static_cast<uint64_t>(da.size()) * db.size() > kMaxMultiplyWork) {
        engine::Debug::LogError("数字字符串乘法过大: " + std::to_string(da.size()) + " x " + std::to_string(db.size()) +
                                "位, 不计算");
        return "";
    }
    std::string product;
    for (int d : MultipleCalculate(ToDigits(da), ToDigits(db))) product.push_back(static_cast<char>('0' + d));
    product = RemoveZero(product);
    size_t fractionDigits = x.fraction.size() + y.fraction.size();
    if (fractionDigits == 0) return product;
    // Padding to one digit more than the fraction guarantees a whole digit. For 1.5 x 0.25, 15 x
    // 025 gives "375" with 3 fraction digits; it becomes "0375" and then "0.375".
    product = ReplenishLeftZero(product, fractionDigits + 1);
    size_t wholeDigits = product.size() - fractionDigits;
    return product.substr(0, wholeDigits) + "." + product.substr(wholeDigits);
}

std::string AutoDataManager::Reduce(std::string_view a, std::string_view b) const {
    Parts x = Checked(a, "Reduce");
    Parts y = Checked(b, "Reduce");
    size_t fractionDigits = std::max(x.fraction.size(), y.fraction.size());
    // Fractions of equal length compare correctly as text: "5" against "25" becomes "50" against
    // "25".
    x.fraction = PadRight(x.fraction, fractionDigits);
    y.fraction = PadRight(y.fraction, fractionDigits);
    int order = CompareWhole(x.whole, y.whole);
    if (order == 0) order = x.fraction.compare(y.fraction) < 0 ? -1 : (x.fraction == y.fraction ? 0 : 1);
    bool negative = order < 0;
    // The smaller is always taken from the larger, as SubWhole requires, and the sign is added
    // afterwards. 1.25 - 3.5 is computed as 3.50 - 1.25 and returned as "-2.25". Equal operands
    // are not negative, so "-0" never appears.
    const Parts& big = negative ? y : x;
    const Parts& small = negative ? x : y;
    int borrow = 0;
    std::string fraction = SubFraction(big.fraction, small.fraction, borrow);
    std::string whole = SubWhole(big.whole, small.whole);
    // A borrow arises only when the larger operand's whole part is the greater one, so there is at
    // least 1 to take. 3.25 - 1.5 gives whole 2, fraction "75" and a borrow, hence "1.75".
    if (borrow) whole = SubWhole(whole, "1");
    std::string out = negative ? "-" + whole : whole;
    if (fractionDigits > 0) out += "." + fraction;
    return out;
}

// ---- Helpers ----

std::string AutoDataManager::NormakAddCalculate(std::string_view a, std::string_view b) const {
    return AddWhole(CheckedDigits(a, "NormakAddCalculate", false), CheckedDigits(b, "NormakAddCalculate", false));
}

std::string AutoDataManager::DecimalsCalculate(std::string_view a, std::string_view b, int& addVlue) const {
    return AddFraction(CheckedDigits(a, "DecimalsCalculate", true), CheckedDigits(b, "DecimalsCalculate", true), addVlue);
}

std::vector<int> AutoDataManager::ExtensionArray(const std::vector<int>& tagArray, int extenIndex) {
    // Zeros go in front, which keeps the value: {1, 2} extended to 4 is {0, 0, 1, 2}. A length not
    // above the present one returns the digits unchanged.
    if (extenIndex <= static_cast<int>(tagArray.size())) return tagArray;
    std::vector<int> out(static_cast<size_t>(extenIndex) - tagArray.size(), 0);
    out.insert(out.end(), tagArray.begin(), tagArray.end());
    return out;
}

std::vector<int> AutoDataManager::MultipleCalculate(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.empty() || b.empty()) return {0};
    // Column sums first (at most 81 × the shorter length each), then one pass of carries.
    std::vector<int64_t> columns(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == 0) continue;
        // Digits i and j, counted from the left, land in column i + j + 1; column 0 receives only
        // a carry. For 12 x 34 the columns are 0, 3, 10, 8, and the carry pass turns them into 0,
        // 4, 0, 8.
        for (size_t j = 0; j < b.size(); ++j) columns[i + j + 1] += static_cast<int64_t>(a[i]) * b[j];
    }
    std::vector<int> out(columns.size(), 0);
    int64_t carry = 0;
    for (size_t k = columns.size(); k-- > 0;) {
        int64_t sum = columns[k] + carry;
        out[k] = static_cast<int>(sum % 10);
        carry = sum / 10;
    }
    // The result has as many digits as both inputs together, which a product cannot exceed, so no
    // carry is left. It may start with zeros, which Multiple removes.
    return out;
}

std::string AutoDataManager::RemoveZero(std::string_view digits) {
    size_t first = digits.find_first_not_of('0');
    // A run of zeros, or an empty one, becomes a single "0", so the result is never empty.
    if (first == std::string_view::npos) return "0";
    return std::string(digits.substr(first));
}

std::string AutoDataManager::ReplenishLeftZero(std::string_view digits, size_t length) {
    if (digits.size() >= length) return std::string(digits);
    return std::string(length - digits.size(), '0') + std::string(digits);
}

std::string AutoDataManager::MormalReduceCal(std::string_view a, std::string_view b) const {
    std::string x = CheckedDigits(a, "MormalReduceCal", false);
    std::string y = CheckedDigits(b, "MormalReduceCal", false);
    // This method has no sign to return, so a smaller first operand is refused with an empty text,
    // where Reduce would swap the two.
    if (CompareWhole(x, y) < 0) {
        engine::Debug::LogError("数字字符串减法被减数较小: MormalReduceCal " + Shown(x) + " - " + Shown(y) + ", 不计算");
        return "";
    }
    return SubWhole(RemoveZero(x), y);
}

std::string AutoDataManager::DecimalsReduceCal(std::string_view a, std::string_view b, int& borrow) const {
    // The caller gets the borrow and has to take it from its own whole part.
    return SubFraction(CheckedDigits(a, "DecimalsReduceCal", true), CheckedDigits(b, "DecimalsReduceCal", true), borrow);
}
