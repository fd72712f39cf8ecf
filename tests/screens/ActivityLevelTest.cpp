// The birthday activity's windows around one of its levels: the pre-level window, the result
// window (reached through the level's own result) and the leave warning, over a running activity
// level of the game's content (its customers kept away).
#include <gtest/gtest.h>

#include <string>

#include "data/ACChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "framework/UPlayerUtils.h"
#include "engine/motion/Tweens.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelNPCMgr.h"
#include "screens/ACExitTipWindows.h"
#include "screens/ActivityLevelWindows.h"
#include "screens/ActivitySettleWindows.h"
#include "screens/MenuUI.h"
#include "screens/PauseUI.h"
#include "sdk/ULogSender.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kPopupRoot;

constexpr int kBirth = ACChapterDataManager::FIRST_ID;
constexpr int kDiamonds = 1;

// A case here runs in a fixed order: Records writes the saved progress, Play opens a level over
// it, Result ends that level and returns the result window, and Leave clears up before the next
// case of a table. Progress has to be written before Result, because the checks compare the record
// after the result with the one set up front. The windows are then driven by taps on their button
// paths, and the outcome is read from the saved record, the open panels and the log.
class ActivityLevelTest : public screenkit::LevelScreensFixture {
protected:
    // Set by Play and left as it is by Leave, so it belongs to the level opened last. Where a
    // retry loads the level again, the test reads GameUI::Live() instead of this pointer.
    GameUI* level = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        InstallAdverts();
    }
    // Runs after a table's case through Leave and once more when the test ends, so a panel may
    // already be gone; that is why it is looked up before it is hidden. The two windows go before
    // the level they stand over.
    void TearDown() override {
        for (const char* panel : {ACExitTipWindows::C_NAME, ActivitySettleWindows::C_NAME, GameUI::C_NAME})
            if (UPanelManager::Instance()->GetPanel(panel)) UPanelManager::Instance()->HidePanel(panel, true);
        h.Frame();
        LevelScreensFixture::TearDown();
    }

    // Activity level numbers start at 1 and their level ids at 301, so level 7 is row 307. The row
    // is the shared one the game plays from, not a copy: a retry is later checked by comparing
    // pointers with it.
    static UDataLevel* Row(int number) { return Level(300 + number); }
    // Both arguments are level ids, not numbers: 306 means level 6 is passed. The checkpoint is
    // written straight to its saved key, so a case can set a pair of values without playing up to
    // it.
    static void Records(int reached, int checkpoint) {
        ACChapterDataManager::SetPassLevel(kBirth, reached);
        UPlayerUtils::Save(PlayerPrefKey::PassACLevelSave + std::to_string(kBirth), checkpoint);
    }
    // The flag picks the value: false reads the furthest level passed, true the checkpoint a lost
    // run falls back to.
    static int Reached() { return ACChapterDataManager::GetPassLevel(kBirth, false); }
    static int Checkpoint() { return ACChapterDataManager::GetPassLevel(kBirth, true); }

    // Opens activity level `number` and steps past its start countdown; no customer comes.
    void Play(int number) {
        UDataLevel* row = Row(number);
        // Emptied on the shared row itself, so the level stays without customers when a retry
        // opens it again.
        row->npcLib.clear();
        // GameUI::Show takes no level, so the chapter and both current level ids are set before it
        // is called.
        ChapterDataManager::Instance().SetChapter(kBirth);
        ChapterDataManager::Instance().SetCurLevelID(row->level);
        LevelInfoManager::Instance().curLevelId = row->level;
        GameUI::Show();
        level = GameUI::Live();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(h.Until([&] { return level->isRun; }, 64 * 10));
    }
    // The level ends the way it does in play: a win, or a loss whose rescue was declined.
    ActivitySettleWindows* Result(bool won) {
        // Both endings go through the level's customer manager, so the record and the result
        // window are produced by the level's own code and not by the test.
        if (won) level->npcMgr->ShowLevelWin();
        else level->npcMgr->OnCancleClick();
        // The result window is looked up one frame later. The returned pointer can be null, so
        // callers assert on it before reading the window.
        h.Frame();
        return UPanelBase<ActivitySettleWindows>::Instance();
    }
    // Leaves whatever is open, for the next case of a table.
    void Leave() {
        // The log is cleared too, because ActivityMapAskedFor searches it: an ask for the map left
        // from one case would otherwise satisfy the next.
        TearDown();
        h.log.Clear();
    }
    // The way back to the activity map: its panel, or the ask for it by name while the map's
    // layout is not part of the build.
    bool ActivityMapAskedFor() const { return Panel("BirthActivityUI") || h.log.Contains("BirthActivityUI"); }
    // A button that leaves for a scene load is judged by what it did, not by the tap's answer.
    static bool Tap(const std::string& path) { return engine::testkit::Tap(std::string(kPopupRoot) + path); }
    static void Press(const std::string& path) { engine::testkit::Tap(std::string(kPopupRoot) + path); }
};

