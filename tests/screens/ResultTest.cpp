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
#include "economy/PowerTipsUI.h"
#include "economy/UseItemUI.h"
#include "screens/ACExitTipWindows.h"
#include "screens/FailUI.h"
#include "screens/GPCommentUI.h"
#include "screens/MenuUI.h"
#include "screens/PauseUI.h"
#include "screens/WinUI.h"
#include "sdk/KVXSDK.h"
#include "sdk/ULogSender.h"
#include "tests/ads/FakeAdvertWrapper.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kPopupRoot;

class ResultTest : public screenkit::LevelScreensFixture {
protected:
    GameUI* level = nullptr;
    FakeAdvertWrapper* ads = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        ads = InstallAdverts();
    }
    void TearDown() override {
        if (GameUI::Live()) {
            UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
            h.Frame();
        }
        LevelScreensFixture::TearDown();
    }
    // Opens the level and steps past its start countdown; no customer comes.
    void Play(int number) {
        UDataLevel* row = Level(number);
        row->npcLib.clear();
        row->guideStep = 0;
        ChapterDataManager::Instance().SetChapter(row->chapter);
        ChapterDataManager::Instance().SetCurLevelID(number);
        LevelInfoManager::Instance().curLevelId = number;
        GameUI::Show();
        level = GameUI::Live();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(h.Until([&] { return level->isRun; }, 64 * 10));
    }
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
    PlayerDataManager::SetGamePower(4);
    const int coins = ChapterDataManager::Instance().GetChapterMoney();
    const size_t logs = USDKUtils::ULogSender::sentGameOverLogs().size();
    Play(4);
    ads->shown.clear();
    WinUI* ui = Result(120, 20, 120, true);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->StarWon(), 3);
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(Level(4)), 3);
    EXPECT_EQ(LevelDataSup::GetPassLevelCnt(Level(4)), 1);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 5);
    EXPECT_EQ(ui->powerTxt->text, "1");
    EXPECT_EQ(ChapterDataManager::Instance().GetChapterMoney(), coins + 120);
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
    int shown = 0;
    for (int i = 0; i < ui->starParent->childCount(); ++i) shown += ui->starParent->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
}

TEST_F(ResultTest, WinningAThreeStarLevelAgainPaysAgainAndRemovesItsSpecialEntry) {
    Stars(4, 3);
    Passed(1, 12);
    PlayerPrefManager::Instance().SavePlayerprefStringVal("SpecialLevelList1", "4;1|6;0");
    Play(4);
    WinUI* ui = Result(80, 0, 80, true);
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
        std::vector<std::string> seen{ui->awardGoldTxt->text};
        for (size_t i = 1; i < c.shown.size() + 2; ++i) {
            Seconds(0.1);
            if (seen.back() != ui->awardGoldTxt->text) seen.push_back(ui->awardGoldTxt->text);
        }
        EXPECT_EQ(seen, c.shown);
        UPanelManager::Instance()->HidePanel(WinUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
    EXPECT_EQ(WinUI::CountStep(2), 1);
    EXPECT_EQ(WinUI::CountStep(250), 50);
}

TEST_F(ResultTest, ALossShowsHowFarTheTargetWasReached) {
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
        Level(4)->levelTarget = c.target;
        Stars(4, c.stars);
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
        ASSERT_EQ(USDKUtils::ULogSender::sentGameOverLogs().size(), logs + 1);
        EXPECT_FALSE(USDKUtils::ULogSender::sentGameOverLogs().back().isWin);
        UPanelManager::Instance()->HidePanel(WinUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
    EXPECT_EQ(WinUI::FailFill(5, 0), 1.f);
    EXPECT_EQ(WinUI::FailFill(-3, 10), 0.f);
}

TEST_F(ResultTest, LevelFiveOpensTheRatingPromptOnceInTheWholeGame) {
    std::vector<bool> opened;
    for (int win = 0; win < 2; ++win) {
        Play(5);
        Result(50, 0, 50, true);
        opened.push_back(Panel(GPCommentUI::c_name) != nullptr);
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
    PlayerDataManager::SetGamePower(0);
    engine::testkit::Tap(std::string(kPopupRoot) + "WinUI/Window/RetryBtn");
    h.Frame();
    EXPECT_NE(Panel(WinUI::C_NAME), nullptr);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 0);
}

TEST_F(ResultTest, ARetryTakesTheEnergyClearsTheBoostersAndLeavesTheLevel) {
    Play(4);
    LevelInfoManager::Instance().AddGameSkill(2000);
    Result(10, 0, 10, false);
    engine::testkit::Tap(std::string(kPopupRoot) + "WinUI/Window/RetryBtn");
    h.Frame();
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 4);
    EXPECT_EQ(PowerTimeManager::instance->startTime > 0, true);
    EXPECT_TRUE(LevelInfoManager::Instance().AllSkillData().empty());
    EXPECT_EQ(Panel(WinUI::C_NAME), nullptr);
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
    engine::Random::InitState(seed);
    ads->shown.clear();
    ui->OnBgClick();
    ASSERT_FALSE(ads->shown.empty());
    ASSERT_EQ(ads->shown.back().position, -12);
    const size_t asked = ads->shown.size();
    ui->OnBgClick();
    ui->TryAgainClick();
    EXPECT_EQ(ads->shown.size(), asked);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 5) << "no retry while the video plays";
    ads->Answer(asked - 1, AdPlayResultCode::跳过);
    h.Frame();
    EXPECT_EQ(Panel(WinUI::C_NAME), nullptr) << "the way back runs after a failed video too";
}

