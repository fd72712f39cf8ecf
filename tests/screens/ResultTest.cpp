// The result screen, the pause window and the fail banner over a running level of the game's
// content (its customers kept away), with the figures of the level set by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataManagerGuide.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefManager.h"
#include "data/UserDynDiManager.h"
#include "data/UserJudgeManager.h"
#include "economy/PowerTimeManager.h"
#include "engine/core/Time.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "framework/LocalizationManager.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/LevelNPCMgr.h"
#include "data/ACChapterDataManager.h"
#include "economy/BuyUI.h"
#include "economy/GiftPushManager.h"
#include "economy/ServerSupUI.h"
#include "economy/TimeGiftWindows.h"
#include "economy/PowerTipsUI.h"
#include "economy/UseItemUI.h"
#include "framework/UPlayerUtils.h"
#include "data/PlayerPrefKey.h"
#include "sdk/SDKSupport.h"
#include "sdk/USDKLinker.h"
#include "sdk/pay/UTestPayConfirm.h"
#include "sdk/pay/UPaymentConfigManager.h"
#include "screens/ACExitTipWindows.h"
#include "screens/FailUI.h"
#include "screens/GPCommentUI.h"
#include "screens/MenuUI.h"
#include "screens/PauseUI.h"
#include "screens/WinUI.h"
#include "sdk/KVXSDK.h"
#include "sdk/ULogSender.h"
#include "tests/ads/FakeAdvertWrapper.h"
#include "tests/sdk/PayTestSupport.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kPopupRoot;

class ResultTest : public screenkit::LevelScreensFixture {
protected:
    // Set by Play and good until that level is hidden or left. A test that destroys it must call
    // Play again before using it.
    GameUI* level = nullptr;
    // Records each advert asked for in shown and lets a test answer it later, so no video ever
    // plays by itself.
    FakeAdvertWrapper* ads = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        ads = InstallAdverts();
    }
    void TearDown() override {
        // Some tests have already left the level. One still open is destroyed first, and the frame
        // lets that finish while the fixture's other objects are still there.
        if (GameUI::Live()) {
            UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
            h.Frame();
        }
        LevelScreensFixture::TearDown();
    }
    // Opens the level and steps past its start countdown; no customer comes.
    void Play(int number) {
        UDataLevel* row = Level(number);
        // The level's row is changed in place before the level opens, so the level starts without
        // customers or a guide step to alter the figures a test sets.
        row->npcLib.clear();
        row->guideStep = 0;
        // The current level is held in two managers, and both must name the same one before the
        // level is shown.
        ChapterDataManager::Instance().SetChapter(row->chapter);
        ChapterDataManager::Instance().SetCurLevelID(number);
        LevelInfoManager::Instance().curLevelId = number;
        GameUI::Show();
        level = GameUI::Live();
        ASSERT_NE(level, nullptr);
        // The wait is bounded, so a level that never starts fails the test instead of hanging it.
        ASSERT_TRUE(h.Until([&] { return level->isRun; }, 64 * 10));
    }
    // Ends the level with chosen figures. The coins and the combo part are set before Show,
    // because the screen pays and counts from them. The gold is the whole sum with the combo part
    // inside: 120 with a combo of 20 leaves a base of 100. The result may be null, which tests can
    // check.
    WinUI* Result(int gold, float combo, int finish, bool won) {
        level->npcMgr->goldNum = gold;
        level->npcMgr->DoubleGoldNum(combo);
        WinUI::Show(level->levelMgr.get(), finish, won, level->npcMgr.get());
        return UPanelBase<WinUI>::Instance();
    }
    static GameStateType State() { return GameStateManger::Instance().GetGameState(); }
};

