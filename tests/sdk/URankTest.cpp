// The score rank's daily bests and all-time maxima in the settings store, and its time text.
#include <gtest/gtest.h>

#include "engine/services/DateTime.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "framework/MD5Code.h"
#include "framework/UPlayerUtils.h"
#include "sdk/URank.h"

namespace {

using engine::DateTime;

TEST(URankTest, TimeText) {
    engine::testkit::Harness h;
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (Case c : {Case{0, ""}, Case{59, ""}, Case{60, "0天0时1分"}, Case{3600, "0天1时0分"},
                   Case{86400 + 3600 + 60 + 1, "1天1时1分"}, Case{3 * 86400 + 59, "3天0时0分"}}) {
        EXPECT_EQ(URank::GetTimeFormatStr(c.seconds), c.text) << c.seconds;
    }
}

TEST(URankTest, DailyBestsResetOnANewDayOfTheMonthAndSurviveARestart) {
    engine::testkit::Harness h;
    engine::WallClock::Set(DateTime(2026, 5, 2, 10, 0, 0));
    URank::Initialize();  // first run: the day -1 differs from any day
    EXPECT_EQ(UPlayerUtils::GetInt("highestScoreDay", -1), 2);
    EXPECT_EQ(MD5Code::Decode(UPlayerUtils::GetString("highestScore", "")), "0");
    EXPECT_EQ(MD5Code::Decode(UPlayerUtils::GetString("highestDistance", "")), "0");
    EXPECT_EQ(URank::highestScore(), 0);
    EXPECT_EQ(URank::MaxScore(), 0);

    UPlayerUtils::Save("highestScore", MD5Code::Encode("40"));
    URank::Read();
    EXPECT_TRUE(URank::SaveScore(50));
    EXPECT_TRUE(h.log.Contains("New Record: 50"));
    EXPECT_FALSE(URank::SaveScore(40));
    EXPECT_EQ(URank::MaxScore(), 50);
    EXPECT_TRUE(URank::SaveDistance(30));
    EXPECT_EQ(URank::MaxDistance(), 0);  // a new best distance leaves the maximum alone
    URank::SetMaxDistance(10);
    EXPECT_FALSE(URank::SaveDistance(20));
    EXPECT_EQ(URank::MaxDistance(), 20);  // a lower distance above the maximum raises it

    h.Restart();
    engine::WallClock::Set(DateTime(2026, 6, 2, 9, 0, 0));  // another month, the same day number
    URank::Initialize();
    EXPECT_EQ(URank::highestScore(), 50);
    EXPECT_EQ(URank::highestDistance(), 30);
    EXPECT_EQ(URank::MaxScore(), 50);
    engine::WallClock::Set(DateTime(2026, 6, 3, 9, 0, 0));
    URank::Read();
    EXPECT_EQ(URank::highestScore(), 0);
    EXPECT_EQ(URank::MaxScore(), 50);  // the all-time maximum stays
}

TEST(URankTest, AStoredBestThatDoesNotDecodeReadsZero) {
    engine::testkit::Harness h;
    engine::WallClock::Set(DateTime(2026, 5, 2, 10, 0, 0));
    UPlayerUtils::Save("highestScoreDay", 2);
    UPlayerUtils::Save("highestScore", "garbage");
    UPlayerUtils::Save("highestDistance", MD5Code::Encode("12"));
    URank::Initialize();
    EXPECT_EQ(URank::highestScore(), 0);
    EXPECT_EQ(URank::highestDistance(), 12);  // the other value still loads
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "\"highestScore\" is no number"));
}

}  // namespace
