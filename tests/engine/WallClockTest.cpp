// Local dates and the device's wall clock: calendar fields, text, Unix seconds, headless
// stepping, pinning and unique ticks.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/ResetRegistry.h"
#include "engine/services/DateTime.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Checks calendar arithmetic, formatting and parsing on plain date values, then the process-wide
// clock that supplies the current date. Dates are counted in ticks, ten million to the second, and
// the date tests compare fields, text and ticks against each other. The clock is static state
// shared by the tests, so this fixture resets it before and after each one that uses it. Those
// tests drive it by hand with Advance, Set and Pin, apart from the last, which switches to the
// system clock and therefore compares within bounds.
class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::Reset(); }
    void TearDown() override { WallClock::Reset(); }
};

TEST(DateTimeTest, FieldsSurviveTheTicksRoundTripOnEveryDay) {
    // Every day of 1899..1901 and 1999..2001 (century and leap-century years), plus the ends.
    for (int startYear : {1899, 1999}) {
        // Moves on by AddDays alone while the loops count the calendar independently, so a wrong
        // month length or leap rule makes the two drift apart at the first bad day.
        DateTime day(startYear, 1, 1);
        int expectedDayOfYear = 1;
        for (int year = startYear; year < startYear + 3; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int d = 1; d <= DateTime::DaysInMonth(year, month); ++d) {
                    ASSERT_EQ(day.Year(), year);
                    ASSERT_EQ(day.Month(), month);
                    ASSERT_EQ(day.Day(), d);
                    // The counter runs across the months and goes back to 1 after each year, so 31
                    // December has to read 365, or 366 in 2000.
                    ASSERT_EQ(day.DayOfYear(), expectedDayOfYear++);
                    ASSERT_EQ(DateTime(year, month, d).Ticks(), day.Ticks());
                    day = day.AddDays(1);
                }
            }
            expectedDayOfYear = 1;
        }
    }
    EXPECT_EQ(DateTime(2000, 2, 29).DayOfYear(), 60);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // A millisecond is 10,000 ticks, so 9,999 more reach the last tick of the year 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
}

TEST(DateTimeTest, TimeFieldsDayOfWeekAndArithmetic) {
    DateTime t(2026, 1, 5, 9, 7, 3, 250);
    EXPECT_EQ(t.Hour(), 9);
    EXPECT_EQ(t.Minute(), 7);
    EXPECT_EQ(t.Second(), 3);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(t.Date(), DateTime(2026, 1, 5));
    // Five days back crosses the year to 31 December 09:07, and nine hours back from there stays
    // on that day at 00:07.
    EXPECT_EQ(t.AddDays(-5).AddHours(-9), DateTime(2025, 12, 31, 0, 7, 3, 250));
    EXPECT_EQ(t.AddMilliseconds(750), DateTime(2026, 1, 5, 9, 7, 4));
    EXPECT_DOUBLE_EQ(t.AddSeconds(90.5).SecondsSince(t), 90.5);
    // The result is this value minus the argument, so it is negative when the argument is later.
    EXPECT_DOUBLE_EQ(t.SecondsSince(t.AddDays(1)), -86400.0);
    EXPECT_LT(t, t.AddTicks(1));
    EXPECT_GT(t, t.Date());
}

TEST(DateTimeTest, OutOfRangeValuesClampAndInvalidFieldsGiveTheMinimum) {
    testkit::LogCapture log;
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    // Far more than a 64-bit tick count can hold: the value has to be limited before it is
    // converted to an integer, because that conversion is undefined for a double out of range.
    EXPECT_EQ(DateTime::MinValue().AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2026, 2, 29), DateTime::MinValue());
    EXPECT_EQ(DateTime(2026, 1, 5, 24), DateTime::MinValue());
    // One error for 29 February in a common year and one for hour 24. The three clamped sums above
    // log none.
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(DateTimeTest, FormatTokens) {
    // Adds 0.1234567 s, so each fraction digit differs and shows where a format cuts it.
    DateTime t = DateTime(2026, 1, 5, 9, 7, 3).AddTicks(1234567);
    struct Case {
        const char* format;
        const char* text;
    };
    // Fractions are cut, not rounded: four digits of 1234567 give 1234, where rounding would give
    // 1235. Quoted text and a character after a backslash are copied as they are, so the d in
    // 'day' is not read as a token.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2026-01-05 09:07:03"},
        {"yyyy/MM/dd", "2026/01/05"},
        {"yyyyMMdd", "20260105"},
        {"HH:mm:ss", "09:07:03"},
        {"mm:ss.ffff", "07:03.1234"},
        {"ss.fff fffffff f", "03.123 1234567 1"},
        {"yy M d H m s", "26 1 5 9 7 3"},
        {"dddd, MMMM d", "Monday, January 5"},
        {"ddd MMM", "Mon Jan"},
        {"hh:mm tt", "09:07 AM"},
        {"'day' d \\y", "day 5 y"},
    };
    for (const Case& c : cases) EXPECT_EQ(t.ToString(c.format), c.text) << c.format;
    // On the 12-hour clock hour 0 is written as 12.
    EXPECT_EQ(DateTime(2026, 1, 5, 0, 30).ToString("h tt"), "12 AM");
    EXPECT_EQ(DateTime(2026, 1, 5, 13, 30).ToString("h:mm t"), "1:30 P");
    EXPECT_EQ(DateTime(7, 3, 4).ToString("yyyy"), "0007");
}