TEST_F(ResultTest, AWinAddsAStarRefundsTheEnergyAndPaysCoinsAndDiamonds) {
    Stars(4, 2);
    Passed(1, 4);
    // Play opens the level directly and takes no energy, so the refund shows plainly as 4 becoming
    // 5.
    PlayerDataManager::SetGamePower(4);
    const int coins = ChapterDataManager::Instance().GetChapterMoney();
    // The log list is shared and may hold entries from before, so the test compares sizes and
    // reads the last entry.
    const size_t logs = USDKUtils::ULogSender::sentGameOverLogs().size();
    Play(4);
    // Emptied after the level has opened, so that the first entry is the one the result screen
    // asks for.
    ads->shown.clear();
    WinUI* ui = Result(120, 20, 120, true);
    ASSERT_NE(ui, nullptr);
    // The level had two stars and a win adds one.
    EXPECT_EQ(ui->StarWon(), 3);
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(Level(4)), 3);
    EXPECT_EQ(LevelDataSup::GetPassLevelCnt(Level(4)), 1);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 5);
    EXPECT_EQ(ui->powerTxt->text, "1");
    // The chapter receives the whole 120, combo part included, although the screen first shows the
    // base of 100.
    EXPECT_EQ(ChapterDataManager::Instance().GetChapterMoney(), coins + 120);
    // The number of diamonds is drawn from 3 to 5, so the checks below compare with what the
    // screen reports instead of a fixed figure.
    EXPECT_GE(ui->DiamondsWon(), 3);
    EXPECT_LE(ui->DiamondsWon(), 5);
    EXPECT_EQ(DataManager::getCount(1), ui->DiamondsWon());
    EXPECT_EQ(ui->diamondNumTxt->text, std::to_string(ui->DiamondsWon()));
    EXPECT_EQ(ui->awardGoldTxt->text, "100") << "the base: coins less the combo part";
    EXPECT_TRUE(ui->winTitleObj->activeSelf());
    EXPECT_FALSE(ui->failTitleObj->activeSelf());
    EXPECT_FALSE(ui->failTargetObj->activeSelf());
    ASSERT_FALSE(ads->shown.empty());
    EXPECT_EQ(ads->shown[0].position, 4 + 2) << "the interstitial of the level";
    ASSERT_EQ(USDKUtils::ULogSender::sentGameOverLogs().size(), logs + 1);
    EXPECT_TRUE(USDKUtils::ULogSender::sentGameOverLogs().back().isWin);
    EXPECT_EQ(USDKUtils::ULogSender::sentGameOverLogs().back().score, 3);
    EXPECT_TRUE(PlayerDataManager::isGameWin);
    // Counts the star objects that really show, since StarWon could be right while the picture is
    // not.
    int shown = 0;
    for (int i = 0; i < ui->starParent->childCount(); ++i) shown += ui->starParent->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
}

TEST_F(ResultTest, WinningAThreeStarLevelAgainPaysAgainAndRemovesItsSpecialEntry) {
    Stars(4, 3);
    // The chapter is already passed up to 12, so a win on level 4 must not pull its progress back
    // to 4.
    Passed(1, 12);
    // Entries are parted by '|' and begin with the level number. The win takes out the entry of
    // level 4 and must leave that of level 6 as it is.
    PlayerPrefManager::Instance().SavePlayerprefStringVal("SpecialLevelList1", "4;1|6;0");
    Play(4);
    WinUI* ui = Result(80, 0, 80, true);
    // Three is the ceiling: the star a win adds does not make four.
    EXPECT_EQ(ui->StarWon(), 3);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 5) << "never above five";
    EXPECT_EQ(ChapterDataManager::GetChapterLevel(1), 12) << "progress only grows";
    EXPECT_EQ(PlayerPrefManager::Instance().GetPlayerprefStringVal("SpecialLevelList1", ""), "6;0");
}