TEST_F(ResultTest, PauseFreezesTheLevelAndContinueResumesAtOnceWithTheBoostersLater) {
    Passed(1, 20);
    DataManager::setCount(150, 1);
    DataManager::setCount(151, 0);
    Play(12);
    level->OnPauseClick();
    PauseUI* pause = UPanelBase<PauseUI>::Instance();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(State(), GameStateType::Pause);
    EXPECT_EQ(pause->levelName->text, LocalizationManager::Instance().GetLocalizationText("psuselevel", "12-1"));
    pause->OnItemClick(pause->itemParent->GetChild(0)->gameObject());  // 2000, owned once
    EXPECT_TRUE(LevelInfoManager::Instance().CheckPauseSkill(2000));
    const float before = level->npcMgr->levelRunTime;
    Seconds(1);
    EXPECT_EQ(level->npcMgr->levelRunTime, before) << "paused";

    engine::testkit::Back();  // continue
    EXPECT_NE(State(), GameStateType::Pause) << "play resumes at once";
    EXPECT_EQ(DataManager::getCount(150), 1);
    Seconds(0.35);
    EXPECT_EQ(DataManager::getCount(150), 0) << "spent 0.3 s later";
    EXPECT_TRUE(LevelInfoManager::Instance().SkillDtaIsOwn(2000));
    EXPECT_FALSE(LevelInfoManager::Instance().CheckPauseSkill(2000));
    EXPECT_EQ(Panel(PauseUI::C_NAME), nullptr);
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
    for (const Case& c : {Case{nullptr, nullptr, false}, Case{"developer", "true", true}, Case{"channel", "9999999", true}}) {
        SCOPED_TRACE(c.setting ? c.setting : "a player build");
        if (c.setting) engine::BuildSettings::Set(c.setting, c.value);
        level->OnPauseClick();
        PauseUI* pause = UPanelBase<PauseUI>::Instance();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->testFixInfo->text, UserDynDiManager::Instance().TestShowFixInfo());
        EXPECT_EQ(pause->testFixInfo->gameObject()->activeInHierarchy(), c.shown);
        pause->OnContinueClick();
        Seconds(0.4);
        engine::BuildSettings::Clear();
    }
}