TEST(DateTimeTest, ParseAcceptsTheStoredFormsAndRoundTrips) {
    struct Case {
        const char* text;
        DateTime value;
    };
    // Both separators, single-digit fields, a T before the time, missing seconds and surrounding
    // white space are accepted. A fraction counts from the decimal point, so .5 is 500 ms.
    const Case cases[] = {
        {"2026-01-05 09:07:03", DateTime(2026, 1, 5, 9, 7, 3)},
        {"2026/01/05 09:07:03", DateTime(2026, 1, 5, 9, 7, 3)},
        {"2026-01-05", DateTime(2026, 1, 5)},
        {"2026/1/5 9:07:03", DateTime(2026, 1, 5, 9, 7, 3)},
        {"2026-01-05T09:07", DateTime(2026, 1, 5, 9, 7)},
        {" 2024-02-29 23:59:59.5\n", DateTime(2024, 2, 29, 23, 59, 59, 500)},
    };
    for (const Case& c : cases) {
        DateTime out;
        EXPECT_TRUE(DateTime::Parse(c.text, out)) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
    // Whole seconds on purpose of the check: the second format below has no fraction token, so a
    // fraction would be lost on the way back.
    DateTime t(2031, 12, 31, 23, 59, 58);
    DateTime back;
    ASSERT_TRUE(DateTime::Parse(t.ToString(), back));
    EXPECT_EQ(back, t);
    ASSERT_TRUE(DateTime::Parse(t.ToString("yyyy/MM/dd HH:mm:ss"), back));
    EXPECT_EQ(back, t);
}

TEST(DateTimeTest, MalformedTextIsRefusedAndLeavesTheOutputAlone) {
    const char* cases[] = {
        "", "   ", "2026", "26-01-05", "20260-01-05", "2026-001-05", "2026-13-01", "2026-02-29",
        "2026-00-10", "2026-01-00", "2026-01/05", "2026-01-05 T", "2026-01-05T", "2026-01-05 9",
        "2026-01-05 24:00:00", "2026-01-05 09:60:00", "2026-01-05 09:00:60", "2026-01-05 09:00:00.",
        "2026-01-05 09:00:00.12345678", "2026-01-05 09:00:00 junk", "abcd-ef-gh", "0000-01-01",
    };
    // A value none of the texts contains, so a partly written output would show. Each pass starts
    // again from it.
    const DateTime sentinel(1999, 9, 9);
    for (const char* text : cases) {
        DateTime out = sentinel;
        EXPECT_FALSE(DateTime::Parse(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, sentinel);
    }
    DateTime out = sentinel;
    // The explicit length carries the text past the embedded NUL. Built from the bare literal, the
    // view would end at the NUL and hold a valid date.
    EXPECT_FALSE(DateTime::Parse(std::string_view("2026-01-05\0 09:00:00", 20), out));
}

TEST_F(WallClockTest, UnixSecondsUseTheUtcOffset) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0, 0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(1767603600, 8 * 3600), DateTime(2026, 1, 5, 17, 0, 0));
    EXPECT_EQ(DateTime(2026, 1, 5, 17, 0, 0).ToUnixSeconds(8 * 3600), 1767603600);
    // Half a second before the epoch is -0.5, which rounds down to -1; cutting towards zero would
    // give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(0), -1);  // rounds down

    EXPECT_EQ(WallClock::UtcOffsetSeconds(), 0);  // headless default
    WallClock::SetUtcOffsetSeconds(3600);
    // Without an offset argument the conversions take the clock's own, so second 0 reads as 01:00
    // local time.
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Hour(), 1);
    EXPECT_EQ(DateTime(1970, 1, 1, 1).ToUnixSeconds(), 0);
    EXPECT_EQ(WallClock::UtcNow(), WallClock::Now().AddHours(-1));
}