TEST_F(ResultTest, TheCountUpRisesByAStepEveryTenthOfASecondAndEndsOnTheTotal) {
    struct Case {
        int total;
        float combo;
        std::vector<std::string> shown;  // after the 3.5 s wait, then every 0.1 s
    };
    // The count starts from the total less the combo part, which is 0 in the first three rows. The
    // last step is cut to land on the total: 70, then 90, then 100 instead of 110.
    const Case cases[] = {
        {250, 250, {"50", "100", "150", "200", "250"}},
        {90, 90, {"30", "60", "90"}},
        {2, 2, {"1", "2"}},
        {100, 30, {"90", "100"}},  // from the base 70, by 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Play(4);
        WinUI* ui = Result(c.total, c.combo, c.total, true);
        EXPECT_FALSE(ui->doubleGoldNumObj->activeSelf());
        Seconds(3.5);
        EXPECT_TRUE(ui->doubleGoldNumObj->activeSelf());
        EXPECT_EQ(ui->doubleNumTxt->text, std::to_string(int(c.combo)));
        // The first step is already on screen when the wait ends, so it opens the list.
        std::vector<std::string> seen{ui->awardGoldTxt->text};
        // Runs two steps longer than the list needs, so a count that went past the total would be
        // caught. A text that did not change is not added again.
        for (size_t i = 1; i < c.shown.size() + 2; ++i) {
            Seconds(0.1);
            if (seen.back() != ui->awardGoldTxt->text) seen.push_back(ui->awardGoldTxt->text);
        }
        EXPECT_EQ(seen, c.shown);
        // The result and the level are both destroyed, so the next row's count starts from a new
        // screen.
        UPanelManager::Instance()->HidePanel(WinUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
    EXPECT_EQ(WinUI::CountStep(2), 1);
    EXPECT_EQ(WinUI::CountStep(250), 50);
}

TEST_F(ResultTest, ALossShowsHowFarTheTargetWasReached) {
    // In the first row a finish of 10 against 40 fills a quarter. In the second the three stars
    // lower 125 to 100, so 50 fills half. The text may show more than the target, as 60/40 does,
    // but the bar stops at 1.
    struct Case {
        const char* target;
        int stars, finish;
        const char* text;
        float fill;
    };
    const Case cases[] = {
        {"1_40;1_40;1_40", 0, 10, "10/40", 0.25f},
        {"1_125;1_125;1_125", 3, 50, "50/100", 0.5f},  // a three-star coin level asks for 80 %
        {"1_40;1_40;1_40", 0, 60, "60/40", 1.0f},      // beyond the target: the bar stays full
        {"3_0;3_0;3_0", 0, 0, "0/0", 1.0f},            // no target: full, no division
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Changed before Play, so the level opens with this row's target.
        Level(4)->levelTarget = c.target;
        Stars(4, c.stars);
        // Read before the level opens; the loss must leave exactly this amount, where a win would
        // add one.
        const int energy = PlayerDataManager::GetGamePower();
        const size_t logs = USDKUtils::ULogSender::sentGameOverLogs().size();
        Play(4);
        ads->shown.clear();
        WinUI* ui = Result(30, 0, c.finish, false);
        EXPECT_TRUE(ui->failTitleObj->activeSelf());
        EXPECT_TRUE(ui->failTargetObj->activeSelf());
        EXPECT_EQ(ui->failTargetTxt->text, c.text);
        EXPECT_FLOAT_EQ(ui->failSldImg->fillAmount, c.fill);
        EXPECT_EQ(PlayerDataManager::GetGamePower(), energy) << "a loss refunds nothing";
        EXPECT_EQ(LevelDataSup::GetPassLevelStar(Level(4)), c.stars);
        EXPECT_TRUE(ads->shown.empty()) << "no interstitial";
        // A loss is logged once as well, told apart from a win by isWin.
        ASSERT_EQ(USDKUtils::ULogSender::sentGameOverLogs().size(), logs + 1);
        EXPECT_FALSE(USDKUtils::ULogSender::sentGameOverLogs().back().isWin);
        UPanelManager::Instance()->HidePanel(WinUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
    // Both ends of the bar are held: a target of 0 counts as full before any division, and a
    // negative finish gives 0 instead of a negative fill.
    EXPECT_EQ(WinUI::FailFill(5, 0), 1.f);
    EXPECT_EQ(WinUI::FailFill(-3, 10), 0.f);
}

TEST_F(ResultTest, LevelFiveOpensTheRatingPromptOnceInTheWholeGame) {
    std::vector<bool> opened;
    // The same level is won twice with nothing reset between, so the second win meets the mark
    // that the first one stored.
    for (int win = 0; win < 2; ++win) {
        Play(5);
        Result(50, 0, 50, true);
        opened.push_back(Panel(GPCommentUI::c_name) != nullptr);
        // Closed by hand, or the prompt of the first win would still be open and be counted for
        // the second.
        if (GPCommentUI* prompt = GPCommentUI::Instance.get()) prompt->OnClose();
        UPanelManager::Instance()->HidePanel(WinUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
    EXPECT_TRUE(PlayerPrefManager::Instance().CheckPlayerprefVal(WinUI::IsOpenFiveStarUI));
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

TEST_F(ResultTest, ARetryWithTooLittleEnergyKeepsTheResultOpen) {
    Play(4);
    Result(10, 0, 10, false);
    // Emptied after the result is shown, so the retry is the first step to find too little. The
    // energy must then stay at 0 and not go below.
    PlayerDataManager::SetGamePower(0);
    engine::testkit::Tap(std::string(kPopupRoot) + "WinUI/Window/RetryBtn");
    h.Frame();
    EXPECT_NE(Panel(WinUI::C_NAME), nullptr);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 0);
}

TEST_F(ResultTest, ARetryTakesTheEnergyClearsTheBoostersAndLeavesTheLevel) {
    Play(4);
    // Added while the level runs, to prove that the retry empties the list rather than finding it
    // empty.
    LevelInfoManager::Instance().AddGameSkill(2000);
    Result(10, 0, 10, false);
    engine::testkit::Tap(std::string(kPopupRoot) + "WinUI/Window/RetryBtn");
    h.Frame();
    // The player starts with five, so the retry takes one. Spending from a full store must also
    // set startTime, which the next check reads.
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 4);
    EXPECT_EQ(PowerTimeManager::instance->startTime > 0, true);
    EXPECT_TRUE(LevelInfoManager::Instance().AllSkillData().empty());
    EXPECT_EQ(Panel(WinUI::C_NAME), nullptr);
    // The retry does not play on in the old level: that one is gone along with the result.
    EXPECT_EQ(GameUI::Live(), nullptr);
}

TEST_F(ResultTest, TheWayBackWaitsForTheForcedVideoAndIgnoresPressesMeanwhile) {
    UserJudgeManager::Instance().InitUser(false, 1, 40);  // a low score: the forced video may come
    Play(4);
    WinUI* ui = Result(10, 0, 10, false);
    // the video comes on one press in two: a seed whose first draw brings it
    std::int64_t seed = 1;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 100) < 50) break;
    }
    // The search has used up the first draw, so the generator is seeded again and the press below
    // gets that same draw. Another draw placed between the two would break the test.
    engine::Random::InitState(seed);
    ads->shown.clear();
    ui->OnBgClick();
    ASSERT_FALSE(ads->shown.empty());
    // This position marks the forced video, as distinct from the interstitial, whose position
    // follows from the level number.
    ASSERT_EQ(ads->shown.back().position, -12);
    const size_t asked = ads->shown.size();
    // Neither press may ask for a second video, and the retry may not take energy: the first press
    // has already decided where the player goes.
    ui->OnBgClick();
    ui->TryAgainClick();
    EXPECT_EQ(ads->shown.size(), asked);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 5) << "no retry while the video plays";
    // Answers the last advert asked for, with a skip instead of a full view.
    ads->Answer(asked - 1, AdPlayResultCode::跳过);
    h.Frame();
    EXPECT_EQ(Panel(WinUI::C_NAME), nullptr) << "the way back runs after a failed video too";
}

TEST_F(ResultTest, PauseFreezesTheLevelAndContinueResumesAtOnceWithTheBoostersLater) {
    Passed(1, 20);
    // Item 150 is the stock behind booster 2000 and item 151 the stock behind 2001. With one and
    // none owned, the first can be chosen and any spending shows as 1 becoming 0.
    DataManager::setCount(150, 1);
    DataManager::setCount(151, 0);
    Play(12);
    level->OnPauseClick();
    PauseUI* pause = UPanelBase<PauseUI>::Instance();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(State(), GameStateType::Pause);
    EXPECT_EQ(pause->levelName->text, LocalizationManager::Instance().GetLocalizationText("psuselevel", "12-1"));
    // Choosing marks the booster for the pause only. Nothing is spent yet, which the count of 150
    // after the continue shows.
    pause->OnItemClick(pause->itemParent->GetChild(0)->gameObject());  // 2000, owned once
    EXPECT_TRUE(LevelInfoManager::Instance().CheckPauseSkill(2000));
    const float before = level->npcMgr->levelRunTime;
    Seconds(1);
    EXPECT_EQ(level->npcMgr->levelRunTime, before) << "paused";

    engine::testkit::Back();  // continue
    EXPECT_NE(State(), GameStateType::Pause) << "play resumes at once";
    EXPECT_EQ(DataManager::getCount(150), 1);
    // Just past the 0.3 s delay: by now the item is spent and the booster has moved from the
    // pause's list to the level's own.
    Seconds(0.35);
    EXPECT_EQ(DataManager::getCount(150), 0) << "spent 0.3 s later";
    EXPECT_TRUE(LevelInfoManager::Instance().SkillDtaIsOwn(2000));
    EXPECT_FALSE(LevelInfoManager::Instance().CheckPauseSkill(2000));
    EXPECT_EQ(Panel(PauseUI::C_NAME), nullptr);
    // Sampled again after the resume, so time that passed during the delay is not counted. The
    // check asks for 0.9 of the second and leaves room for frame rounding.
    const float resumed = level->npcMgr->levelRunTime;
    Seconds(1);
    EXPECT_GT(level->npcMgr->levelRunTime, resumed + 0.9f) << "the clock runs after continue";
}

// The difficulty line is filled on every opening but shown only where the developer aids show:
// never on the desktop platform alone.
TEST_F(ResultTest, ThePauseWindowsDifficultyLineShowsInADeveloperBuildOnly) {
    struct Case {
        const char* setting;
        const char* value;
        bool shown;
    };
    Passed(1, 20);
    Play(12);
    // The first row has no setting at all and stands for a player build; either of the other two
    // settings is enough by itself to show the line.
    for (const Case& c : {Case{nullptr, nullptr, false}, Case{"developer", "true", true}, Case{"channel", "9999999", true}}) {
        SCOPED_TRACE(c.setting ? c.setting : "a player build");
        // Set before the window opens and cleared at the end of the round, so that one row's
        // setting does not decide the next.
        if (c.setting) engine::BuildSettings::Set(c.setting, c.value);
        level->OnPauseClick();
        PauseUI* pause = UPanelBase<PauseUI>::Instance();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->testFixInfo->text, UserDynDiManager::Instance().TestShowFixInfo());
        // Asks for the state in the hierarchy, since hiding a parent hides the line just as well
        // as switching off its own object.
        EXPECT_EQ(pause->testFixInfo->gameObject()->activeInHierarchy(), c.shown);
        pause->OnContinueClick();
        // Continue closes the window after a delay; the next round may open it again only when
        // that is over.
        Seconds(0.4);
        engine::BuildSettings::Clear();
    }
}

