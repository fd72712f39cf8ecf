// The energy timer on the engine's clock (1 s frames, so 1500 s run in a moment): regeneration,
// the full bar, the infinite-energy countdown, one timer per run; and the stored energy model
// around it: timed and permanent infinite energy, the level gift, the video energy and the
// start-up credit's arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "economy/PowerTimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "engine/text/Text.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;
using engine::WallClock;

// Each text gets an object of its own, so a test can hide or destroy one display without touching
// the other.
engine::Text* MakeText(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
}

class PowerTimeManagerTest : public ::testing::Test {
protected:
    // Frames of one whole second, so the timer takes one step per frame and a count of frames is a
    // count of seconds.
    void Second(int count = 1) { h.Frames(count, 1.0); }
    static int Energy() { return PlayerDataManager::GetGamePower(); }
    static int Addtimes() { return UPlayerUtils::GetInt("Addtimes", 0); }
    // Count 8 holds the granted minutes of timed infinite energy. It stays at the full amount
    // while the period runs and drops to 0 when it ends.
    static int TimedMinutes() { return DataManager::getCount(8); }
    // The default tells a key that was never written, "absent", from one that was cleared, which
    // reads as an empty string.
    static std::string InfiniteStart() { return UPlayerUtils::GetString("InfinitePowerStarTime", "absent"); }
    // Binds the map's regeneration display with a refresh that counts its calls.
    void BindMap() { timer->SetShowText(regenText, [this] { ++refreshes; }); }

    // Must stay the first member: the initialisers below create game objects, and members are
    // initialised in the order they are declared.
    engine::testkit::Harness h;
    PowerTimeManager* timer = engine::GameObject::Create("PowerTime")->AddComponent<PowerTimeManager>();
    engine::Text* regenText = MakeText("downTimeTxt");
    engine::Text* infiniteText = MakeText("endlessTimeTxt");
    int refreshes = 0;
};

// ---- regeneration

TEST_F(PowerTimeManagerTest, SetStartTimeKeepsARunningCountdownAndKeepsItsValueInRange) {
    timer->SetStartTime(300);
    EXPECT_TRUE(timer->isOpenDownTime);
    // Ignored because 300 seconds are still running; otherwise opening a screen again would push
    // the next point back.
    timer->SetStartTime(1500);
    EXPECT_EQ(timer->startTime, 300);

    struct Case {
        int given, held;
    };
    // A given time is held between 1 and 1500: 0 and -40 become 1, and 4000 becomes 1500 with a
    // warning.
    const Case cases[] = {{1, 1}, {1500, 1500}, {0, 1}, {-40, 1}, {4000, 1500}};
    for (const Case& c : cases) {
        // Zero marks the countdown as unset. Without it, the rule checked above would keep the
        // value of the case before.
        timer->startTime = 0;
        timer->SetStartTime(c.given);
        EXPECT_EQ(timer->startTime, c.held) << c.given;
    }
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "4000"));
}

TEST_F(PowerTimeManagerTest, APointEveryFifteenHundredSecondsUpToTheCap) {
    PlayerDataManager::SetGamePower(3);
    timer->SetStartTime(1500);
    BindMap();
    // One second short of the interval: the text says 0:01 and no point has come. The next frame
    // gives it and starts the following 1500.
    Second(1499);
    EXPECT_EQ(Energy(), 3);
    EXPECT_EQ(regenText->text, "0:01");
    Second();
    EXPECT_EQ(Energy(), 4);
    EXPECT_EQ(timer->startTime, 1500);
    EXPECT_EQ(refreshes, 1);
    Second(1500);
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(Addtimes(), 2);
    // Two more intervals pass with the bar at its cap of 5, and neither the energy nor the count
    // of points given moves.
    Second(3000);
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(Addtimes(), 2);
}

