// The birthday activity's road, from the chapter map of a player who has learnt the first kitchen:
// the activity button, the rules, node 1's window with a booster chosen, the level in the
// birthday kitchen won by the automatic player, the result with the marker's jump, back to the
// activity map with node 2 open and on to chapter 1's map; then level 8 lost ahead of the record
// and its warning closed, which puts the player back at the stage's first level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelRunner.h"
#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UserJudgeManager.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Random.h"
#include "framework/UPlayerUtils.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "screens/ACExitTipWindows.h"
#include "screens/ActivityLevelWindows.h"
#include "screens/ActivitySettleWindows.h"
#include "screens/BirthActivityUI.h"
#include "screens/GuideDataManager.h"
#include "screens/MenuUI.h"
#include "sdk/KVXSDK.h"
#include "tests/ads/FakeAdvertWrapper.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using engine::testkit::Tap;
using screenskit::kNormal;
using screenskit::kPopups;
using screenskit::Shown;

constexpr int kActivity = 21001;
const std::string kMap = std::string(kNormal) + "BirthActivityUI/";

class ActivityRoadTest : public screenskit::ScreensFixture {
protected:
    // Booted to the title as a paying player who has passed the first kitchen's last new dish,
    // every tutorial step done, with one of the first activity booster.
    void SetUp() override {
        engine::Random::InitState(20261219);
        Boot();
        KVXSDK::SetPush(std::make_unique<FakeAdvertWrapper>());
        const int opens = 44;   // the shipped map's opening level
        autoplay::PrepareArrival(*DataManagerLevel::Instance().GetLevelDataByLevelId(opens + 1), 0);
        GuideDataManager::Instance().SetGuideAuto(1);
        UserJudgeManager::Instance().InitUser(true, 20, 15);
        PlayerDataManager::SetGamePower(5);
        DataManager::setCount(150, 1);
        Tap(std::string(kNormal) + "LoginUI/Start");
        ASSERT_TRUE(h.Until([] { return Shown(std::string(kNormal) + "MenuUI"); }, 64 * 5)) << h.log.Text();
        ASSERT_EQ(UPanelBase<MenuUI>::Instance()->birthOpneLevelNum, opens);
    }
    void TearDown() override {
        if (HasFailure()) std::cout << h.log.Text() << "\n";
    }

    // The activity button, then the rules window's OK: the activity map.
    BirthActivityUI* OpenActivity() {
        Tap(std::string(kNormal) + "MenuUI/Right/ActivityBtn");
        h.Frame();
        EXPECT_TRUE(Shown(std::string(kPopups) + "ActivityIntroduceWindows")) << "the rules on entry";
        Tap(std::string(kPopups) + "ActivityIntroduceWindows/Window/OkBtn");
        h.Frame();
        return Shown(kMap) ? BirthActivityUI::Instance() : nullptr;
    }
    // A node's window, then its start: the level panel once it runs.
    bool StartLevel(int node) {
        Tap(kMap + "Map/Content/Stage/Level/" + std::to_string(node) + "/Level");
        if (!h.Until([] { return Shown(std::string(kPopups) + "ActivityLevelWindows"); }, 64)) return false;
        h.Frames(8);
        Tap(std::string(kPopups) + "ActivityLevelWindows/Window/StartBtn");
        return h.Until([] { return GameUI::Live() != nullptr; }, 64 * 10);
    }
    static bool SettleShown() { return Shown(std::string(kPopups) + "ActivitySettleWindows"); }
    bool ActivityMapShown() { return h.Until([] { return Shown(kMap); }, 64 * 5); }
    static int Record(bool checkpoint = false) { return ACChapterDataManager::GetPassLevel(kActivity, checkpoint); }
    static bool Open(const BirthActivityUI* map, int node) {
        const auto& icon = map->levelChildComList[size_t(node)].levelIcon;
        return icon && !icon->IsGrey() && icon->sprite && icon->sprite->name() == "ac_lvUnLock";
    }
};

