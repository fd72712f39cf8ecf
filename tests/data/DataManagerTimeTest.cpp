// Stored timestamps and countdown steps on the engine's wall clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManagerTime.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::DateTime;
using engine::LogType;
using engine::WallClock;
using TimeType = EnumManager::TimeType;

// Checks how an end time is stored as text under one key and read back as seconds left, with the
// wall clock moved by hand instead of waiting. AddTime and SaveTime write the end time,
// GetSubtimeNow and ReadTime read it, so the steps inside a test build on what the step before
// them stored. Text formatting and the countdown step work from their arguments alone.
class DataManagerTimeTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    DataManagerTime& time = DataManagerTime::Instance();
    static constexpr const char* kKey = "OfferEnd";
    // Dereferences without a check, so call it only after a readable time was stored.
    DateTime Stored() { return *time.ReadTime(kKey); }
};

TEST_F(DataManagerTimeTest, SecondsLeftOfAStoredTime) {
    EXPECT_EQ(time.GetSubtimeNow(kKey, false), -1);  // nothing stored
    time.AddTime(kKey, 90, TimeType::秒);
    EXPECT_EQ(time.GetSubtimeNow(kKey, false), 90);
    EXPECT_EQ(time.GetSubtimeNow(kKey, true), -90);

    WallClock::Advance(0.5);  // a moment between two seconds: the stored text keeps whole seconds
    // Adding 0 first puts the end at now; adding 90 to the 90 seconds still running would give
    // 180.
    time.AddTime(kKey, 0, TimeType::秒);
    time.AddTime(kKey, 90, TimeType::秒);
    // The end, 09:01:30.5, was stored as 09:01:30 while the clock stands at 09:00:00.5, so 89.5
    // seconds remain and are cut to 89.
    EXPECT_EQ(time.GetSubtimeNow(kKey, false), 89);
    EXPECT_EQ(time.GetSubtimeNow(kKey, true), -89);

    WallClock::Advance(100);
    EXPECT_EQ(time.GetSubtimeNow(kKey, false), -10);  // passed: negative, cut toward zero
    EXPECT_EQ(UPlayerUtils::GetString(kKey, ""), "2026-01-05 09:01:30");
}

TEST_F(DataManagerTimeTest, AddingExtendsARunningPeriodAndRestartsAnEndedOne) {
    const DateTime now = WallClock::Now();
    time.SaveTime(kKey, now.AddMinutes(30));
    time.AddTime(kKey, 2, TimeType::时);
    EXPECT_EQ(Stored(), now.AddMinutes(150));

    time.SaveTime(kKey, now.AddHours(-1));
    time.AddTime(kKey, 2, TimeType::时);
    EXPECT_EQ(Stored(), now.AddHours(2));

    time.AddTime(kKey, 1, TimeType::天);
    EXPECT_EQ(Stored(), now.AddHours(26));
    time.AddTime(kKey, 0, TimeType::天);  // 0 stores now
    EXPECT_EQ(Stored(), now);
}

TEST_F(DataManagerTimeTest, AnUnreadableTimestampCountsAsAbsent) {
    UPlayerUtils::Save(kKey, "next tuesday");
    EXPECT_EQ(time.GetSubtimeNow(kKey, false), -1);
    EXPECT_EQ(time.GetSubtimeNow(kKey, false), -1);
    // Two reads of the same bad text leave one error line, not two.
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
    time.AddTime(kKey, 5, TimeType::分);  // starts from now
    EXPECT_EQ(time.GetSubtimeNow(kKey, false), 300);
    UPlayerUtils::Save(kKey, "");  // cleared: absent, not damaged
    EXPECT_EQ(time.GetSubtimeNow(kKey, false), -1);
    EXPECT_EQ(h.log.Count(LogType::Error), 1);
}

TEST_F(DataManagerTimeTest, TimeText) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The fraction is dropped (125.5 is 2 minutes 5), hours grow past two digits instead of
    // wrapping at a day, and negative input shows as zero.
    const Case cases[] = {
        {59, "00:00:59"}, {125.5f, "00:02:05"}, {3600, "01:00:00"}, {35999, "09:59:59"},
        {36000, "10:00:00"}, {360000, "100:00:00"}, {0, "00:00:00"}, {-3, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(time.ForMatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(DataManagerTimeTest, CountdownSteps) {
    std::vector<std::string> calls;
    auto cut = [&](float left, std::string text) { calls.push_back(std::to_string(int(left)) + " " + text); };
    auto done = [&] { calls.push_back("done"); };

    // 1 - 1 leaves nothing, so the end callback runs alone, without a last step reporting 0.
    time.CutTime(1.0f, 1.0f, true, cut, done);
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
    calls.clear();
    // With false as the third argument neither callback runs.
    time.CutTime(5, 1, false, cut, done);
    EXPECT_TRUE(calls.empty());
    time.CutTime(65, 1, true, cut, done);
    EXPECT_EQ(calls, (std::vector<std::string>{"64 00:01:04"}));
    time.CutTime(0.5f, 1, true, nullptr, nullptr);  // both callbacks may be missing
    EXPECT_FLOAT_EQ(time.CutDownTime(5, 1.5f), 3.5f);
}

}  // namespace
