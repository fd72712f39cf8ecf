#pragma once
// AutoDataManager: arithmetic on non-negative decimal numbers written as digit strings, so that
// values beyond a double keep every digit. The idle money itself is a double (AutoBuildDataManager);
// the test panel adds two typed numbers with Add.
//
// A number is decimal digits with an optional "." and fraction digits: "007", "1.25". No sign,
// no exponent, no empty whole or fraction part. White space around it is ignored.
//
//   Add       whole parts added digit by digit with carries, the shorter padded with leading
//             zeros, so leading zeros of the inputs stay ("007" + "1" = "008"); fractions aligned
//             at the point (trailing zeros added) and their carry moved into the whole part; the
//             fraction keeps the longer input's length ("0.5" + "0.5" = "1.0").
//   Multiple  long multiplication; leading zeros of the product dropped; the product has as many
//             fraction digits as both factors together ("1.5" × "2" = "3.0").
//   Reduce    a − b, "-" in front when b is larger; leading zeros of the whole part dropped, the
//             fraction of the longer input's length.
//   Division  not provided: always "".
//
// Bad input is mended, never thrown: an operand that is empty, holds anything but digits and
// one inner point, or is longer than kMaxDigits counts as "0", with one error line per call
// naming the operation and the text. A product that would take more than kMaxMultiplyWork digit
// steps is refused ("" and an error line) rather than stall the frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TavroInstanceEasy.h"

class AutoDataManager : public TavroInstanceEasy<AutoDataManager> {
public:
    static constexpr size_t kMaxDigits = size_t{1} << 20;
    static constexpr uint64_t kMaxMultiplyWork = 100'000'000;

    // The digit value of one character ('0'..'9'; anything else reads as -1).
    struct Che {
        int operator()(char c) const { return c >= '0' && c <= '9' ? c - '0' : -1; }
    };
    Che converters;

    std::string Add(std::string_view a, std::string_view b) const;
    std::string Multiple(std::string_view a, std::string_view b) const;
    std::string Reduce(std::string_view a, std::string_view b) const;
    std::string Division() const { return ""; }

    // 0 neither has a ".", 1 only a, 2 only b, 3 both.
    static int GetDecType(std::string_view a, std::string_view b);

    // Helpers on plain digit runs (no point). Each checks its input like the operations do.
    // Whole-number sum, leading zeros kept.
    std::string NormakAddCalculate(std::string_view a, std::string_view b) const;
    // Fraction digits a and b aligned at the point; the sum keeps the longer length, its carry
    // out (0 or 1) goes to addVlue. Empty fractions are allowed here.
    std::string DecimalsCalculate(std::string_view a, std::string_view b, int& addVlue) const;
    // tagArray padded with leading zeros to extenIndex digits (unchanged when already as long).
    static std::vector<int> ExtensionArray(const std::vector<int>& tagArray, int extenIndex);
    // Digit-array product, most significant digit first (leading zeros possible).
    static std::vector<int> MultipleCalculate(const std::vector<int>& a, const std::vector<int>& b);
    // Leading zeros dropped, at least one digit kept.
    static std::string RemoveZero(std::string_view digits);
    // Leading zeros added up to length.
    static std::string ReplenishLeftZero(std::string_view digits, size_t length);
    // Whole-number difference a − b for a ≥ b (same rules as Reduce); "" when a < b.
    std::string MormalReduceCal(std::string_view a, std::string_view b) const;
    // Fraction difference aligned at the point, its borrow out (0 or 1) in borrow.
    std::string DecimalsReduceCal(std::string_view a, std::string_view b, int& borrow) const;

private:
    struct Parts {
        std::string whole;
        std::string fraction;  // empty without a point
        bool point = false;
    };
    // The operand split at its point, or "0" (logged) when it is no number of this form.
    Parts Checked(std::string_view text, const char* operation) const;
    // Digits only (and, with allowEmpty, the empty run); else "0" (logged).
    std::string CheckedDigits(std::string_view text, const char* operation, bool allowEmpty) const;
    std::vector<int> ToDigits(std::string_view digits) const;
    static int CompareWhole(std::string_view a, std::string_view b);
};