TEST_F(ActivityRoadTest, NodeOneWonFromTheChapterMapThenBackToItAndALossAheadOfTheRecordFallsBackToTheStageStart) {
    const int coins = ChapterDataManager::Instance().GetChapterMoney();
    BirthActivityUI* map = OpenActivity();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Open(map, 0));
    EXPECT_FALSE(Open(map, 1));

    // node 1's window: the first booster chosen, then the start
    Tap(kMap + "Map/Content/Stage/Level/0/Level");
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kPopups) + "ActivityLevelWindows"); }, 64));
    EXPECT_EQ(ActivityLevelWindows::Instance()->curLevelIndex, 1);
    Tap(std::string(kPopups) + "ActivityLevelWindows/Window/Boosters/Pro0");
    Tap(std::string(kPopups) + "ActivityLevelWindows/Window/StartBtn");
    ASSERT_TRUE(h.Until([] { return GameUI::Live() != nullptr; }, 64 * 10));
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 5) << "no energy taken";
    EXPECT_EQ(DataManager::getCount(150), 0) << "the chosen booster spent";
    EXPECT_NE(engine::testkit::FindByPath(std::string(kNormal) + "GameUI/LevelParent/Birthday_3"), nullptr)
        << "the birthday kitchen";

    // the level, won by the automatic player
    autoplay::AutoPlayer player;
    ASSERT_TRUE(h.Until([&] {
        player.Tick();
        return SettleShown();
    }, 64 * 400)) << "state " << int(GameStateManger::Instance().GetGameState()) << ", taps " << player.stats().taps;
    ActivitySettleWindows* settle = ActivitySettleWindows::Instance();
    ASSERT_TRUE(settle->isWin);
    EXPECT_TRUE(settle->winObj->activeInHierarchy());
    EXPECT_FALSE(settle->failObj->activeInHierarchy());
    EXPECT_EQ(Record(), 301);
    // the marker jumps one slot to the right along its path, within jumpTime
    const float from = settle->curLevelPos->localPosition().x;
    EXPECT_TRUE(engine::Tweens::IsTweening(settle->curLevelPos.get()));
    Seconds(settle->jumpTime + 0.05);
    EXPECT_FALSE(engine::Tweens::IsTweening(settle->curLevelPos.get()));
    EXPECT_NEAR(settle->curLevelPos->localPosition().x - from, 65, 15);

    // continue: the activity map again, with node 2 open and the marker on it
    Tap(std::string(kPopups) + "ActivitySettleWindows/Window/ContinueBtn");
    ASSERT_TRUE(ActivityMapShown());
    map = BirthActivityUI::Instance();
    EXPECT_EQ(map->curPassLevel, 1);
    EXPECT_TRUE(Open(map, 1));
    EXPECT_FALSE(Open(map, 2));
    EXPECT_EQ(map->curLevelTopEff->parent(), map->levelChildList[1].get());

    // back: chapter 1's map with its own coins
    engine::testkit::Back();
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kNormal) + "MenuUI"); }, 64 * 5));
    EXPECT_EQ(ChapterDataManager::Instance().GetChapter(), 1);
    EXPECT_EQ(ChapterDataManager::Instance().GetChapterMoney(), coins);
    EXPECT_EQ(UPanelBase<MenuUI>::Instance()->goldTxt->text, std::to_string(coins));

    // level 8 left to itself with the record at 307: lost, and the warning closed
    UPlayerUtils::Save(PlayerPrefKey::PassACLevelNormal + std::to_string(kActivity), 307);
    UPlayerUtils::Save(PlayerPrefKey::PassACLevelSave + std::to_string(kActivity), 305);
    ASSERT_NE(OpenActivity(), nullptr);
    ASSERT_TRUE(StartLevel(7));
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kPopups) + "UseItemUI") || SettleShown(); }, 64 * 600));
    if (!SettleShown()) {
        // the first-charge pack the offer pushes over itself for a player who never paid
        if (Shown(std::string(kPopups) + "TimeGiftWindows")) Tap(std::string(kPopups) + "TimeGiftWindows/Window/CloseBtn");
        ASSERT_TRUE(h.Until([] { return !Shown(std::string(kPopups) + "TimeGiftWindows"); }, 64));
        Tap(std::string(kPopups) + "UseItemUI/Window/CancelBtn");
    }
    ASSERT_TRUE(h.Until(SettleShown, 64 * 5));
    EXPECT_FALSE(ActivitySettleWindows::Instance()->isWin);
    Tap(std::string(kPopups) + "ActivitySettleWindows/Window/CloseBtn");
    ASSERT_TRUE(Shown(std::string(kPopups) + "ACExitTipWindows")) << "a loss ahead of the record warns";
    Tap(std::string(kPopups) + "ACExitTipWindows/Window/CloseBtn");
    ASSERT_TRUE(ActivityMapShown());
    EXPECT_EQ(Record(), 305);
    EXPECT_EQ(Record(true), 305) << "the checkpoint unchanged";
    map = BirthActivityUI::Instance();
    EXPECT_TRUE(Open(map, 5)) << "level 6 next";
    EXPECT_FALSE(Open(map, 6));
    EXPECT_EQ(map->curLevelTopEff->parent(), map->levelChildList[5].get());
}

}  // namespace