TEST_F(ResultTest, PauseBoostersChosenBeforeTheLevelOrNotOwnedStayAsTheyAre) {
    Passed(1, 20);
    // Three are owned, so a refusal of the first booster cannot come from an empty stock.
    DataManager::setCount(150, 3);
    DataManager::setCount(151, 1);
    // Added before the level opens, which makes 2000 a booster chosen beforehand; the pause must
    // not take it a second time.
    LevelInfoManager::Instance().AddGameSkill(2000);
    Play(12);
    level->OnPauseClick();
    PauseUI* pause = UPanelBase<PauseUI>::Instance();
    pause->OnItemClick(pause->itemParent->GetChild(0)->gameObject());
    EXPECT_FALSE(LevelInfoManager::Instance().CheckPauseSkill(2000)) << "chosen before the level";
    pause->OnItemClick(pause->itemParent->GetChild(1)->gameObject());  // 2001, owned once
    ASSERT_TRUE(LevelInfoManager::Instance().CheckPauseSkill(2001));
    // The booster was chosen while one was owned. At the continue it still joins the level, and
    // the count stays at 0 instead of falling to -1.
    DataManager::setCount(151, 0);  // gone before the continue
    pause->OnContinueClick();
    Seconds(0.35);
    EXPECT_TRUE(LevelInfoManager::Instance().SkillDtaIsOwn(2001)) << "joins without taking anything";
    EXPECT_EQ(DataManager::getCount(151), 0);
}