TEST_F(PowerTimeManagerTest, TheLastPointStampsTheIntervalAndTheTextHidesTheSecondAfter) {
    PlayerDataManager::SetGamePower(4);
    timer->SetStartTime(1);
    BindMap();
    Second();
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(Addtimes(), 1);
    EXPECT_EQ(PlayerDataManager::GetUsePowerTime(), std::to_string(WallClock::Now().Ticks()));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(regenText->text, "25:00");
    EXPECT_TRUE(regenText->gameObject()->activeSelf());

    // The bar is full from the second before, and this step acts on it: the text hides, the map
    // refreshes again and the stamp is cleared.
    Second();
    EXPECT_FALSE(regenText->gameObject()->activeSelf());
    EXPECT_EQ(refreshes, 2);
    // A full bar has no running interval, so a later start-up does not resume from that stamp.
    EXPECT_EQ(PlayerDataManager::GetUsePowerTime(), "");
}

TEST_F(PowerTimeManagerTest, AFullBarOnlyHidesTheTextAndRefreshesEachSecond) {
    PlayerDataManager::SetGamePower(5);
    BindMap();
    Second(3);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(Addtimes(), 0);
    EXPECT_FALSE(regenText->gameObject()->activeSelf());
}

TEST_F(PowerTimeManagerTest, AfterARefillTheNextIntervalStartsWhole) {
    PlayerDataManager::SetGamePower(2);
    timer->SetStartTime(1500);
    // Leaves 800 seconds on the countdown, which must not carry over into the interval after the
    // refill.
    Second(700);
    PlayerDataManager::SetGamePower(5);  // bought
    // This one second with a full bar is needed: it drops the old countdown. If that kept running,
    // SetStartTime(1500) below would be ignored and the point would come after about 800 seconds.
    Second();
    PlayerDataManager::SetGamePower(4);  // a level takes a point and starts the interval
    timer->SetStartTime(1500);
    Second(1499);
    EXPECT_EQ(Energy(), 4);
    Second();
    EXPECT_EQ(Energy(), 5);
}

TEST_F(PowerTimeManagerTest, AnUnsetCountdownSwitchedOnByTheMapGivesNoPointAtOnce) {
    PlayerDataManager::SetGamePower(3);
    // Binding the display switches the countdown on without a start time. The unset 0 must become
    // a whole interval, hence 24:59 after a second, and not count as one that has just run out.
    BindMap();
    Second();
    EXPECT_EQ(Energy(), 3);
    EXPECT_EQ(regenText->text, "24:59");
}

TEST_F(PowerTimeManagerTest, ShortFramesGatherWholeSecondsAndALongFrameCountsOne) {
    PlayerDataManager::SetGamePower(3);
    timer->SetStartTime(3);
    h.Frames(128);  // 2 s of 1/64 s frames
    EXPECT_EQ(timer->startTime, 1);
    // Ten seconds in one frame take a single step: 1 goes to 0, the point is given and a full 1500
    // follows, not 1500 less the other nine.
    h.Frame(10.0);  // the fraction of a long frame is dropped
    EXPECT_EQ(Energy(), 4);
    EXPECT_EQ(timer->startTime, 1500);
}

TEST_F(PowerTimeManagerTest, ClosedForGoodNeitherCountdownRuns) {
    PlayerDataManager::SetGamePower(3);
    // Both countdowns would end within the five seconds below, so unchanged values prove that
    // closing stopped the two of them.
    timer->SetStartTime(1);
    timer->SetInfinitePower(infiniteText, 2, nullptr);
    timer->ClosePowerTime();
    Second(5);
    EXPECT_EQ(Energy(), 3);
    EXPECT_EQ(timer->endlessTime, 2);
}

// ---- infinite-energy countdown