TEST_F(ResultTest, PauseBoostersChosenBeforeTheLevelOrNotOwnedStayAsTheyAre) {
    Passed(1, 20);
    DataManager::setCount(150, 3);
    DataManager::setCount(151, 1);
    LevelInfoManager::Instance().AddGameSkill(2000);
    Play(12);
    level->OnPauseClick();
    PauseUI* pause = UPanelBase<PauseUI>::Instance();
    pause->OnItemClick(pause->itemParent->GetChild(0)->gameObject());
    EXPECT_FALSE(LevelInfoManager::Instance().CheckPauseSkill(2000)) << "chosen before the level";
    pause->OnItemClick(pause->itemParent->GetChild(1)->gameObject());  // 2001, owned once
    ASSERT_TRUE(LevelInfoManager::Instance().CheckPauseSkill(2001));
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
    auto send = LevelLinks::Get().sendGameOverLog;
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
    ASSERT_TRUE(engine::testkit::Tap(warning + "CloseBtn"));
    EXPECT_EQ(State(), GameStateType::Running) << "the pause's action runs at once";
    EXPECT_FALSE(level->isInLevelUp);
    EXPECT_NE(Panel(PowerTipsUI::C_NAME), nullptr);
    Seconds(0.35);
    EXPECT_EQ(Panel(PowerTipsUI::C_NAME), nullptr);
    EXPECT_EQ(lossLogs, 0);

    level->OnPauseClick();
    UPanelBase<PauseUI>::Instance()->OnExitClick();
    h.Frame();
    ASSERT_TRUE(engine::testkit::Tap(warning + "ExitBtn"));
    ASSERT_TRUE(h.Until([] { return Panel(MenuUI::C_NAME) != nullptr; }, 64 * 10));
    EXPECT_EQ(GameUI::Live(), nullptr);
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
        int closed = 0;
        FailUI::Show(c.condition, level->transform(), [&] { ++closed; });
        FailUI* ui = UPanelBase<FailUI>::Instance();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->failDesTxt->text, LocalizationManager::Instance().GetLocalizationText(c.key));
        EXPECT_NEAR(ui->failTran->localPosition().z, -500, 1e-3);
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
    Seconds(4);
    EXPECT_EQ(closed, 1) << "the back key closed it; the timed close does nothing more";
}

}  // namespace

namespace {

class RescueOfferTest : public ResultTest {};

TEST_F(RescueOfferTest, UseSpendsAnOwnedItemCancelDeclinesAndEitherAnswersOnce) {
    using K = EnumManager::eItemType;
    Level(4)->lostCondition = "3;3;3";
    Level(4)->discardCnt = 99;
    Play(4);
    int used = 0, cancelled = 0;
    K usedKind = K::Power;
    auto open = [&](K kind) {
        UseItemUI::Show(kind, [&] { ++cancelled; }, [&](K k) {
            ++used;
            usedKind = k;
        }, level->levelMgr.get());
        return UPanelBase<UseItemUI>::Instance();
    };
    DataManager::setCount(108, 2);
    UseItemUI* ui = open(K::TIME_NotEnough);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->numTxt->text, "2");
    ui->ClickUse();
    ui->ClickUse();
    ui->ClickCancel();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(usedKind, K::TIME_NotEnough);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(DataManager::getCount(108), 1);
    h.Frame();
    EXPECT_EQ(Panel(UseItemUI::C_NAME), nullptr);

    open(K::Target_NotEnought);
    engine::testkit::Back();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(used, 1);

    // none owned: the purchase opens first and the use waits for it
    DataManager::setCount(109, 0);
    ui = open(K::ConditionFail);
    EXPECT_EQ(ui->titleTxt->text, LocalizationManager::Instance().GetLocalizationText("useitem_title_fail_3"));
    ui->ClickUse();
    EXPECT_EQ(used, 1);
    EXPECT_NE(Panel("BuyUI"), nullptr);
}

TEST_F(RescueOfferTest, ATimedOutLevelWhoseOfferIsDeclinedShowsTheLoss) {
    Level(15)->levelType = "2_3;2_3;2_3";  // three seconds
    Passed(1, 14);
    Play(15);
    ASSERT_TRUE(h.Until([&] { return Panel(UseItemUI::C_NAME) != nullptr; }, 64 * 10));
    engine::testkit::Tap(std::string(kPopupRoot) + "UseItemUI/Window/CancelBtn");
    h.Frame();
    WinUI* result = UPanelBase<WinUI>::Instance();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isWin);
    EXPECT_TRUE(result->failTitleObj->activeSelf());
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(Level(15)), 0);
}

}  // namespace

namespace {

TEST_F(ResultTest, LeavingAnActivityLevelBehindTheRecordWarnsAndOtherwiseLeavesAtOnce) {
    for (bool behind : {true, false}) {
        SCOPED_TRACE(behind);
        ACChapterDataManager::SetPassLevel(ChapterDataManager::kFirstActivityChapter, behind ? 302 : 305);
        Play(303);
        level->OnPauseClick();
        UPanelBase<PauseUI>::Instance()->OnExitClick();
        h.Frame();
        EXPECT_EQ(Panel(ACExitTipWindows::C_NAME) != nullptr, behind);
        EXPECT_EQ(GameUI::Live() == nullptr, !behind) << "left at once when not ahead of the record";
        if (GameUI::Live()) {
            UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
            UPanelManager::Instance()->HidePanel(ACExitTipWindows::C_NAME, true);
            h.Frame();
        }
    }
}

}  // namespace