// Stages are five levels long. A first win moves the record to the level won; the checkpoint
// follows only when that level closes its stage.
TEST_F(ActivityLevelTest, AWinRaisesTheRecordAndOnAStagesLastLevelTheCheckpoint) {
    struct Case {
        int number, reached, checkpoint;
        bool won;
        int wantReached, wantCheckpoint;
    };
    // Winning 5 lifts the record from 304 to 305 and, as a stage's last level, the checkpoint from
    // 300 to 305. Winning 7 lifts the record to 307 but leaves the checkpoint at 305. Winning 7
    // again with 310 reached changes nothing, and neither does losing 8.
    for (const Case& c : {Case{5, 304, 300, true, 305, 305}, Case{7, 306, 305, true, 307, 305},
                          Case{7, 310, 310, true, 310, 310}, Case{8, 307, 305, false, 307, 305}}) {
        SCOPED_TRACE(c.number * 1000 + c.reached);
        Records(c.reached, c.checkpoint);
        Play(c.number);
        ActivitySettleWindows* ui = Result(c.won);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(Reached(), c.wantReached);
        EXPECT_EQ(Checkpoint(), c.wantCheckpoint);
        // The window keeps the old value while the saved one has already moved: after the first
        // case it holds 304 and the save 305.
        EXPECT_EQ(ui->maxPassLevelID, c.reached) << "the record before this result";
        EXPECT_EQ(ui->winObj->activeSelf(), c.won);
        EXPECT_EQ(ui->failObj->activeSelf(), !c.won);
        // The remainder is 0 on a stage's first level. For 5, 7, 7 and 8 it is 4, 1, 1 and 2, so
        // the price is expected in all four cases, after a win as well.
        EXPECT_EQ(ui->useDiaHintObj->activeSelf(), (c.number - 1) % 5 != 0) << "the retry's price";
        Leave();
    }
}

TEST_F(ActivityLevelTest, TheMarkerJumpsOneSlotOnlyOnAFirstWin) {
    // Level 7 is the second of its stage: its slot stands at 65 − 131.5, the one before at −131.5.
    struct Case {
        int reached;
        bool won;
        float startX;
        bool jumps;
    };
    // Only the first case is a new win, so it starts one slot back at -131.5 and jumps. With 310
    // reached the marker already stands on level 7's slot at -66.5. After a loss it stays on the
    // slot before.
    for (const Case& c : {Case{306, true, -131.5f, true}, Case{310, true, -66.5f, false}, Case{306, false, -131.5f, false}}) {
        // The win flag is part of the trace because 306 occurs twice: 3061 is the win and 3060 the
        // loss.
        SCOPED_TRACE(c.reached * 10 + c.won);
        Records(c.reached, 305);
        Play(7);
        ActivitySettleWindows* ui = Result(c.won);
        ASSERT_NE(ui, nullptr);
        engine::Transform* marker = ui->curLevelPos.get();
        EXPECT_EQ(ui->userPosJumpAni->enabled(), c.jumps);
        const engine::Vector3 start = marker->localPosition();
        // A jumping marker may already have moved a little in the frame Result lets pass, so its
        // start is given more room than that of a marker standing still.
        EXPECT_NEAR(start.x, c.startX, c.jumps ? 2.f : 0.01f);
        // Waits slightly longer than the jump lasts, so the checks below see the marker at rest.
        Seconds(ui->jumpTime + 0.05);
        EXPECT_FALSE(engine::Tweens::IsTweening(marker));
        if (c.jumps) {
            ASSERT_FALSE(ui->userJumpPath->pointPath.empty());
            // The end is compared with the path's last point in world space; the local check below
            // then ties that point to level 7's slot.
            EXPECT_LT(engine::Vector3::Distance(marker->position(), ui->userJumpPath->pointPath.back()), 0.01f);
            EXPECT_NEAR(marker->localPosition().x, -66.5f, 5.f) << "at the level's slot";
        } else {
            EXPECT_EQ(marker->localPosition().x, start.x);
        }
        Leave();
    }
}

