// Upgrades applied to a running level and the stations' waiting effects, over the fixture kitchen
// of the level tests (fixtures/kitchen).
#include "data/StuffDataManager.h"
#include "data/DataManager.h"
#include "economy/GameLvUpManager.h"
#include "framework/TavroMonoUtil.h"
#include "level/KitchenTestSupport.h"
#include "KrPaths.h"

namespace {

// Applies station upgrades to an open level and follows the delayed station effects. AddStuffData
// queues rows, and GameLevelUpLogic applies them, empties the queue and sets the level running;
// the results are read from slot counts, timers and the game state. The rows come from a shared
// table, so an edit made through Row() is what the next upgrade reads.
constexpr int kSteamer = 10003, kTeaEgg = 10005;
constexpr int kNonStickBooster = 2002;
// Frames that stand for one second, so 3 * kSecond runs 192 frames, past the 2.2 s delay of the
// effects.
constexpr int kSecond = 64;

class GameLvUpManagerTest : public kitchen_test::KitchenFixture {
protected:
    GameLvUpManagerTest() : KitchenFixture(KR_TEST_FIXTURES "/kitchen") {}
    GameLvUpManager& lvUp = GameLvUpManager::Instance();
    static UDataStuff* Row(int id) { return StuffDataManager::Instance().GetStuff(id); }
    engine::GameObject* SteamerEffect() {
        return TavroMonoUtil::FindChild(Station(kSteamer)->trans(), "Num_1/BG/TX_buhuguo_3")->gameObject();
    }
};

TEST_F(GameLvUpManagerTest, EffectsStayHiddenUnlessTheNonStickBoosterWasChosen) {
    ASSERT_NE(Open(6), nullptr);
    // The list holds the effects still waiting. Without the booster it stays filled and nothing is
    // shown.
    EXPECT_FALSE(lvUp.effectTranList.empty());
    h.Frames(3 * kSecond);
    EXPECT_FALSE(SteamerEffect()->activeSelf());
    Close();

    // The booster is chosen before the level opens. The list is emptied once the effects have been
    // shown.
    LevelInfoManager::Instance().AddGameSkill(kNonStickBooster);
    ASSERT_NE(Open(6), nullptr);
    EXPECT_FALSE(SteamerEffect()->activeSelf());
    h.Frames(3 * kSecond);  // shown 2.2 s after the start
    EXPECT_TRUE(SteamerEffect()->activeSelf());
    EXPECT_TRUE(lvUp.effectTranList.empty());
}

TEST_F(GameLvUpManagerTest, ARowQueuedTwiceIsAppliedOnceAndTheLevelRunsAgain) {
    ASSERT_NE(Open(6), nullptr);
    ASSERT_EQ(Station(kTeaEgg)->GetItemCount(), 1);
    // Paused first, so the Running state checked later can only come from GameLevelUpLogic.
    ui->SetGameSate(GameStateType::Pause);
    lvUp.AddStuffData(Row(kTeaEgg));
    lvUp.AddStuffData(Row(kTeaEgg));
    EXPECT_EQ(lvUp.GetGameLvUpData().size(), 1u);
    lvUp.GameLevelUpLogic();
    // A dispenser builds its new level's variant once: one slot more.
    EXPECT_EQ(Station(kTeaEgg)->GetItemCount(), 2);
    EXPECT_TRUE(lvUp.GetGameLvUpData().empty());
    EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Running);

    ui->SetGameSate(GameStateType::Pause);
    lvUp.GameLevelUpLogic();  // nothing queued: only the level runs again
    EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Running);
}

TEST_F(GameLvUpManagerTest, ReTimingTakesTheTableTimeAndAZeroMakeTimeKeepsTheTimers) {
    ASSERT_NE(Open(6), nullptr);
    StuffTimeModel* make = Slot(kSteamer)->MakeTimer();
    float built = make->initTime;
    UDataStuff* row = Row(kSteamer);
    const std::string table = row->makeTime;  // 5;4;3
    // A make time of 0 means no new time, so the timer must keep the value it was built with.
    row->makeTime = "0";
    lvUp.AddStuffData(row);
    lvUp.GameLevelUpLogic();
    EXPECT_EQ(make->initTime, built);
    row->makeTime = table;
    // Level 2 takes the second entry of 5;4;3, which gives the 4 expected below. The table text
    // has to be back in the row before this upgrade.
    DataManager::setLevel(kSteamer, 2);
    lvUp.AddStuffData(row);
    lvUp.GameLevelUpLogic();
    EXPECT_EQ(make->initTime, 4.f);
    EXPECT_EQ(Slot(kSteamer)->GettimeModelList()[1]->initTime, 7.f);  // burn timers keep theirs
}

}  // namespace
