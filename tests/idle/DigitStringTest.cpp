// Digit-string arithmetic: sums, differences and products of decimal texts of any length,
// checked against tables, against 64-bit arithmetic, and on mended input.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "idle/AutoDataManager.h"

namespace {

using engine::LogType;

// Operands keep their order, so in Reduce a is the number taken from. expected is compared as
// text, not as a value: "1.0" and "1" are different answers here.
struct Case {
    std::string a, b, expected;
};

class DigitStringTest : public ::testing::Test {
protected:
    // Declared before digits, so the harness is built before Instance() is first asked for. Every
    // error count in these tests reads its log.
    engine::testkit::Harness h;
    AutoDataManager& digits = AutoDataManager::Instance();
};

TEST_F(DigitStringTest, AddCarriesKeepsLeadingZerosAndAlignsFractions) {
    // The whole part is as wide as the wider input and grows only on a carry: "007" + "1" stays
    // three digits, while "999" + "1" gains a fourth. Reduce and Multiple drop such zeros, so the
    // three tables are not interchangeable.
    const Case cases[] = {
        {"0", "0", "0"},          {"1", "2", "3"},
        {"999", "1", "1000"},     {"1", "999", "1000"},       // carry into a new digit, either side
        {"909", "191", "1100"},   {"5", "5", "10"},
        {"007", "1", "008"},      {"1", "007", "008"},        // the longer input's zeros stay
        {"0", "0000", "0000"},
        {"1.5", "2", "3.5"},      {"2", "1.5", "3.5"},        // one fraction: appended unchanged
        {"9.25", "1", "10.25"},
        {"0.5", "0.25", "0.75"},  {"0.75", "0.5", "1.25"},    // fraction carry into the whole part
        {"0.5", "0.5", "1.0"},    {"999.99", "0.01", "1000.00"},
        {"0.05", "0.05", "0.10"}, {"1.000", "2.5", "3.500"},  // the longer fraction's length stays
        {" 12 ", "\t3\n", "15"},                               // white space around is ignored
    };
    for (const Case& c : cases) EXPECT_EQ(digits.Add(c.a, c.b), c.expected) << c.a << " + " << c.b;
    // Covers the padded row too: trimming white space must not be reported as mended input.
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(DigitStringTest, ReduceBorrowsAndSignsTheResult) {
    // The result keeps as many fraction digits as the longer fraction, even when they are zeros,
    // and a zero result has no minus sign. Traced for 10.01 - 0.02: the fractions 01 - 02 give 99
    // with a borrow of 1, then 10 - 0 - 1 gives 9, hence "9.99".
    const Case cases[] = {
        {"5", "3", "2"},          {"3", "5", "-2"},          {"5", "5", "0"},
        {"1000", "1", "999"},     {"1", "1000", "-999"},     // borrows through every digit
        {"100", "99", "1"},       {"007", "2", "5"},          // leading zeros of the result drop
        {"1.5", "0.75", "0.75"},  {"0.75", "1.5", "-0.75"},  // fraction borrow from the whole part
        {"2", "0.5", "1.5"},      {"1.50", "0.5", "1.00"},   {"0.1", "0.1", "0.0"},
        {"10.01", "0.02", "9.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(digits.Reduce(c.a, c.b), c.expected) << c.a << " - " << c.b;
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(DigitStringTest, MultiplePlacesThePointAfterBothFactorsFractions) {
    // The product has as many fraction digits as both factors together, and trailing zeros are
    // kept. For 0.5 x 0.2 the digits give 5 x 2 = 10, and two places make "0.10"; for 2.25 x 1.5
    // they give 225 x 15 = 3375, and three places make "3.375".
    const Case cases[] = {
        {"0", "5", "0"},        {"12", "12", "144"},      {"99", "99", "9801"},
        {"007", "3", "21"},     {"1000", "0", "0"},       // leading zeros of the product drop
        {"1.5", "2", "3.0"},    {"0.5", "0.5", "0.25"},   {"0.5", "0.2", "0.10"},
        {"0.01", "0.01", "0.0001"},                      // zeros in front of a short product
        {"0.0", "5", "0.0"},    {"2.25", "1.5", "3.375"},
    };
    for (const Case& c : cases) EXPECT_EQ(digits.Multiple(c.a, c.b), c.expected) << c.a << " x " << c.b;
    // Takes no operands and answers with empty text; the check below requires that it does so
    // without an error line.
    EXPECT_EQ(digits.Division(), "");
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(DigitStringTest, LongNumbersKeepEveryDigit) {
    // The product of two such numbers takes 5000 x 5000 = 25 million digit steps, which has to
    // stay within the limit that the oversized product further down exceeds.
    const size_t n = 5000;
    std::string nines(n, '9');
    std::string tenToN = "1" + std::string(n, '0');
    EXPECT_EQ(digits.Add(nines, "1"), tenToN);
    EXPECT_EQ(digits.Reduce(tenToN, "1"), nines);
    EXPECT_EQ(digits.Reduce("1", tenToN), "-" + nines);
    // The last fraction digit gives 9 + 1, and the carry runs through all 5000 places into the
    // whole part. The zeros it leaves behind must stay.
    EXPECT_EQ(digits.Add("0." + nines, "0." + std::string(n - 1, '0') + "1"), "1." + std::string(n, '0'));
    // (10^n − 1)² = 10^2n − 2·10^n + 1
    EXPECT_EQ(digits.Multiple(nines, nines), std::string(n - 1, '9') + "8" + std::string(n - 1, '0') + "1");
    // A sum far beyond a double: 2^64 · 2 computed digit by digit.
    EXPECT_EQ(digits.Add("18446744073709551616", "18446744073709551616"), "36893488147419103232");
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(DigitStringTest, AgreesWithIntegerArithmetic) {
    // A fixed seed repeats the same pairs on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(20240607);
    // The upper bound keeps the reference itself exact: the largest product is just under 10^18,
    // which fits in 64 bits.
    std::uniform_int_distribution<uint64_t> below(0, 999'999'999);
    for (int i = 0; i < 2000; ++i) {
        uint64_t a = below(random), b = below(random);
        std::string x = std::to_string(a), y = std::to_string(b);
        ASSERT_EQ(digits.Add(x, y), std::to_string(a + b)) << x << " + " << y;
        ASSERT_EQ(digits.Multiple(x, y), std::to_string(a * b)) << x << " x " << y;
        // The operands are unsigned, so a - b would wrap when b is larger. The smaller is taken
        // from the larger and the sign is put in front as text.
        std::string difference = a >= b ? std::to_string(a - b) : "-" + std::to_string(b - a);
        ASSERT_EQ(digits.Reduce(x, y), difference) << x << " - " << y;
    }
}

TEST_F(DigitStringTest, InputThatIsNoNumberCountsAsZeroWithALogLine) {
    // Each row has exactly one operand that is refused, so the sum equals the other one and one
    // error line is due. Signs, exponents, a point without digits on both sides, inner spaces and
    // digits outside ASCII are all refused.
    const Case cases[] = {
        {"", "5", "5"},    {"5", "", "5"},     {"abc", "7", "7"},  {"1e5", "1", "1"},
        {"-3", "4", "4"},  {"+3", "4", "4"},   {"1.2.3", "1", "1"}, {".5", "1", "1"},
        {"5.", "1", "1"},  {"1 2", "1", "1"},  {"١٢", "1", "1"},   {"12", "3x", "12"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the count of 1 belongs to this sum alone.
        h.log.Clear();
        EXPECT_EQ(digits.Add(c.a, c.b), c.expected) << "\"" << c.a << "\" + \"" << c.b << "\"";
        EXPECT_EQ(h.log.Count(LogType::Error), 1) << c.a << " / " << c.b;
        EXPECT_TRUE(h.log.Contains(LogType::Error, "数字字符串无效: Add"));
    }
    h.log.Clear();
    EXPECT_EQ(digits.Reduce("x", "2"), "-2");
    EXPECT_EQ(digits.Multiple("", "9"), "0");
    EXPECT_EQ(digits.Add("", ""), "0");
    // One line per bad operand, not per call: one from Reduce, one from Multiple and two from Add.
    EXPECT_EQ(h.log.Count(LogType::Error), 4) << h.log.Text();
}

TEST_F(DigitStringTest, OversizedWorkIsRefusedRatherThanStallingTheFrame) {
    // One digit past the limit. The operand then counts as zero, which leaves the other operand as
    // the sum.
    std::string tooLong(AutoDataManager::kMaxDigits + 1, '1');
    EXPECT_EQ(digits.Add(tooLong, "1"), "1");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "数字字符串过长"));
    // Kept short in the log line.
    for (const auto& entry : h.log.entries) EXPECT_LT(entry.text.size(), 200u);

    h.log.Clear();
    std::string big(10001, '7');  // 10001² digit steps: past the limit
    // A refused product is empty text rather than "0", so a caller can tell it from a real zero.
    EXPECT_EQ(digits.Multiple(big, big), "");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "数字字符串乘法过大"));
}

TEST_F(DigitStringTest, Helpers) {
    // The result adds 1 when the first text has a point and 2 when the second has one, so 3 means
    // both.
    EXPECT_EQ(AutoDataManager::GetDecType("1", "2"), 0);
    EXPECT_EQ(AutoDataManager::GetDecType("1.5", "2"), 1);
    EXPECT_EQ(AutoDataManager::GetDecType("1", "2.5"), 2);
    EXPECT_EQ(AutoDataManager::GetDecType("1.5", "2.5"), 3);

    EXPECT_EQ(digits.NormakAddCalculate("099", "1"), "100");
    // Starts at a value that is neither 0 nor 1, so the check shows that the call wrote it.
    int carry = -1;
    // Fractions align at the point, not at their last digit: .75 + .5 = 1.25, so "25" remains and
    // 1 is carried.
    EXPECT_EQ(digits.DecimalsCalculate("75", "5", carry), "25");
    EXPECT_EQ(carry, 1);
    // An empty fraction counts as zero, and the carry of 1 left by the call above must be
    // overwritten with 0.
    EXPECT_EQ(digits.DecimalsCalculate("25", "", carry), "25");
    EXPECT_EQ(carry, 0);
    int borrow = -1;
    EXPECT_EQ(digits.DecimalsReduceCal("25", "5", borrow), "75");
    EXPECT_EQ(borrow, 1);
    EXPECT_EQ(digits.MormalReduceCal("1000", "1"), "999");

    EXPECT_EQ(AutoDataManager::ExtensionArray({1, 2}, 4), (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(AutoDataManager::ExtensionArray({1, 2}, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(AutoDataManager::MultipleCalculate({9, 9}, {9, 9}), (std::vector<int>{9, 8, 0, 1}));
    EXPECT_EQ(AutoDataManager::RemoveZero("000"), "0");
    EXPECT_EQ(AutoDataManager::RemoveZero("0120"), "120");
    EXPECT_EQ(AutoDataManager::ReplenishLeftZero("25", 4), "0025");
    EXPECT_EQ(digits.converters('7'), 7);
    EXPECT_EQ(digits.converters('x'), -1);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    // A helper given a point, or a smaller minuend, is mended and says so.
    EXPECT_EQ(digits.NormakAddCalculate("1.5", "1"), "1");
    // The first number must not be smaller than the second, as this helper gives no signed result:
    // it logs an error and returns empty text.
    EXPECT_EQ(digits.MormalReduceCal("1", "2"), "");
    EXPECT_EQ(h.log.Count(LogType::Error), 2) << h.log.Text();
}

}  // namespace