// Uses the same first win of level 7 that jumps in the test above, so the missing path is the only
// difference.
TEST_F(ActivityLevelTest, AJumpWithoutAComputedPathLeavesTheMarkerWhereItStarts) {
    Records(306, 305);
    Play(7);
    // The window is opened ahead of the result so that its path can be cut down before the win
    // uses it.
    UPanelManager::Instance()->OpenPanel(ActivitySettleWindows::C_NAME);
    auto* ui = UPanelBase<ActivitySettleWindows>::Instance();
    ASSERT_NE(ui, nullptr);
    ui->userJumpPath->pathPointList.resize(2);  // too few points: no path is computed
    // The result must reuse the window opened above; a new one would bring its full set of path
    // points and the case would test nothing.
    ASSERT_EQ(Result(true), ui);
    EXPECT_TRUE(ui->userJumpPath->pointPath.empty());
    const engine::Vector3 start = ui->curLevelPos->localPosition();
    Seconds(ui->jumpTime + 0.05);
    EXPECT_EQ(ui->curLevelPos->localPosition().x, start.x);
    EXPECT_FALSE(h.log.Contains("no points"));
}

// Level 8 is lost with 307 reached, so it lies just past the record, and the stage's progress is
// at stake. Closing the result raises the warning, and closing the warning drops the record to the
// checkpoint, 305.
TEST_F(ActivityLevelTest, LeavingALostLevelAheadOfTheRecordGoesBackToTheStagesStart) {
    // Closed by their buttons and by the back key alike.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey);
        Records(307, 305);
        Play(8);
        ASSERT_NE(Result(false), nullptr);
        if (backKey) engine::testkit::Back();
        else Press("ActivitySettleWindows/Window/CloseBtn");
        Seconds(0.35);  // the warning's open clip
        EXPECT_EQ(Panel(ActivitySettleWindows::C_NAME), nullptr);
        auto* tip = UPanelBase<ACExitTipWindows>::Instance();
        ASSERT_NE(Panel(ACExitTipWindows::C_NAME), nullptr);
        // Coming from a lost level the warning offers the retry; coming from the pause window it
        // offers the exit button instead.
        EXPECT_TRUE(tip->tryBtn->activeSelf());
        EXPECT_FALSE(tip->exitBtn->activeSelf());
        // The 6 is the level the player falls back to: the one after checkpoint 305.
        EXPECT_EQ(tip->showTipText->text, LocalizationManager::Instance().GetLocalizationText("ACExitTip", 6));
        EXPECT_EQ(Reached(), 307) << "nothing changes before the warning closes";
        if (backKey) engine::testkit::Back();
        else Press("ACExitTipWindows/Window/CloseBtn");
        Seconds(0.35);
        EXPECT_EQ(Reached(), 305);
        // The index counts from 0, so record 305 has index 4. Adding 1 gives its level number, and
        // 1 more the level to play next.
        EXPECT_EQ(ACChapterDataManager::GetPassLevelIndex(kBirth, false) + 2, 6) << "level 6 is the next to play";
        EXPECT_EQ(Checkpoint(), 305);
        EXPECT_EQ(Panel(ACExitTipWindows::C_NAME), nullptr);
        EXPECT_TRUE(ActivityMapAskedFor());
        Leave();
    }
}