TEST_F(PowerTimeManagerTest, ThirtyMinutesCountDownToZeroThenThePeriodEnds) {
    // Two things are set up separately: the stored minutes and start stamp here, and the countdown
    // on screen through SetInfinitePower below.
    PowerTimeManager::AddTimedInfinitePower(30);
    infiniteText->gameObject()->SetActive(false);
    timer->OnAddPower = [this] { ++refreshes; };
    timer->SetInfinitePower(infiniteText, 1800, nullptr);
    EXPECT_TRUE(infiniteText->gameObject()->activeSelf());
    Second();
    EXPECT_EQ(infiniteText->text, "29:59");
    // With the first second this makes 1799, one before the end, and the stored minutes are still
    // whole.
    Second(1798);
    EXPECT_EQ(infiniteText->text, "0:01");
    EXPECT_EQ(TimedMinutes(), 30);
    Second();
    EXPECT_EQ(infiniteText->text, "0:00");
    EXPECT_EQ(InfiniteStart(), "");
    EXPECT_EQ(TimedMinutes(), 0);
    EXPECT_FALSE(timer->openDownTime);
    // The refresh is called once when the period ends and not again in the seconds after it.
    Second(10);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(PowerTimeManagerTest, AGrantDuringTheCountdownKeepsItRunningInsteadOfClearingTheMinutes) {
    PowerTimeManager::AddTimedInfinitePower(30);
    timer->SetInfinitePower(infiniteText, 1800, nullptr);
    Second(600);
    PowerTimeManager::AddTimedInfinitePower(30);  // no display refresh after it
    // The countdown's own 1800 seconds are used up now, but 60 minutes are stored and 30 have
    // passed. It takes up the remaining 1800 and shows 30:00 instead of ending the period.
    Second(1200);
    EXPECT_EQ(infiniteText->text, "30:00");
    EXPECT_EQ(TimedMinutes(), 60);
    EXPECT_TRUE(timer->openDownTime);
    Second(1800);
    EXPECT_EQ(InfiniteStart(), "");
    EXPECT_EQ(TimedMinutes(), 0);
}

TEST_F(PowerTimeManagerTest, WhileInfiniteEnergyRunsPointsAccrueButTheMapIsLeftAlone) {
    PlayerDataManager::SetGamePower(4);
    regenText->text = "untouched";
    timer->SetStartTime(2);
    BindMap();
    timer->SetInfinitePower(infiniteText, 600, nullptr);
    // The point falls due in the second frame while the infinite countdown is still on, so energy
    // rises to 5 but the map's text and refresh are not used.
    Second(3);
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(regenText->text, "untouched");
    EXPECT_TRUE(regenText->gameObject()->activeSelf());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(PowerTimeManagerTest, TheRefreshIsDroppedOnceItsScreensTextIsGone) {
    BindMap();
    engine::Object::Destroy(regenText->gameObject());
    // A short frame, so the destroyed object is removed before the timer makes its next one-second
    // step.
    h.Frame(1.0 / 64);  // the map's object goes at the end of the frame
    timer->SetInfinitePower(infiniteText, 1, nullptr);
    Second();
    EXPECT_FALSE(timer->openDownTime);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(timer->OnAddPower);
}

TEST_F(PowerTimeManagerTest, AddInfinitePowerStartsTheCountdownOnlyForAPositiveSum) {
    // The negative amount is kept without starting anything; adding 65 to -5 then gives the 60
    // checked below.
    timer->AddInfinitePower(-5);
    EXPECT_FALSE(timer->openDownTime);
    timer->AddInfinitePower(65);
    EXPECT_TRUE(timer->openDownTime);
    EXPECT_EQ(timer->endlessTime, 60);
}

// ---- one timer per run

TEST_F(PowerTimeManagerTest, TheFirstTimerIsTheOneInUseAndOutlivesTheScene) {
    EXPECT_EQ(PowerTimeManager::instance.get(), timer);
    EXPECT_EQ(timer->gameObject()->scene()->kind(), engine::Scene::Kind::Kept);

    // The extra timer does not replace the first. Both are set to one second further down, so if
    // it were running too, the player would get two points.
    auto* second = engine::GameObject::Create("PowerTime2")->AddComponent<PowerTimeManager>();
    EXPECT_EQ(PowerTimeManager::instance.get(), timer);
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "stays idle"));
    PlayerDataManager::SetGamePower(3);
    timer->SetStartTime(1);
    second->SetStartTime(1);
    Second();
    EXPECT_EQ(Energy(), 4);  // one point, not one per timer

    engine::Object::Destroy(timer->gameObject());
    Second();
    EXPECT_FALSE(PowerTimeManager::instance);
}

// ---- the energy model

