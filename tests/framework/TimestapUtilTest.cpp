// Unix time stamps as Chinese texts: the local month, day, hour and minute, and how long ago.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/DateTime.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "framework/TimestapUtil.h"

namespace {

using engine::DateTime;
using engine::WallClock;

// Checks how a text holding Unix seconds becomes a Chinese date in local time, or a phrase for how
// long ago it was. Each test builds a harness, and the expected texts follow from the wall clock
// and UTC offset set there. Text that is not a whole number gives an empty string and an error in
// the log.
TEST(TimestapUtilTest, GetTimeWritesTheLocalFieldsWithTwoDigits) {
    engine::testkit::Harness h;
    EXPECT_EQ(TimestapUtil::GetTime("1700000000"), "11月14日 22时13分");  // 2023-11-14 22:13:20 UTC
    WallClock::SetUtcOffsetSeconds(8 * 3600);
    EXPECT_EQ(TimestapUtil::GetTime("0"), "01月01日 08时00分");
    EXPECT_EQ(TimestapUtil::GetTime("1700000000"), "11月15日 06时13分");
}

TEST(TimestapUtilTest, DateStringFromNowPicksTheFirstRangeThatHolds) {
    engine::testkit::Harness h;
    const DateTime now(2026, 3, 1, 12, 0, 0);
    struct Case {
        double secondsAgo;
        const char* text;
    };
    // Amounts are rounded down: 61 days are 2 months of 30 days, and 5 h 59 min are 5 hours. A
    // range starts only beyond its bound, so exactly 7 days stay days, 86400 s read as 24 hours
    // and 60 s as 60 seconds. Less than a second, or a stamp in the future, reads as 1 second.
    const Case cases[] = {
        {100 * 86400.0, "3个月前"}, {61 * 86400.0, "2个月前"}, {31 * 86400.0, "1个月前"},
        {15 * 86400.0, "2周前"},    {8 * 86400.0, "1周前"},    {7 * 86400.0, "7天前"},
        {3.5 * 86400, "3天前"},     {86400, "24小时前"},        {5 * 3600 + 59 * 60, "5小时前"},
        {30 * 60 + 10, "30分钟前"}, {60, "60秒前"},             {45, "45秒前"},
        {1, "1秒前"},               {0.5, "1秒前"},             {-3600, "1秒前"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        // The stamp is a whole second; the clock stands the given time after it.
        WallClock::Set(now);
        const std::string stamp = std::to_string(now.ToUnixSeconds());
        WallClock::Set(now.AddSeconds(c.secondsAgo));
        EXPECT_EQ(TimestapUtil::DateStringFromNow(stamp), c.text);
    }
}

TEST(TimestapUtilTest, TextThatIsNotAWholeNumberGivesNothingAndOneError) {
    engine::testkit::Harness h;
    // The last text is all digits but too large for 64 bits. Two calls on each text make the two
    // errors.
    for (const char* bad : {"", "12a", "1.5", " 12", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        h.log.Clear();
        EXPECT_EQ(TimestapUtil::GetTime(bad), "");
        EXPECT_EQ(TimestapUtil::DateStringFromNow(bad), "");
        EXPECT_EQ(h.log.Count(engine::LogType::Error), 2);
    }
}

}  // namespace