// Level 7 lies below the record of 310, so losing it costs no progress and the warning is skipped.
TEST_F(ActivityLevelTest, LeavingALevelPassedBeforeGoesStraightToTheMap) {
    Records(310, 310);
    Play(7);
    ASSERT_NE(Result(false), nullptr);
    Press("ActivitySettleWindows/Window/CloseBtn");
    h.Frame();
    EXPECT_EQ(Panel(ACExitTipWindows::C_NAME), nullptr);
    EXPECT_EQ(Reached(), 310);
    EXPECT_TRUE(ActivityMapAskedFor());
}

// The record is set above the checkpoint on purpose: a fallback to 305 would show if closing the
// warning caused one without a level.
TEST_F(ActivityLevelTest, AWarningWithoutALevelLeavesTheRecordAlone) {
    Records(307, 305);
    ACExitTipWindows::Show(nullptr, nullptr, false);
    Seconds(0.35);
    Press("ACExitTipWindows/Window/CloseBtn");
    Seconds(0.35);
    EXPECT_EQ(Reached(), 307);
    EXPECT_EQ(Panel(ACExitTipWindows::C_NAME), nullptr);
}

TEST_F(ActivityLevelTest, ARetryIsFreeOnAStagesFirstLevelAndOtherwiseCostsTwentyDiamonds) {
    struct Case {
        bool fromWarning;
        int number, diamonds, wantDiamonds;
        bool reloads;
    };
    // Level 6 opens a stage, so it restarts with 0 diamonds. On level 7, 25 leaves 5, exactly 20
    // is enough and leaves 0, and 19 is refused with nothing taken. The last two cases repeat the
    // price from the warning window.
    for (const Case& c : {Case{false, 6, 0, 0, true}, Case{false, 7, 25, 5, true}, Case{false, 7, 19, 19, false},
                          Case{true, 7, 20, 0, true}, Case{true, 7, 19, 19, false}}) {
        SCOPED_TRACE(std::to_string(c.fromWarning) + " level " + std::to_string(c.number) + " with " +
                     std::to_string(c.diamonds));
        // The record is set one level below the one played, so the loss is ahead of the record and
        // closing the result does raise the warning.
        Records(300 + c.number - 1, 305);
        DataManager::setCount(kDiamonds, c.diamonds);
        Play(c.number);
        ASSERT_NE(Result(false), nullptr);
        std::string window = ActivitySettleWindows::C_NAME;
        if (c.fromWarning) {
            Press(window + "/Window/CloseBtn");
            Seconds(0.35);
            window = ACExitTipWindows::C_NAME;
            ASSERT_NE(Panel(window), nullptr);
        }
        // Counted just before the tap, so that entries sent while opening the level or the windows
        // are left out of the comparison.
        const size_t logs = USDKUtils::ULogSender::sentPageLogs().size();
        Press(window + "/Window/TryBtn");
        EXPECT_EQ(DataManager::getCount(kDiamonds), c.wantDiamonds);
        // Fatal on a mismatch, because the block below reads the last entry and must not pick up
        // an older one.
        ASSERT_EQ(USDKUtils::ULogSender::sentPageLogs().size(), logs + (c.reloads ? 1 : 0));
        if (c.reloads) {
            const auto& log = USDKUtils::ULogSender::sentPageLogs().back();
            EXPECT_FALSE(log.isPage);
            EXPECT_EQ(log.from, c.fromWarning ? "活动退出提示界面" : "活动输界面");
            EXPECT_EQ(log.to, "游戏界面");
            EXPECT_EQ(log.mark, "再来一次按钮");
        }
        EXPECT_EQ(Panel("LoadingUI") != nullptr, c.reloads);
        EXPECT_EQ(Panel("ShopUI") != nullptr, !c.reloads) << "the diamond offer (a paying player's shop)";
        h.Frame();
        // A refused retry leaves its window open, so the player can still choose after the shop.
        EXPECT_EQ(Panel(window) != nullptr, !c.reloads);
        if (c.reloads) {
            // The reload builds the level anew, so the wait asks for the live one on each check
            // instead of using the pointer Play stored.
            ASSERT_TRUE(h.Until([] { return GameUI::Live() && GameUI::Live()->isRun; }, 64 * 10));
            EXPECT_EQ(GameUI::Live()->levelMgr->UData(), Row(c.number)) << "the same level again";
        } else {
            EXPECT_EQ(GameUI::Live(), level);
        }
        // A retry, even from the warning, keeps the record: level 7 still shows 306 and not the
        // checkpoint 305.
        EXPECT_EQ(Reached(), 300 + c.number - 1);
        // TearDown does not hide the shop, so it is closed here before the next case looks for it.
        if (Panel("ShopUI")) UPanelManager::Instance()->HidePanel("ShopUI", true);
        Leave();
    }
}