TEST_F(ResultTest, LeavingThePauseDropsItsBoostersUnspent) {
    Passed(1, 20);
    DataManager::setCount(150, 1);
    Play(12);
    level->OnPauseClick();
    PauseUI* pause = UPanelBase<PauseUI>::Instance();
    pause->OnItemClick(pause->itemParent->GetChild(0)->gameObject());
    ASSERT_TRUE(LevelInfoManager::Instance().CheckPauseSkill(2000));
    // Leaving drops the chosen boosters without the delayed spending of a continue, so the item
    // count is still 1.
    pause->OnExitClick();
    h.Frame();
    EXPECT_TRUE(LevelInfoManager::Instance().pauseSkillList.empty());
    EXPECT_FALSE(LevelInfoManager::Instance().SkillDtaIsOwn(2000));
    EXPECT_EQ(DataManager::getCount(150), 1);
    EXPECT_EQ(Panel(PauseUI::C_NAME), nullptr);
}

TEST_F(ResultTest, TheLeaveWarningLeavesWithOneLossLogOrResumesTheLevel) {
    LevelLinks::Scoped links;
    int lossLogs = 0;
    // The real sender is kept and still called below, so the game behaves as usual and the test
    // merely counts.
    auto send = LevelLinks::Get().sendGameOverLog;
    // The links are shared and this replacement refers to the test's own locals, so it must not
    // stay in them after the test; the scoped object above is there for that.
    LevelLinks::Get().sendGameOverLog = [&](bool isWin, int items, float distance, float score, int seconds, int coins) {
        lossLogs += isWin ? 0 : 1;
        send(isWin, items, distance, score, seconds, coins);
    };
    const std::string warning = std::string(screenkit::kPopupRoot) + "PowerTipsUI/Window/";
    Passed(1, 20);
    Play(12);
    level->OnPauseClick();
    UPanelBase<PauseUI>::Instance()->OnExitClick();
    h.Frame();
    ASSERT_NE(Panel(PowerTipsUI::C_NAME), nullptr);
    // Declining the warning has two moments: the level runs again in the same call, while the
    // window itself goes a little later. The checks before and after the 0.35 s look at one each.
    ASSERT_TRUE(engine::testkit::Tap(warning + "CloseBtn"));
    EXPECT_EQ(State(), GameStateType::Running) << "the pause's action runs at once";
    EXPECT_FALSE(level->isInLevelUp);
    EXPECT_NE(Panel(PowerTipsUI::C_NAME), nullptr);
    Seconds(0.35);
    EXPECT_EQ(Panel(PowerTipsUI::C_NAME), nullptr);
    EXPECT_EQ(lossLogs, 0);

    // The same way again, now to the end, which also shows that a declined warning can come back.
    level->OnPauseClick();
    UPanelBase<PauseUI>::Instance()->OnExitClick();
    h.Frame();
    ASSERT_TRUE(engine::testkit::Tap(warning + "ExitBtn"));
    // Leaving takes several frames, so the test waits for the menu, but for a limited number of
    // them.
    ASSERT_TRUE(h.Until([] { return Panel(MenuUI::C_NAME) != nullptr; }, 64 * 10));
    EXPECT_EQ(GameUI::Live(), nullptr);
    // The whole way out counts as one loss, and the declined warning earlier added none.
    EXPECT_EQ(lossLogs, 1);
}

TEST_F(ResultTest, TheFailBannerNamesTheConditionAndClosesOnce) {
    using C = EnumManager::LevelLostCondition;
    struct Case {
        C condition;
        const char* key;
        float lift;
    };
    const Case cases[] = {{C::StickNum, "foodDiffuse", 0}, {C::DiscardNum, "foodStick", 0},
                          {C::NPCAngerNum, "npcanger", 40}, {C::NPCAngerLeaveNum, "npcLeave", 40}};
    Play(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_STREQ(FailUI::TextKey(c.condition), c.key);
        // Counted rather than flagged, so a second call of the close action would show.
        int closed = 0;
        FailUI::Show(c.condition, level->transform(), [&] { ++closed; });
        FailUI* ui = UPanelBase<FailUI>::Instance();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->failDesTxt->text, LocalizationManager::Instance().GetLocalizationText(c.key));
        EXPECT_NEAR(ui->failTran->localPosition().z, -500, 1e-3);
        // The timeline of one banner: at 1.1 s the fill is complete but nothing has closed, at 3.1
        // s it has closed once, and a further second must not close it again.
        Seconds(1.1);
        EXPECT_FLOAT_EQ(ui->selectTran->fillAmount, 1.f);
        EXPECT_EQ(closed, 0);
        Seconds(2);
        EXPECT_EQ(closed, 1) << "closes itself after 3 s";
        Seconds(1);
        EXPECT_EQ(closed, 1);
    }
    int closed = 0;
    FailUI::Show(C::StickNum, level->transform(), [&] { ++closed; });
    engine::testkit::Back();
    EXPECT_EQ(closed, 1);
    // Longer than the banner's own 3 s, so the timed close would have come by now if the back key
    // had left it running.
    Seconds(4);
    EXPECT_EQ(closed, 1) << "the back key closed it; the timed close does nothing more";
}

}  // namespace