TEST_F(WallClockTest, TheHeadlessClockMovesOnlyWithTheFrames) {
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 1, 5, 9, 0, 0));
    EXPECT_EQ(WallClock::Now(), WallClock::Now());
    // 1/64 s is exact in binary and is 156,250 whole ticks, so these steps leave no remainder.
    for (int i = 0; i < 64; ++i) WallClock::Advance(1.0 / 64);
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 1, 5, 9, 0, 1));
    // 1/60 s is not a whole number of ticks: the remainder carries, so a second stays a second.
    for (int i = 0; i < 60 * 60; ++i) WallClock::Advance(1.0 / 60);
    // 3600 steps add 60 s to 09:00:01. Dropping the two thirds of a tick in each step would leave
    // the clock 2,400 ticks short.
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 1, 5, 9, 1, 1));

    WallClock::Set(DateTime(2026, 1, 5, 23, 59, 59, 500));
    WallClock::Advance(1);
    EXPECT_EQ(WallClock::Now().Date(), DateTime(2026, 1, 6));

    WallClock::Pin(true);
    // Time passed while pinned is discarded, not saved up: after unpinning, half a second leads
    // from 0.5 s to 1 s.
    WallClock::Advance(100);
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 1, 6, 0, 0, 0, 500));
    WallClock::Pin(false);
    WallClock::Advance(0.5);
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 1, 6, 0, 0, 1));

    testkit::LogCapture log;
    WallClock::Advance(-1);
    EXPECT_EQ(WallClock::Now(), DateTime(2026, 1, 6, 0, 0, 1));
    EXPECT_EQ(log.Count(LogType::Warning), 1);

    // The clock goes back to its start through the registry, with no direct call to its own Reset.
    ResetRegistry::Restart();
    EXPECT_EQ(WallClock::Now(), WallClock::HeadlessStart());
}

TEST_F(WallClockTest, UniqueTicksNeverRepeat) {
    WallClock::Pin(true);
    std::int64_t last = WallClock::UniqueTicks();
    EXPECT_EQ(last, WallClock::Now().Ticks());
    // The pinned clock stands still, so each new value has to come from the last one handed out.
    for (int i = 0; i < 1000; ++i) {
        std::int64_t next = WallClock::UniqueTicks();
        ASSERT_GT(next, last);
        last = next;
    }
    WallClock::Pin(false);
    WallClock::Advance(1);
    // One second is ten million ticks, which takes the clock beyond the values handed out above,
    // so both agree again.
    EXPECT_EQ(WallClock::UniqueTicks(), WallClock::Now().Ticks());
    WallClock::Set(DateTime(2020, 1, 1));  // the clock goes back; the ticks do not
    EXPECT_GT(WallClock::UniqueTicks(), WallClock::HeadlessStart().Ticks());
}

TEST_F(WallClockTest, TheRealClockFollowsTheSystemClockAndZone) {
    WallClock::UseRealClock(true);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the zone's offset in seconds east of UTC, the same sign the clock uses.
    EXPECT_EQ(WallClock::UtcOffsetSeconds(), local.tm_gmtoff);
    // Generous bounds: this checks the conversion, not the speed of the machine.
    EXPECT_NEAR(double(WallClock::Now().ToUnixSeconds()), double(now), 60.0);

    WallClock::Set(DateTime(2030, 6, 1, 12, 0, 0));
    EXPECT_NEAR(WallClock::Now().SecondsSince(DateTime(2030, 6, 1, 12, 0, 0)), 0.0, 60.0);
    WallClock::Pin(true);
    DateTime pinned = WallClock::Now();
    EXPECT_EQ(WallClock::Now(), pinned);
    // Leaving the real clock while pinned keeps the pinned time rather than returning to the
    // headless start.
    WallClock::UseRealClock(false);
    EXPECT_EQ(WallClock::Now(), pinned);
}

}  // namespace