TEST_F(PowerTimeManagerTest, ASecondGrantLengthensTheRunningPeriodFromItsFirstStart) {
    EXPECT_FALSE(PowerTimeManager::HasTimedInfinitePower());
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 0);
    PowerTimeManager::AddTimedInfinitePower(30);
    const std::string start = InfiniteStart();
    EXPECT_EQ(start, std::to_string(WallClock::Now().Ticks()));
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 1800);
    // Moves the clock without running frames, so these checks cover the stored stamp and minutes
    // alone and not the countdown on screen.
    WallClock::Advance(600);
    PowerTimeManager::AddTimedInfinitePower(30);
    EXPECT_EQ(InfiniteStart(), start);
    EXPECT_EQ(TimedMinutes(), 60);
    // Both grants count from the first start: 60 minutes are 3600 seconds, less the 600 that have
    // passed.
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 3000);
    WallClock::Advance(3000);
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 0);
}

TEST_F(PowerTimeManagerTest, AGrantAfterAnUnclearedPeriodRanOutStartsAFreshOne) {
    PowerTimeManager::AddTimedInfinitePower(30);
    WallClock::Advance(2 * 86400);
    // The old period ended long ago, so its 30 minutes are replaced, not added to, and the start
    // is stamped anew.
    PowerTimeManager::AddTimedInfinitePower(30);
    EXPECT_EQ(TimedMinutes(), 30);
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 1800);
}

TEST_F(PowerTimeManagerTest, APurchaseStampsAPeriodOnlyForMinutesItGrantedAndNotOnASpentOne) {
    PowerTimeManager::StampInfinitePowerStart();  // a pack without energy minutes
    EXPECT_FALSE(PowerTimeManager::HasTimedInfinitePower());
    DataManager::setCount(8, 120);  // the facade granted two hours
    PowerTimeManager::StampInfinitePowerStart();
    EXPECT_EQ(InfiniteStart(), PowerTimeManager::NowTicks());

    WallClock::Advance(3 * 3600);  // spent, never cleared; the next purchase ends it first
    // Has to come before the new minutes. Stamping keeps a start that is already there, so the 120
    // minutes would otherwise count from three hours ago and be spent at once.
    PowerTimeManager::EndSpentInfinitePower();
    EXPECT_FALSE(PowerTimeManager::HasTimedInfinitePower());
    EXPECT_EQ(TimedMinutes(), 0);
    DataManager::setCount(8, 120);
    PowerTimeManager::StampInfinitePowerStart();
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 7200);
    PowerTimeManager::EndSpentInfinitePower();  // a running period stays
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 7200);
}

TEST_F(PowerTimeManagerTest, StampsThatCannotBeTrustedEndOrCapThePeriod) {
    DataManager::setCount(8, 10);
    UPlayerUtils::Save("InfinitePowerStarTime", "yesterday");
    // The unreadable stamp still counts as a period, but with no time left, and the error names
    // the key and the text found.
    EXPECT_TRUE(PowerTimeManager::HasTimedInfinitePower());
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "InfinitePowerStarTime is not a tick count: yesterday"));

    // A stamp ahead of the clock (the clock was set back) gives the period's length, no more.
    UPlayerUtils::Save("InfinitePowerStarTime", std::to_string(WallClock::Now().AddHours(5).Ticks()));
    // Ten minutes are 600 seconds; the five hours the stamp lies ahead are not added.
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 600);

    PowerTimeManager::StampInfinitePowerStart();  // a stamp is there: kept
    EXPECT_NE(InfiniteStart(), PowerTimeManager::NowTicks());
    PowerTimeManager::ClearTimedInfinitePower();
    EXPECT_EQ(InfiniteStart(), "");
    EXPECT_EQ(TimedMinutes(), 0);

    PowerTimeManager::AddTimedInfinitePower(0);
    EXPECT_EQ(InfiniteStart(), "");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no minutes to add: 0"));
}

TEST_F(PowerTimeManagerTest, SecondsSinceAStamp) {
    EXPECT_FALSE(PowerTimeManager::SecondsSinceStamp("UsePowerTime"));
    PlayerDataManager::SetUsePowerTime(PowerTimeManager::NowTicks());
    WallClock::Advance(90.5);
    // Half seconds are cut off, so 90.5 gives 90. A stamp that was never written gives an empty
    // result instead of 0.
    EXPECT_EQ(PowerTimeManager::SecondsSinceStamp("UsePowerTime"), 90);
}