// Here the level is paused, not lost. Closing the warning resumes it with the record kept at 307,
// while its exit button gives up the stage's progress and falls back to 305.
TEST_F(ActivityLevelTest, TheWarningFromThePauseWindowResumesTheLevelOrLeavesIt) {
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave);
        Records(307, 305);
        Play(8);
        level->OnPauseClick();
        UPanelBase<PauseUI>::Instance()->OnExitClick();
        Seconds(0.35);
        auto* tip = UPanelBase<ACExitTipWindows>::Instance();
        ASSERT_NE(Panel(ACExitTipWindows::C_NAME), nullptr);
        EXPECT_TRUE(tip->exitBtn->activeSelf());
        EXPECT_FALSE(tip->tryBtn->activeSelf());
        // Icons count from 0 within the stage: (8 - 1) % 5 = 2.
        EXPECT_TRUE(tip->backLevelPos->IsChildOf(tip->progressUIList[2].progressIcon->transform()))
            << "level 8 is the third of its stage";
        if (leave) {
            Press("ACExitTipWindows/Window/ExitBtn");
            h.Frame();
            EXPECT_EQ(Reached(), 305);
            EXPECT_EQ(GameUI::Live(), nullptr);
            EXPECT_TRUE(ActivityMapAskedFor());
        } else {
            Press("ACExitTipWindows/Window/CloseBtn");
            // Checked right after the tap with no frame between, while the closing clip has yet to
            // play; the wait below lets it finish.
            EXPECT_NE(Panel(ACExitTipWindows::C_NAME), nullptr) << "hidden after its close clip";
            Seconds(0.35);
            EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Running);
            EXPECT_EQ(Reached(), 307);
            EXPECT_EQ(GameUI::Live(), level);
        }
        EXPECT_EQ(Panel(ACExitTipWindows::C_NAME), nullptr);
        Leave();
    }
}

