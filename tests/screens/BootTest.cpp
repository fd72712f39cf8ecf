// The boot from scene 0 to the title screen: first start grants, the energy earned while the game
// was closed, the calendar-day reset, the energy timer, an unreadable stamp, the channel notice,
// and the back key pressed through the whole boot and through a level load.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataFormat.h"
#include "data/UserJudgeManager.h"
#include "economy/PowerTimeManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Settings.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "screens/DataController.h"
#include "screens/LoadingGameUI.h"
#include "screens/LoadingUI.h"
#include "screens/ScreensFixture.h"

namespace {

using screenskit::kNormal;
using screenskit::kPopups;
using screenskit::Shown;

class BootTest : public screenskit::ScreensFixture {
protected:
    static int Energy() { return DataManager::getCount(3); }
    // The default of -1 tells a key that was never written from a stored 0.
    static int Int(const char* key) { return UPlayerUtils::GetInt(key, -1); }
    static float Score() { return UserJudgeManager::Instance().BounceAbility(); }
    // Read from the game's own table, so the expected scores follow a change of its values.
    static int Fix(EnumManager::FixBouncePos e) { return UserJudgeManager::GetFixScore(e); }

    // A previous boot at `last`, with energy, the live timer's points and the last energy use.
    static void Before(const engine::DateTime& last, int energy, int addTimes, const std::string& usePowerTime = "") {
        // Call this before the boot, which reads these records once. Each daily counter gets a
        // value that a reset must change, so a store that was reset and one left alone cannot look
        // alike.
        PlayerDataManager::SetGameLastLoginTime(Ticks(last));
        PlayerDataManager::SetGamePower(energy);
        UPlayerUtils::Save(PowerTimeManager::kAddtimes, addTimes);
        PlayerDataManager::SetUsePowerTime(usePowerTime);
        // daily counters a reset clears
        UPlayerUtils::Save(PlayerPrefKey::FreeEnergyVideo, 2);
        UPlayerUtils::Save(PlayerPrefKey::allWatchVideoItmeCount, 2);
        UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchTimes, 1);
        // This one goes the other way: a reset turns it from 0 to 1.
        UPlayerUtils::Save(PlayerPrefKey::RecordVideoItemGiftAll, 0);
        // Not cleared by a reset but counted: a start on the next day makes it 5.
        UPlayerUtils::Save(PlayerPrefKey::RecordLoginDay, 4);
        UPlayerUtils::Save("endLessChanllgeCnt", "1001_1");
    }
    // Wants both changes, one key down to 0 and the other up to 1, so a reset that did half its
    // work does not count.
    static bool DailyReset() { return Int(PlayerPrefKey::FreeEnergyVideo) == 0 && Int(PlayerPrefKey::RecordVideoItemGiftAll) == 1; }
};

TEST_F(BootTest, AFirstStartGrantsItsGiftsAndOpensTheTitleOnTime) {
    engine::SceneManager::LoadScene(0);
    // The limit is in frames at 64 a second, so this allows ten seconds. The level data marks the
    // moment from which the title's delay is measured.
    ASSERT_TRUE(h.Until([] { return !DataManagerLevel::Instance().GetAllLevelData().empty(); }, 64 * 10));
    const double built = engine::Time::GameTime();
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kNormal) + "LoginUI"); }, 64 * 5));
    EXPECT_NEAR(engine::Time::GameTime() - built, 0.8, 0.05);
    EXPECT_TRUE(Shown(std::string(kNormal) + "LoadingGameUI"));
    ASSERT_TRUE(h.Until([] { return !engine::testkit::FindByPath(std::string(kNormal) + "LoadingGameUI"); }, 64 * 5));
    // The title is up at 0.8 s and the loading panel goes at 1.3 s, so the two overlap for half a
    // second. The tolerance of 0.05 s is about three frames.
    EXPECT_NEAR(engine::Time::GameTime() - built, 1.3, 0.05);

    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(DataManager::getCount(20), 100000);
    EXPECT_EQ(DataManager::getCount(1), 0);
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::Instance().GetAllBenefit(), 50.0);
    EXPECT_EQ(UDataFormat::Split(UPlayerUtils::GetString("DailyTaskData", ""), '_').size(), 3u);
    EXPECT_EQ(Int(PlayerPrefKey::HaveNewChapterOpen), 1);
    EXPECT_FALSE(PlayerDataManager::GetGameLastLoginTime().empty());
    ASSERT_TRUE(engine::IsAlive(PowerTimeManager::instance.get()));
    // The timer object exists from the start but does not count, since the energy is already full
    // at 5.
    EXPECT_FALSE(PowerTimeManager::instance->isOpenDownTime);
    // the neutral boot values: no tutorial step, no opened levels, no activity levels
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 0);
    // kept objects: the controller and the timer outlive the boot scene, multi-touch is off
    EXPECT_TRUE(engine::IsAlive(DataController::instance.get()));
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1);
    EXPECT_FALSE(Shown(std::string(kPopups) + "PushIDUI"));
}