TEST_F(PowerTimeManagerTest, PermanentInfiniteEnergy) {
    EXPECT_FALSE(PowerTimeManager::IsPermanentInfinitePower());
    PowerTimeManager::SetPermanentInfinitePower();
    EXPECT_TRUE(PowerTimeManager::IsPermanentInfinitePower());
    EXPECT_EQ(UPlayerUtils::GetInt("IsInInfinitePowerStarTime", 0), 1);
}

TEST_F(PowerTimeManagerTest, TheLevelGiftNeedsProgressAboveFourAndIsGivenOnce) {
    using Result = PowerTimeManager::LevelGiftResult;
    // A refusal stores nothing, so the same player can still take the gift after level 5. Once
    // taken, higher progress brings no second one.
    EXPECT_EQ(PowerTimeManager::TakeLevelEnergyGift(4), Result::Locked);
    EXPECT_EQ(TimedMinutes(), 0);
    EXPECT_FALSE(UPlayerUtils::HasKey("GetLevelGift"));

    EXPECT_EQ(PowerTimeManager::TakeLevelEnergyGift(5), Result::Granted);
    EXPECT_EQ(TimedMinutes(), 30);
    EXPECT_TRUE(PowerTimeManager::IsLevelEnergyGiftTaken());
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 1800);

    EXPECT_EQ(PowerTimeManager::TakeLevelEnergyGift(9), Result::AlreadyTaken);
    EXPECT_EQ(TimedMinutes(), 30);
}

TEST_F(PowerTimeManagerTest, ThreeEnergyVideosADay) {
    // Starting at 1 keeps the bar below its cap of 5 throughout, so the refusal comes from the
    // day's count of three and not from full energy.
    PlayerDataManager::SetGamePower(1);
    EXPECT_TRUE(PowerTimeManager::GrantVideoPower());
    EXPECT_TRUE(PowerTimeManager::GrantVideoPower());
    EXPECT_FALSE(PowerTimeManager::GrantVideoPower());  // a fourth is not offered
    EXPECT_EQ(Energy(), 4);
    EXPECT_EQ(UPlayerUtils::GetInt("FreeEnergyCount", 0), 3);
}

TEST_F(PowerTimeManagerTest, StartUpCreditArithmetic) {
    struct Credit {
        long long away;
        int addTimes, points;
    };
    // Whole intervals away less the points already given, not below 0: 4500 / 1500 - 1 is 2, and 2
    // - 5 gives 0. The result is not limited to the bar here, as the 10 for 15000 shows.
    const Credit credits[] = {{4500, 1, 2}, {1499, 0, 0}, {3000, 0, 2}, {3000, 5, 0}, {-600, 0, 0}, {15000, 0, 10}};
    for (const Credit& c : credits)
        EXPECT_EQ(PowerTimeManager::OfflinePowerCredit(c.away, c.addTimes), c.points) << c.away << " " << c.addTimes;

    struct Resume {
        long long since;
        int left;
    };
    // What is left of the current interval: 3100 is two intervals and 100 seconds, leaving 1400.
    // An exact multiple gives a whole 1500, never 0, and so does a time that lies ahead.
    const Resume resumes[] = {{0, 1500}, {1, 1499}, {1499, 1}, {1500, 1500}, {3100, 1400}, {-5, 1500}};
    for (const Resume& r : resumes) EXPECT_EQ(PowerTimeManager::SecondsToNextPoint(r.since), r.left) << r.since;

    UPlayerUtils::Save("Addtimes", 3);
    EXPECT_EQ(PowerTimeManager::GetAddTimes(), 3);
    PowerTimeManager::ResetAddTimes();
    EXPECT_EQ(PowerTimeManager::GetAddTimes(), 0);
}

TEST(PowerTimeFormat, MinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Seconds are padded to two digits and minutes are not. Minutes run past 59 without an hours
    // part, so 6000 reads 100:00, and a negative time reads as zero.
    const Case cases[] = {{1800, "30:00"}, {65, "1:05"}, {59, "0:59"}, {0, "0:00"}, {-3, "0:00"}, {6000, "100:00"}};
    for (const Case& c : cases) EXPECT_EQ(PowerTimeManager::FormatCountdown(c.seconds), c.text) << c.seconds;
}

}  // namespace