namespace {

// The rescue offer over a level timed out after three seconds (level 15, no customers).
class RescueOfferTest : public ResultTest {
protected:
    // Unlike the other paths this is a plain character constant, so it is wrapped in a std::string
    // before a name is appended.
    static constexpr const char* kOffer = "UIScene/Canvas/_PopupRoot/UseItemUI/Window/";
    void SetUp() override {
        ResultTest::SetUp();
        // The value is static and survives from one test to the next; -1 stands for none, while an
        // offered pack gives 0 or more.
        TimeGiftWindows::curShowGift = -1;  // no pack offered yet
        USDKUtils::UPaymentConfigManager::Initialize();
        engine::GameObject::Create("SDKSupport")->AddComponent<SDKSupport>();
        // The 3 gives the level its three seconds, the base of the 3 + 15 checked once an item
        // adds time.
        Level(15)->levelType = "2_3;2_3;2_3";
        Passed(1, 14);
    }
    // Starts level 15 and lets it run out without customers until the offer appears. The caller
    // gets null when it never does. A player who has not paid also gets the first-charge pack
    // pushed over it.
    UseItemUI* TimeOut() {
        Play(15);
        EXPECT_TRUE(h.Until([&] { return Panel(UseItemUI::C_NAME) != nullptr; }, 64 * 10));
        return UPanelBase<UseItemUI>::Instance();
    }
    static std::string Text(const std::string& key) { return LocalizationManager::Instance().GetLocalizationText(key); }
};

TEST_F(RescueOfferTest, AnOwnedItemContinuesTheLevel) {
    // Marks the player as one who has paid, which keeps the first-charge pack from covering the
    // offer.
    PlayerDataManager::SetFirstCharge();
    // Item 108 is the one this offer spends: using it takes the count from 2 to 1.
    DataManager::setCount(108, 2);
    UseItemUI* offer = TimeOut();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->titleTxt->text, Text("stage_name_16001"));
    EXPECT_EQ(offer->itemNumTxt->text, "2");
    EXPECT_TRUE(Shown(std::string(kOffer) + "Item/TimeObj"));
    EXPECT_FALSE(Shown(std::string(kOffer) + "Item/NpcObj"));
    EXPECT_FALSE(Shown(std::string(kOffer) + "FailImg"));
    EXPECT_FALSE(Panel(TimeGiftWindows::kPanelName)) << "a player who paid gets no first-charge pack";
    ASSERT_TRUE(engine::testkit::Tap(std::string(kOffer) + "Item/UseBtn"));
    h.Frame();
    EXPECT_EQ(Panel(UseItemUI::C_NAME), nullptr);
    EXPECT_EQ(DataManager::getCount(108), 1);
    EXPECT_EQ(State(), GameStateType::Running);
    EXPECT_EQ(level->npcMgr->levelTime, 3 + 15) << "fifteen more seconds";
}

