// The developer log, its mirror in the tool view and locale-free number texts.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include <deque>
#include <locale>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Search.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "framework/TavroLog.h"
#include "framework/TavroToolView.h"
#include "framework/UNumberText.h"

using engine::LogType;

namespace {

// Checks the text that a developer log call produces, its on-off switch and time stamp, the copy
// kept in the tool view, and the conversion of numbers to and from text. The log tests read the
// finished line back from the harness's engine log, while the tool view tests read the view's own
// string and counter. The UNumberText tests at the end need no harness: they compare results with
// a table and with std::from_chars and std::to_chars. The time stamp is a static setting, so SetUp
// turns it off before each test of the fixture.
class TavroLogTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    void SetUp() override { TavroLog::hasTime = false; }
    // There must be at least one entry, since back() on an empty list is undefined; tests of calls
    // that write nothing look at the list itself.
    const std::string& LastLine() const { return h.log.entries.back().text; }
};

// A type that offers the log nothing but a ToString member.
struct Named {
    std::string ToString() const { return "named"; }
};

TEST_F(TavroLogTest, ItemsAreFramedAndArraysListed) {
    TavroLog::Log(1, "a", std::vector<int>{1, 2});
    EXPECT_EQ(LastLine(), " [1]  [a]  [Array: [1] , [2] ] ");

    struct Case {
        std::string line;
        std::string expected;
    };
    // Logs its arguments and hands back the line. The return type is plain auto, which drops the
    // reference, so each row of the table keeps its own copy while later rows go on logging.
    auto line = [&](auto&&... args) {
        TavroLog::Log(args...);
        return LastLine();
    };
    // Null pointers with a type: the log has to notice them before it reads a text or a number
    // through them.
    const char* nullText = nullptr;
    int* nullInt = nullptr;
    auto* go = engine::GameObject::Create("Chef");
    // The handle outlives its object, and after DestroyImmediate it has to print as Null like a
    // plain null pointer.
    engine::Ref<engine::GameObject> gone = engine::GameObject::Create("Gone");
    engine::Object::DestroyImmediate(gone.get());
    int plain[] = {3};
    // Built-in arrays, std::array and std::vector read as Array, while deque and map read as List.
    // An empty one ends right after the colon, as in [Array:]. Each item brings a space on both
    // sides, so two items in a row have two spaces between them. A map entry is a bracketed pair
    // inside the item's own brackets, hence [[k, 1]].
    const Case cases[] = {
        {line(nullptr), " [Null] "},
        {line(nullText, nullInt), " [Null]  [Null] "},
        {line(gone), " [Null] "},
        {line(go), " [Chef (GameObject)] "},
        {line(go->transform()), " [Chef (Transform)] "},
        {line(true, 2.5f, 0.1, -7L, 'c'), " [True]  [2.5]  [0.1]  [-7]  [c] "},
        {line(std::string("s"), std::string_view("v")), " [s]  [v] "},
        {line(plain, std::array<int, 0>{}), " [Array: [3] ]  [Array:] "},
        {line(std::deque<int>{4, 5}), " [List: [4] , [5] ] "},
        {line(std::vector<std::vector<int>>{{1}, {}}), " [Array: [Array: [1] ] , [Array:] ] "},
        {line(std::map<std::string, int>{{"k", 1}}), " [List: [[k, 1]] ] "},
        {line(std::optional<int>{}, std::optional<int>{6}), " [Null]  [6] "},
        {line(Named{}), " [named] "},
        {line("中文"), " [中文] "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST_F(TavroLogTest, LevelsAndTheTimeStamp) {
    TavroLog::hasTime = true;
    // The clock is set by hand to fix the stamp. It shows minutes, seconds and a four-digit
    // fraction without the hour, so 9:07:03 and 250 ms gives 07:03.2500.
    engine::WallClock::Set(engine::DateTime(2026, 1, 5, 9, 7, 3, 250));
    TavroLog::Error("boom", 3);
    EXPECT_EQ(h.log.entries.back().type, LogType::Error);
    EXPECT_EQ(LastLine(), " [boom]  [3] [时间: 07:03.2500]");
    TavroLog::Print("p");
    EXPECT_EQ(h.log.entries.back().type, LogType::Log);
    EXPECT_EQ(LastLine(), " [p] [时间: 07:03.2500]");
}

TEST_F(TavroLogTest, ClosedOrEmptyCallsWriteNothing) {
    // The view is opened first, so that the calls below can be seen to skip it as well as the
    // engine log.
    TavroToolView::Show();
    TavroToolView* view = TavroToolView::Instance();
    ASSERT_NE(view, nullptr);
    TavroLog::hasTime = true;
    TavroLog::Log();  // no arguments: not even a stamp
    TavroLog::Close();
    EXPECT_FALSE(TavroLog::IsOpen());
    TavroLog::Log("a");
    TavroLog::Print("b");
    TavroLog::Error("c");
    EXPECT_TRUE(h.log.entries.empty()) << h.log.Text();
    EXPECT_EQ(view->logStr, "");
    TavroLog::Open();
    // The first line after opening reaches both places, and the view counts 1: the dropped calls
    // used up no numbers.
    TavroLog::Log("d");
    EXPECT_EQ(h.log.entries.size(), 1u);
    EXPECT_EQ(view->logCount, 1);
}

TEST_F(TavroLogTest, ToolViewMirrorsNumberedAndFilteredLines) {
    TavroLog::Log("before the view");  // no view yet: only the engine log
    TavroToolView::Show();
    TavroToolView::Show();  // one view at a time
    EXPECT_EQ(engine::FindObjectsOfType<TavroToolView>().size(), 1u);
    TavroToolView* view = TavroToolView::Instance();
    EXPECT_EQ(view->gameObject()->name(), "TavroLogView");

    TavroLog::Log("x");
    // From here on only lines containing this text are mirrored, while x, logged before, stays. A
    // line held back takes no number, so "has abc" becomes [1] and not [2].
    view->logFindStr = "abc";
    TavroLog::Log("no match");
    TavroLog::Log("has abc");
    EXPECT_EQ(view->logStr, "\n[0] [x] \n[1] [has abc] ");
    EXPECT_EQ(h.log.entries.size(), 4u);  // the filtered message still reached the engine log
}

TEST_F(TavroLogTest, MirroredTextPastTheLimitLosesItsOldestHalfByCodePoints) {
    TavroToolView::Show();
    TavroToolView* view = TavroToolView::Instance();
    // 中 is three bytes: a byte count would cut inside a character.
    std::string chinese;
    // 2000 characters are 6000 bytes, so a limit counted in bytes would be passed by the second
    // message already.
    for (int i = 0; i < 2000; ++i) chinese += "中";
    for (int i = 0; i < 4; ++i) view->LogSelf(chinese);
    auto codePoints = [](const std::string& s) {
        size_t n = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx. Counting the others gives one for each
        // character: of the three bytes of 中 only the first counts.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    size_t before = codePoints(view->logStr);
    ASSERT_EQ(before, 4 * (2000 + 4));  // "\n[i]" + message, four times: 8016, not above 8192
    // The limit is tested before the new text is added, so one call may carry the text past it:
    // 8016 passes the test, and the text grows to 5 * 2004 = 10020.
    view->LogSelf(chinese);             // not above the limit: nothing is cut
    ASSERT_EQ(codePoints(view->logStr), 5 * 2004u);
    view->LogSelf("end");               // 10020 > 8192: the first 4096 go first
    // 10020 - 4096 leaves 5924 characters. The new entry adds 7, which are the line break, the
    // three of [5] and the three of end, so 5931 remain. The numbering runs on through the cut.
    EXPECT_EQ(codePoints(view->logStr), 5 * 2004u - 4096 + 7);
    EXPECT_EQ(view->logCount, 6);
    EXPECT_NE(static_cast<unsigned char>(view->logStr[0]) & 0xC0, 0x80);  // starts on a character
    EXPECT_TRUE(view->logStr.ends_with("\n[5]end"));
}

TEST_F(TavroLogTest, ToolViewButtonsFollowTheScreen) {
    struct Case {
        int width, height, btnW, btnH;
    };
    // Both rows fit the longer side divided by 16 and the shorter by 8: 1920 / 16 = 120 and 1080 /
    // 8 = 135, swapped between width and height when the screen is upright.
    for (const Case& c : {Case{1920, 1080, 120, 135}, Case{1080, 1920, 135, 120}}) {
        engine::testkit::Harness fresh;
        // The size has to be set before Show, as the view is read right after it with no frame in
        // between.
        engine::Device::SetScreenSize(c.width, c.height);
        TavroToolView::Show();
        TavroToolView* view = TavroToolView::Instance();
        EXPECT_EQ(view->btnW, c.btnW);
        EXPECT_EQ(view->btnH, c.btnH);
        EXPECT_EQ(view->fontSize, 16);  // the editor platform
    }
}

// A numeric punctuation that writes "2,5": nothing of ours may follow it.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The single byte 3 stands for groups of three digits, so a stream using this locale would
    // write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(TavroLogTest, NumberTextsIgnoreTheProcessLocale) {
    // The global locale belongs to the whole process, so the earlier one is kept to be put back.
    // The new locale owns the facet and deletes it with its last reference.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    TavroLog::Log(2.5f, 1234567);
    // Results are gathered under the changed locale but checked only after it is put back, so that
    // messages of a failed check are not formatted with it.
    std::string line = LastLine();
    std::string formatted = UNumberText::FormatFloat(0.5f);
    float parsed = 0;
    bool ok = UNumberText::ParseFloat("1.25", parsed);
    std::locale::global(previous);
    EXPECT_EQ(line, " [2.5]  [1234567] ");
    EXPECT_EQ(formatted, "0.5");
    EXPECT_TRUE(ok);
    EXPECT_EQ(parsed, 1.25f);
}

TEST(UNumberTextTest, LenientReading) {
    struct Case {
        const char* text;
        bool intOk;
        int intValue;
        bool floatOk;
        float floatValue;
    };
    // Blanks at the ends and one sign are accepted; a blank inside or a second sign is not. A
    // point or an exponent makes a text a float only. Values out of range are refused and not
    // clamped: 2147483648 is one above the largest int but reads as a float, while 1e40 is beyond
    // the largest float, about 3.4e38.
    const Case cases[] = {
        {"12", true, 12, true, 12},        {" -3\t", true, -3, true, -3},     {"+4", true, 4, true, 4},
        {"1.5", false, 0, true, 1.5f},     {"", false, 0, false, 0},          {"  ", false, 0, false, 0},
        {"2147483647", true, 2147483647, true, 2147483647.f},
        {"2147483648", false, 0, true, 2147483648.f},
        {"1e3", false, 0, true, 1000},     {"abc", false, 0, false, 0},       {"nan", false, 0, false, 0},
        {"inf", false, 0, false, 0},       {"+-1", false, 0, false, 0},       {"1 2", false, 0, false, 0},
        {"1e40", false, 0, false, 0},      {".5", false, 0, true, 0.5f},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a reader that reports success without writing its result fails
        // the check. After a refusal the value is not looked at.
        int i = -99;
        float f = -99;
        EXPECT_EQ(UNumberText::ParseInt32(c.text, i), c.intOk) << c.text;
        if (c.intOk) {
            EXPECT_EQ(i, c.intValue) << c.text;
        }
        EXPECT_EQ(UNumberText::ParseFloat(c.text, f), c.floatOk) << c.text;
        if (c.floatOk) {
            EXPECT_EQ(f, c.floatValue) << c.text;
        }
    }
}

// Decimals read to the same value, sign of zero included, as the full conversion gives them.
TEST(UNumberTextTest, DecimalsReadAsTheFullConversionReadsThem) {
    // Among these are signed zeros, a bare trailing point, leading zeros, and digit strings of 15
    // to 17 digits. 16777217 is 2^24 + 1, which a float cannot hold, so the rounding has to agree
    // as well.
    const char* texts[] = {"0.1",       "0.3",        "2.675",     "-0.0",      "-0",          "7.",
                           "9999999",   "1234567.5",  "0.1234567", "12345678",  "16777217",    "3.4028234",
                           "0.30000000000000004",     "123456789012345", "1234567890123456", "0.000001",
                           "-99.99",    "007.25",     "4.35",      "1.0000001", "0.999999999999999"};
    for (const char* text : texts) {
        std::string_view t(text);
        // The start values differ on purpose: if neither conversion wrote anything, -99 and -98
        // would not compare equal.
        float f = -99, fullF = -98;
        double d = -99, fullD = -98;
        std::from_chars(t.data(), t.data() + t.size(), fullF);
        std::from_chars(t.data(), t.data() + t.size(), fullD);
        ASSERT_TRUE(UNumberText::ParseFloat(t, f)) << text;
        ASSERT_TRUE(UNumberText::ParseDouble(t, d)) << text;
        EXPECT_EQ(f, fullF) << text;
        EXPECT_EQ(d, fullD) << text;
        // -0.0 == 0.0 is true, so the comparisons above cannot see a lost sign.
        EXPECT_EQ(std::signbit(f), std::signbit(fullF)) << text;
        EXPECT_EQ(std::signbit(d), std::signbit(fullD)) << text;
    }
}


// Float texts are written by a short path for the decimals tables hold: every float must come out
// exactly as the full shortest conversion writes it, near the path's limits (powers of two, 0.001,
// 10^6, halfway and edge decimals) and across whole ranges of decimals and of bit patterns.
TEST(UNumberTextTest, FloatTextsAreTheFullConversions) {
    std::vector<float> values = {0.f,     -0.f,    1.f,       0.5f,     0.25f,      0.001f,    0.0009999f, 1e-3f,
                                 999999.f, 1e6f,   999999.9f, 524288.f, 131072.06f, 16.f,      0.1f,       0.3f,
                                 2.675f,  -99.99f, 4.35f,     30.f,     100.f,      120.0001f, 99.96f,     1e-40f,
                                 INFINITY, -INFINITY, NAN,    3.4028234e38f, 1.0000001f, 0.99f, 0.35f, 1234.567f};
    // Three sweeps of 400001 values each: steps of 0.001 from -200 to 200, steps of 0.01 from
    // -2000 to 2000 shifted by a small whole number, and multiples of 2.5 up to 500000 either way.
    for (int i = -200000; i <= 200000; ++i) {
        values.push_back(float(i) / 1000.f);
        values.push_back(float(i) / 100.f + float(i % 7));
        values.push_back(float(i) * 2.5f);
    }
    // The spacing of floats doubles at each power of two, so the neighbour below is only half as
    // far away as the one above. The range 2^-12 to 2^21 takes in both 0.001 and 10^6.
    for (int e = -12; e <= 21; ++e) {
        float power = std::ldexp(1.f, e);
        for (float f : {std::nextafter(power, 0.f), power, std::nextafter(power, INFINITY)})
            for (float g : {f, -f, f * 3, f * 5, f * 10, f * 100, f * 1000, f / 10}) values.push_back(g);
    }
    uint32_t bits = 12345;
    for (int i = 0; i < 200000; ++i) {
        // The start value is fixed and the product wraps modulo 2^32, so each run tests the same
        // numbers and a mismatch can be repeated.
        bits = bits * 1664525u + 1013904223u;
        float f = 0;
        // The mask keeps the sign and the 23 mantissa bits; the exponent field becomes 111 plus 0
        // to 39, so zeros, infinities and NaN cannot come up here.
        uint32_t pattern = (bits & 0x807FFFFFu) | (uint32_t(111 + (bits >> 23) % 40) << 23);  // 2^-16 .. 2^23
        std::memcpy(&f, &pattern, sizeof f);
        values.push_back(f);
    }
    int mismatches = 0;
    for (float f : values) {
        char full[64];
        std::string expected(full, std::to_chars(full, full + sizeof full, f, std::chars_format::general).ptr);
        char out[UNumberText::kFloatTextSize];
        std::string written(out, UNumberText::WriteFloat(f, out));
        // The count goes up only when one of the two texts is wrong, and only the first ten are
        // reported. The total is checked after the loop, so a broken path cannot flood the output
        // with up to 1.4 million messages.
        if ((written != expected || UNumberText::FormatFloat(f) != expected) && ++mismatches <= 10)
            ADD_FAILURE() << "float " << expected << " written as " << written;
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