TEST_F(BootTest, LaterStartsSettleTheEnergyAndTheDay) {
    using E = EnumManager::FixBouncePos;
    struct Case {
        const char* name;
        engine::DateTime now, last;
        int energy, addTimes;
        int usedAgo;  // seconds since the last energy use; -1: none stored
        int energyAfter;
        bool reset;
        int loginDays;  // "RecordLoginDay" after
        float scoreDelta;
        int timer;      // the timer's start value; 0: not started
    };
    // The figures follow one point per 1500 s. 4500 s earn 3, less the 1 already added, so 2
    // becomes 4. 10000 s would earn 6 but stop at the full 5. Used 3700 s ago is two whole points
    // and 700 s, which leaves 800 s on the timer. The reset goes by calendar date: twenty minutes
    // across midnight cause one, almost 23 hours within a day do not.
    const Case cases[] = {
        {"4500 s later, one point already added", At(2026, 3, 10, 12), At(2026, 3, 10, 10, 45), 2, 1, -1, 4, false, 4, 0, 0},
        {"10000 s later from empty", At(2026, 3, 10, 12), At(2026, 3, 10, 9, 13, 20), 0, 0, 100, 5, false, 4, 0, 0},
        {"month end to the next first", At(2026, 4, 1, 0, 10), At(2026, 3, 31, 23, 50), 4, 0, -1, 4, true, 5,
         float(Fix(E::用户登陆) + 4), 0},  // the streak event counts the days, at most 4
        {"three days ago", At(2026, 3, 10, 8), At(2026, 3, 7, 20), 5, 0, -1, 5, true, 4, float(Fix(E::用户登陆)), 0},
        {"the same date", At(2026, 3, 10, 23), At(2026, 3, 10, 0, 5), 5, 0, -1, 5, false, 4, 0, 0},
        {"energy 3, used 3700 s ago", At(2026, 3, 10, 12), At(2026, 3, 10, 11, 59), 3, 0, 3700, 3, false, 4, 0, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: restart first, then the clock and the stored records, then the boot
        // that reads them.
        h.Restart();
        engine::WallClock::Set(c.now);
        // A pinned clock lets the login stamp be compared exactly after the boot.
        engine::WallClock::Pin(true);
        Before(c.last, c.energy, c.addTimes, c.usedAgo < 0 ? "" : Ticks(c.now.AddTicks(-int64_t(c.usedAgo) * engine::DateTime::kTicksPerSecond)));
        UserJudgeManager::Instance().InitUser(false, 20, 15);
        // Taken after InitUser, which sets the starting score, so that the difference holds
        // nothing but what the boot added.
        const float scoreBefore = Score();
        Boot();
        EXPECT_EQ(Energy(), c.energyAfter);
        // The points already added are used up by the settling. Left in place, they would be
        // subtracted again on the next start.
        EXPECT_EQ(Int(PowerTimeManager::kAddtimes), 0);
        EXPECT_EQ(DailyReset(), c.reset);
        EXPECT_EQ(UPlayerUtils::GetString("endLessChanllgeCnt", "x").empty(), c.reset);
        EXPECT_EQ(Int(PlayerPrefKey::RecordLoginDay), c.loginDays);
        EXPECT_FLOAT_EQ(Score() - scoreBefore, c.scoreDelta);
        EXPECT_EQ(PlayerDataManager::GetGameLastLoginTime(), Ticks(c.now));
        // Full energy leaves nothing to wait for, so the stamp of the last use goes too. The 10000
        // s case shows it, having stored one.
        if (c.energyAfter == 5) {
            EXPECT_EQ(PlayerDataManager::GetUsePowerTime(), "");
        }
        ASSERT_TRUE(engine::IsAlive(PowerTimeManager::instance.get()));
        EXPECT_EQ(PowerTimeManager::instance->isOpenDownTime, c.timer > 0);
        if (c.timer > 0) {
            EXPECT_NEAR(PowerTimeManager::instance->startTime, c.timer, 1);
        }
    }
}

TEST_F(BootTest, AnUnreadableLoginStampCountsAsNow) {
    // Pinned so that the mended stamp can be compared with the current time further down.
    engine::WallClock::Pin(true);
    PlayerDataManager::SetGameLastLoginTime("yesterday");
    PlayerDataManager::SetGamePower(1);
    UPlayerUtils::Save(PlayerPrefKey::FreeEnergyVideo, 2);
    Boot();
    EXPECT_TRUE(h.log.Contains("LastLoginTime"));
    EXPECT_EQ(Energy(), 1);                                      // nothing earned
    EXPECT_EQ(Int(PlayerPrefKey::FreeEnergyVideo), 2);           // no day passed
    EXPECT_EQ(PlayerDataManager::GetGameLastLoginTime(), Ticks(engine::WallClock::Now()));  // mended
    EXPECT_EQ(DataManager::getCount(20), 0);                     // not a first start
}

TEST_F(BootTest, TheChannelNoticeOpensOnlyInItsChannelsBuild) {
    engine::BuildSettings::Set("channel", "2000000");
    Boot();
    EXPECT_TRUE(Shown(std::string(kPopups) + "PushIDUI"));
    // The notice must not hold up the boot: the title opens as well.
    EXPECT_TRUE(Shown(std::string(kNormal) + "LoginUI"));
}

TEST_F(BootTest, TheBackKeyEveryFrameStopsNeitherTheBootNorALevelLoad) {
    engine::SceneManager::LoadScene(0);
    // Limits the loop to about 640 presses, so a boot that hangs fails the check after it instead
    // of blocking the run.
    int frames = 0;
    while (!Shown(std::string(kNormal) + "LoginUI") && frames++ < 64 * 10) engine::testkit::Back();
    ASSERT_TRUE(Shown(std::string(kNormal) + "LoginUI"));
    // the exit question may be up now; the boot still ends
    ASSERT_TRUE(h.Until([] { return !engine::testkit::FindByPath(std::string(kNormal) + "LoadingGameUI"); }, 64 * 5));
    // The first start's energy arrived in full, so the presses skipped no step of the boot.
    EXPECT_EQ(Energy(), 5);

    // The level has to be chosen before the load starts, as LoadGame is not given one.
    LevelInfoManager::Instance().curLevelId = 1;
    LoadingUI::LoadGame(false);
    frames = 0;
    while (!GameUI::Live() && frames++ < 64 * 10) engine::testkit::Back();
    ASSERT_NE(GameUI::Live(), nullptr) << h.log.Text();
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 2);
    // The loading panel must be gone as well, not left covering the running level.
    EXPECT_EQ(engine::testkit::FindByPath(std::string(kPopups) + "LoadingUI"), nullptr);
}

}  // namespace