// None owned and no video to offer: the item is bought for its diamond price, a diamond
// shortfall first at the desktop store's confirmation box, and used at once.
TEST_F(RescueOfferTest, WithNoneOwnedTheItemIsBoughtForDiamondsAndUsed) {
    PlayerDataManager::SetFirstCharge();
    paytest::PaymentObjects();
    // Brings up the confirmation box instead of completing a purchase at once, so the test can
    // look at the waiting level and then agree.
    USDKLinker::Instance().useTestPayConfirmPC = true;
    // With 60 the price of 50 is covered and 10 remain. With 10 the store first adds 60, and 70
    // less 50 leaves 20.
    for (int diamonds : {60, 10}) {
        SCOPED_TRACE(std::to_string(diamonds) + " diamonds");
        DataManager::setCount(1, diamonds);
        UseItemUI* offer = TimeOut();
        ASSERT_NE(offer, nullptr);
        // Called directly, which takes the offer to its purchase window without an advert having
        // to fail first.
        offer->NotVideoCallBack();  // the item offer's last resort
        h.Frame();
        ASSERT_NE(Panel(BuyUI::C_NAME), nullptr);
        ASSERT_TRUE(engine::testkit::Tap(std::string(kPopupRoot) + "BuyUI/Window/Buttons/BuyBtn"));
        h.Frame();
        if (diamonds < 50) {
            // The level must not resume between the two purchases: until the diamonds arrive there
            // is no item to use.
            EXPECT_EQ(State(), GameStateType::Over) << "the level waits for the store";
            ASSERT_NE(UTestPayConfirm::instance(), nullptr);
            UTestPayConfirm::instance()->Choose(true);
            h.Frame();
        }
        EXPECT_EQ(DataManager::getCount(1), diamonds < 50 ? diamonds + 60 - 50 : diamonds - 50) << "the item's price, 50";
        // None was owned before, so 0 together with a running level means that the one bought was
        // spent at once.
        EXPECT_EQ(DataManager::getCount(108), 0) << "bought and used";
        EXPECT_TRUE(Toasted("BuySuccess"));
        EXPECT_EQ(Panel(UseItemUI::C_NAME), nullptr);
        EXPECT_EQ(State(), GameStateType::Running);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
}

TEST_F(RescueOfferTest, TheFirstTimeOutOfItemsRoutesByThePacksBought) {
    struct Case {
        const char* what;
        bool tastyBought;
        int firstDead;
    };
    // The order of the rows matters. A purchase is never taken back within the loop, so the row
    // without one has to come first.
    for (const Case& c : {Case{"no purchase", false, 0}, Case{"pack 20003 bought", true, 0}, Case{"not the first time", true, 1}}) {
        SCOPED_TRACE(c.what);
        UPlayerUtils::Save(PlayerPrefKey::IsFirstDeadItem, c.firstDead);
        if (c.tastyBought) PlayerDataManager::SetUserBuyCharge(EnumManager::ItemID::美味大礼包);
        TimeGiftWindows::curShowGift = -1;
        UseItemUI* offer = TimeOut();
        ASSERT_NE(offer, nullptr);
        // Set back to none, so the number read after the tap comes from that tap. The pushed pack
        // is closed as well, since it lies over the offer.
        TimeGiftWindows::curShowGift = -1;  // the first-charge pack the offer pushed itself
        UPanelManager::Instance()->HidePanel(TimeGiftWindows::kPanelName, true);
        h.Frame();
        // No item is owned here, so the button leads to a pack instead of spending anything.
        ASSERT_TRUE(engine::testkit::Tap(std::string(kOffer) + "Item/UseBtn"));
        EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::IsFirstDeadItem, 0), 1);
        ASSERT_GE(TimeGiftWindows::curShowGift, 0) << "a pack is offered";
        // curShowGift counts from the first pack's id, which is why it is checked for 0 or more
        // before the sum is formed.
        const int pack = TimeGiftWindows::curShowGift + TimeGiftWindows::kFirstPack;
        // a paying player's item offer (ItemEmptyBounce) draws a food pack; the first routing
        // after pack 20003 was bought offers it again
        if (c.tastyBought && !c.firstDead) EXPECT_EQ(pack, 20003);
        else EXPECT_TRUE(pack >= 20001 && pack <= 20003) << pack;
        EXPECT_NE(Panel(UseItemUI::C_NAME), nullptr) << "the offer waits";
        // Declining opens the result screen, so that has to be removed too before the next row
        // plays the level again.
        offer->OnCancleClick();
        UPanelManager::Instance()->HidePanel(TimeGiftWindows::kPanelName, true);
        UPanelManager::Instance()->HidePanel(WinUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
}

TEST_F(RescueOfferTest, APlayerWhoNeverPaidSeesThePushedPackAndThePackBesideTheItem) {
    // Read before the level runs, since both packs that raise it appear with the offer.
    const int popups = UPlayerUtils::GetInt(PlayerPrefKey::BounceGiftCount, 0);
    UseItemUI* offer = TimeOut();
    ASSERT_NE(offer, nullptr);
    ASSERT_GE(TimeGiftWindows::curShowGift, 0);
    EXPECT_EQ(TimeGiftWindows::curShowGift + TimeGiftWindows::kFirstPack, 20001) << "the first-charge pack, pushed over the offer";
    ASSERT_NE(offer->curPushData, nullptr);
    EXPECT_EQ(offer->curPushData->id, 20002) << "the only pack of the layout's list, which brings the rescue items";
    // The two halves slide into place; the exact comparison holds once the movement has ended.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(offer->giftPushObj->localPosition().x, UseItemUI::kGiftX);
    EXPECT_FLOAT_EQ(offer->itemPushObj->localPosition().x, UseItemUI::kItemX);
    EXPECT_TRUE(Shown(std::string(kOffer) + "Gift/Info0"));
    EXPECT_FALSE(Shown(std::string(kOffer) + "Gift/Info1"));
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::BounceGiftCount, 0), popups + 2) << "the pushed pack and this one";

    // bought, the pack brings two of the item and the level goes on with one of them
    paytest::PaymentObjects();
    // The pushed pack lies over the offer and would be in the way of its buy button.
    UPanelManager::Instance()->HidePanel(TimeGiftWindows::kPanelName, true);
    h.Frame();
    ASSERT_TRUE(engine::testkit::Tap(std::string(kOffer) + "Gift/BuyBtn"));
    h.Frame();
    // None were owned: two come with the pack and the continuing level uses one.
    EXPECT_EQ(DataManager::getCount(108), 1);
    EXPECT_TRUE(GiftPushManager::Instance().IsBuySuccess(EnumManager::ItemID::香辣大礼包));
    EXPECT_EQ(Panel(UseItemUI::C_NAME), nullptr);
    EXPECT_EQ(State(), GameStateType::Running);
}