TEST_F(ActivityLevelTest, ThePreLevelWindowShowsTheLevelAndStartsItWithoutEnergy) {
    MenuUI::Show();
    h.Frame();
    ChapterDataManager::Instance().SetChapter(kBirth);
    // The activity map is opened first so that the last check can show that starting a level
    // removes it.
    UPanelManager::Instance()->OpenPanel(ActivityLevelWindows::kBirthActivityPanel);
    ASSERT_NE(Panel(ActivityLevelWindows::kBirthActivityPanel), nullptr);
    PlayerDataManager::SetGamePower(0);
    // Counters 150 and 151 hold the stock of the first two boosters. One is owned and the other is
    // not, so both kinds of slot are seen in one window.
    DataManager::setCount(150, 1);
    DataManager::setCount(151, 0);
    UDataLevel* row = Row(15);  // recommends the first booster
    row->npcLib.clear();
    ActivityLevelWindows::Show(row, 15);
    auto* ui = UPanelBase<ActivityLevelWindows>::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->levelNameText->text, LocalizationManager::Instance().GetLocalizationText("levelName", 15));
    EXPECT_EQ(ui->levelWinConditionCount->text, "110");
    EXPECT_TRUE(ui->levelProUIList[0].proFirstChoose->activeSelf());
    EXPECT_FALSE(ui->levelProUIList[1].proFirstChoose->activeSelf());
    EXPECT_EQ(ui->levelProUIList[1].proText->text, "0");
    // Added while the window is open: the text has to change without the window being shown again.
    DataManager::addCount(151, 2);
    EXPECT_EQ(ui->levelProUIList[1].proText->text, "2") << "counts follow the counters";

    const std::string slot = "ActivityLevelWindows/Window/Boosters/Pro0";
    // A tap toggles the choice, and the count is hidden while the booster is chosen. The odd
    // number of taps leaves it chosen for the start below.
    for (bool chosen : {true, false, true}) {
        ASSERT_TRUE(Tap(slot));
        EXPECT_EQ(LevelInfoManager::Instance().SkillDtaIsOwn(2000), chosen);
        EXPECT_EQ(ui->levelProUIList[0].proChoosed->activeSelf(), chosen);
        EXPECT_EQ(ui->levelProUIList[0].proText->gameObject()->activeSelf(), !chosen);
    }
    Press("ActivityLevelWindows/Window/StartBtn");
    EXPECT_EQ(ACChapterDataManager::GetLastInAcChapterID(0), 1) << "the chapter map's chapter";
    EXPECT_EQ(DataManager::getCount(150), 0) << "the chosen booster is spent";
    // The second booster was never chosen, so the 2 added above remain.
    EXPECT_EQ(DataManager::getCount(151), 2);
    ASSERT_TRUE(h.Until([] { return GameUI::Live() != nullptr; }, 64 * 10));
    EXPECT_EQ(GameUI::Live()->levelMgr->UData(), row);
    EXPECT_EQ(LevelInfoManager::Instance().SpecialRate(), 1.0f);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 0) << "no energy is asked or taken";
    EXPECT_EQ(Panel(ActivityLevelWindows::C_NAME), nullptr);
    EXPECT_EQ(UPanelManager::Instance()->GetPanel(ActivityLevelWindows::kBirthActivityPanel), nullptr)
        << "the activity map goes; the way back builds it again";
}

// Each activity level recommends one of the three boosters its window offers.
TEST_F(ActivityLevelTest, EveryLevelsWindowMarksOneRecommendedBooster) {
    MenuUI::Show();
    h.Frame();
    ChapterDataManager::Instance().SetChapter(kBirth);
    for (int number = 1; number <= 20; ++number) {
        SCOPED_TRACE("activity level " + std::to_string(number));
        ActivityLevelWindows::Show(Row(number), number);
        auto* ui = UPanelBase<ActivityLevelWindows>::Instance();
        ASSERT_NE(ui, nullptr);
        int marked = 0;
        // Each flag adds 0 or 1, so the sum is the number of marked slots; both none and two would
        // fail.
        for (const auto& slot : ui->levelProUIList) marked += slot.proFirstChoose->activeSelf();
        EXPECT_EQ(marked, 1);
        // The window is closed and a frame passes before the next level is shown, so the marks are
        // not read from a window still open for the level before.
        UPanelManager::Instance()->HidePanel(ActivityLevelWindows::C_NAME, true);
        h.Frame();
    }
}

// The third slot is counted under 152 and chosen as skill 2002. With none in stock the tap is
// still taken, but it leads to the offer: the skill stays unchosen, the count stays visible and
// the pre-level window stays open.
TEST_F(ActivityLevelTest, ABoosterThePlayerHasNoneOfOpensAnOfferAndStaysUnchosen) {
    DataManager::setCount(152, 0);
    ActivityLevelWindows::Show(Row(7), 7);
    auto* ui = UPanelBase<ActivityLevelWindows>::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(Tap("ActivityLevelWindows/Window/Boosters/Pro2"));
    h.Frame();
    EXPECT_NE(Panel("TimeGiftWindows"), nullptr) << "a paying player's pack offer";
    EXPECT_FALSE(LevelInfoManager::Instance().SkillDtaIsOwn(2002));
    EXPECT_FALSE(ui->levelProUIList[2].proChoosed->activeSelf());
    EXPECT_TRUE(ui->levelProUIList[2].proText->gameObject()->activeSelf());
    EXPECT_NE(Panel(ActivityLevelWindows::C_NAME), nullptr);
}

}  // namespace