TEST_F(RescueOfferTest, TheVideoBuildOffersNoPack) {
    // The component exists before the level times out, as the choice of packs is made when the
    // offer opens. This player never paid, so without the flag two packs would appear.
    engine::GameObject::Create("ServerSupUI")->AddComponent<ServerSupUI>()->isVideoVersion = true;
    UseItemUI* offer = TimeOut();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->curPushData, nullptr);
    EXPECT_FALSE(Shown(std::string(kOffer) + "Gift"));
    EXPECT_EQ(TimeGiftWindows::curShowGift, -1);
    EXPECT_TRUE(h.log.Contains("视频版本不弹出计费礼包"));
    offer->ClickGiftBtn();  // nothing chosen: nothing bought
    EXPECT_NE(Panel(UseItemUI::C_NAME), nullptr);
}

TEST_F(RescueOfferTest, ABrokenConditionTitlesTheOfferAndAnUnknownOneIsLogged) {
    using K = EnumManager::eItemType;
    PlayerDataManager::SetFirstCharge();
    // This level has no time-out to wait for; the offer is shown directly with the condition of
    // each row.
    Play(4);
    struct Case {
        const char* lost;
        const char* title;
    };
    // The rows differ in the first number alone, and that number picks the title: 3 and 1 are
    // known, 5 is not.
    for (const Case& c : {Case{"3;3;3", "npcanger"}, Case{"1;3;3", "foodDiffuse"}, Case{"5;3;3", nullptr}}) {
        SCOPED_TRACE(c.lost);
        Level(4)->lostCondition = c.lost;
        // Emptied for each row, so an error logged by one cannot be found by another.
        h.log.Clear();
        UseItemUI::Show(K::ConditionFail, nullptr, nullptr, level->levelMgr.get());
        UseItemUI* offer = UPanelBase<UseItemUI>::Instance();
        EXPECT_TRUE(Shown(std::string(kOffer) + "Item/TryAgainObj"));
        EXPECT_TRUE(Shown(std::string(kOffer) + "FailImg"));
        // An unknown condition leaves the title empty, so no text of the row before may remain.
        EXPECT_EQ(offer->titleTxt->text, c.title ? Text(c.title) : "");
        // Checked both ways: the error must appear for the unknown condition and must be absent
        // for the known ones.
        EXPECT_EQ(h.log.Contains("关卡失败类型错误"), c.title == nullptr);
        offer->OnCancleClick();
        h.Frame();
    }
}

TEST_F(RescueOfferTest, ATimedOutLevelWhoseOfferIsDeclinedShowsTheLoss) {
    TimeOut();
    // the first-charge pack pushed over the offer is closed first
    ASSERT_TRUE(h.Until([&] { return Panel(TimeGiftWindows::kPanelName) != nullptr; }, 4));
    engine::testkit::Tap(std::string(kPopupRoot) + "TimeGiftWindows/Window/CloseBtn");
    // Lets the closing pack disappear before the next tap, which is meant for the offer beneath
    // it.
    Seconds(0.4);
    engine::testkit::Tap(std::string(kPopupRoot) + "UseItemUI/Window/CancelBtn");
    h.Frame();
    WinUI* result = UPanelBase<WinUI>::Instance();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isWin);
    EXPECT_TRUE(result->failTitleObj->activeSelf());
    // The level was never won, and declining the rescue must not store a star.
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(Level(15)), 0);
}

}  // namespace

namespace {

TEST_F(ResultTest, LeavingAnActivityLevelBehindTheRecordWarnsAndOtherwiseLeavesAtOnce) {
    for (bool behind : {true, false}) {
        SCOPED_TRACE(behind);
        // Level 303 is played against a record of 302 or 305. With 302 the player is ahead of it
        // and would lose that lead, so the warning comes; with 305 there is nothing to lose and
        // the level is left at once.
        ACChapterDataManager::SetPassLevel(ChapterDataManager::kFirstActivityChapter, behind ? 302 : 305);
        Play(303);
        level->OnPauseClick();
        UPanelBase<PauseUI>::Instance()->OnExitClick();
        h.Frame();
        EXPECT_EQ(Panel(ACExitTipWindows::C_NAME) != nullptr, behind);
        EXPECT_EQ(GameUI::Live() == nullptr, !behind) << "left at once when not ahead of the record";
        // The second round has already left the level; in the first both the level and the warning
        // are still open and are removed before the record changes.
        if (GameUI::Live()) {
            UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
            UPanelManager::Instance()->HidePanel(ACExitTipWindows::C_NAME, true);
            h.Frame();
        }
    }
}

}  // namespace
