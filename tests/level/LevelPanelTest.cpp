// The level panel on fixture levels (tests/fixtures/level: the panel's `test` switch is on, so no
// customer comes): the start countdown, the clock of timed levels, pause and the back key, leaving
// the level, the tutorial flags, a layout left in the panel, the coin-target rate and the
// developer win.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/GameCommonLogicMgr.h"
#include "data/LevelDataSup.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/SoundManager.h"
#include "framework/TavroToolView.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "sdk/UChannelID.h"
#include "sdk/ULogSender.h"
#include "KrPaths.h"

namespace {

using engine::testkit::Harness;
using State = GameStateType;

constexpr double kFrame = 1.0 / 64;
constexpr const char* kFixture = KR_TEST_FIXTURES "/level";

// What the panel asked of the rooms above it.
struct Calls {
    std::vector<std::function<void()>> pauseBacks;
    struct Win {
        GameLevelMgr* levelMgr;
        int finishNum;
        bool isWin;
        LevelNPCMgr* npcMgr;
    };
    std::vector<Win> wins;
    int activityWins = 0, menus = 0, activitySettles = 0;
};

class LevelPanelTest : public ::testing::Test {
protected:
    Harness h{kFixture};
    LevelLinks::Scoped links;
    Calls calls;

    void SetUp() override { Boot(); }

    // The game's start as far as a level needs it, and the links recorded.
    void Boot() {
        DataManager::Init();
        USoundManager::LoadConfig();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        LevelLinks::Links& l = LevelLinks::Get();
        l.pauseUIShow = [this](const UDataLevel*, std::function<void()> back) { calls.pauseBacks.push_back(back); };
        l.winUIShow = [this](GameLevelMgr* lv, int n, bool win, LevelNPCMgr* npc) { calls.wins.push_back({lv, n, win, npc}); };
        l.activitySettleShow = [this](GameLevelMgr*, bool win) { calls.activityWins += win; };
        l.loadMenu = [this] { ++calls.menus; };
        l.loadActivitySettle = [this] { ++calls.activitySettles; };
        Step(1);
    }

    static const UDataLevel* Row(int level) { return DataManagerLevel::Instance().GetLevelDataByLevelId(level); }

    GameUI* Open(int level) {
        LevelInfoManager::Instance().curLevelId = level;
        GameUI::Show();
        opened_ = engine::Time::GameTime();
        return GameUI::Live();
    }
    void Close() {
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        DataManagerGuide::isInGuide = false;
        DataManagerGuide::guideData = nullptr;
        Step(1);
    }
    // Seconds since the panel was opened.
    double Now() const { return engine::Time::GameTime() - opened_; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) h.Frame();
    }
    void StepTo(double seconds) {
        while (Now() < seconds - kFrame / 2) h.Frame();
    }
    // Steps until done() holds (at most maxSeconds more); the time it first held, or -1.
    double When(const std::function<bool()>& done, double maxSeconds = 60) {
        double end = Now() + maxSeconds;
        while (!done()) {
            if (Now() >= end) return -1;
            h.Frame();
        }
        return Now();
    }
    static State Level() { return GameStateManger::Instance().GetGameState(); }
    static engine::RecordingAudioBackend& Sink() { return *engine::RecordingAudioBackend::Active(); }

private:
    double opened_ = 0;
};

// The 31 s level: the countdown ends into play at 5 s, the 30 s tick plays once at 6 s, the
// last-seconds display comes at 30 s and the time is out at 36 s. The back key during the
// countdown opens nothing and leaves the countdown as it was.
TEST_F(LevelPanelTest, ATimedLevelCountsDownItsStartAndItsSeconds) {
    GameUI* ui = Open(3);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Level(), State::Pause);
    EXPECT_TRUE(ui->test);
    EXPECT_TRUE(ui->emptyObj->activeSelf());
    EXPECT_TRUE(ui->countDown3Obj->activeSelf());
    EXPECT_EQ(ui->npcNumTxt->text, "31");

    StepTo(2);
    engine::testkit::Back();
    EXPECT_TRUE(calls.pauseBacks.empty());
    EXPECT_EQ(Level(), State::Pause);

    EXPECT_DOUBLE_EQ(When([] { return Level() == State::Enter; }), 5.0);
    EXPECT_FALSE(ui->emptyObj->activeSelf());
    EXPECT_FALSE(ui->countDown3Obj->activeSelf());
    EXPECT_EQ(ui->downTime, 31);

    EXPECT_DOUBLE_EQ(When([] { return Sink().PlayCount("Sound/FX/tick_30") > 0; }), 6.0);
    EXPECT_EQ(ui->npcNumTxt->text, "30");
    EXPECT_DOUBLE_EQ(When([&] { return ui->countDown5Obj->activeSelf(); }), 30.0);
    EXPECT_EQ(ui->downTime, 6);
    EXPECT_DOUBLE_EQ(When([] { return Level() == State::Over; }), 36.0);
    EXPECT_TRUE(ui->showLostUI);
    EXPECT_TRUE(ui->emptyObj->activeSelf());
    EXPECT_EQ(ui->downTime, 0);
    EXPECT_EQ(Sink().PlayCount("Sound/FX/time_up"), 1);

    StepTo(40);
    EXPECT_EQ(Sink().PlayCount("Sound/FX/tick_30"), 1);
    EXPECT_EQ(Level(), State::Over);
}

// The back key in play opens the pause screen with the panel's return action; the two seconds
// paused move the end of the level by two seconds.
TEST_F(LevelPanelTest, TheBackKeyPausesAndTheReturnActionResumes) {
    GameUI* ui = Open(3);
    StepTo(10);
    engine::testkit::Back();
    ASSERT_EQ(calls.pauseBacks.size(), 1u);
    EXPECT_EQ(Level(), State::Pause);
    EXPECT_TRUE(ui->isInLevelUp);
    int shown = ui->downTime;
    StepTo(12);
    EXPECT_EQ(ui->downTime, shown);
    calls.pauseBacks[0]();
    EXPECT_EQ(Level(), State::Running);
    EXPECT_FALSE(ui->isInLevelUp);
    EXPECT_NEAR(When([] { return Level() == State::Over; }), 38.0, kFrame);
}

// The pause button: covered by the overlay during the start countdown, a pause once play runs.
TEST_F(LevelPanelTest, ThePauseButtonWorksOnceTheCountdownHasEnded) {
    constexpr const char* kPause = "UIScene/Canvas/_NormalRoot/GameUI/Top/PauseBtn";
    Open(3);
    StepTo(1);
    EXPECT_FALSE(engine::testkit::Tap(kPause));
    EXPECT_TRUE(h.log.Contains("GameUI/Empty"));
    EXPECT_TRUE(calls.pauseBacks.empty());
    StepTo(6);
    EXPECT_TRUE(engine::testkit::Tap(kPause));
    EXPECT_EQ(calls.pauseBacks.size(), 1u);
    EXPECT_EQ(Level(), State::Pause);
}

// The clock stands in the countdown, in Pause and Over, once it has run out, and in level 7 while
// its tutorial runs (not so in level 8 with the same tutorial step).
TEST_F(LevelPanelTest, TheClockStandsWhereItMust) {
    GameUI* ui = Open(3);
    StepTo(4.9);
    EXPECT_EQ(ui->downTime, 31);
    StepTo(10);
    struct Hold {
        const char* what;
        std::function<void()> begin;
    };
    const Hold holds[] = {
        {"Pause", [&] { ui->OnPauseClick(); }},
        {"Over", [&] { ui->SetGameSate(State::Over); }},
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.what);
        int shown = ui->downTime;
        hold.begin();
        Step(64 * 3);
        EXPECT_EQ(ui->downTime, shown);
        ui->SetGameSate(State::Running);
    }
    When([] { return Level() == State::Over; });
    ui->SetGameSate(State::Running);  // as a rescue would, without giving time
    Step(64 * 3);
    EXPECT_EQ(ui->downTime, 0);
    EXPECT_EQ(Sink().PlayCount("Sound/FX/time_up"), 1);
    Close();

    for (int level : {7, 8}) {
        SCOPED_TRACE(level);
        DataManagerGuide::SetGuideStep(13);
        ui = Open(level);
        ASSERT_TRUE(ui->isGuide);
        StepTo(10);
        EXPECT_EQ(ui->downTime, level == 7 ? 31 : 26);
        Close();
    }
}

// Leaving: refused while a result test is pending or the level is being settled; else one
// game-over log as a loss, the station sounds stopped and the menu (the activity map after an
// activity level).
TEST_F(LevelPanelTest, LeavingSendsTheLogStopsTheStationsAndLoadsTheMenu) {
    struct Case {
        int level;
        bool isCheck, isAccount;
        int menus, activitySettles;
    };
    const Case cases[] = {
        {3, false, false, 0, 0},
        {3, true, true, 0, 0},
        {3, true, false, 1, 0},
        {301, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.isCheck ? " check" : "") + (c.isAccount ? " account" : ""));
        calls = {};
        size_t logs = USDKUtils::ULogSender::sentGameOverLogs().size();
        GameUI* ui = Open(c.level);
        StepTo(6);
        SoundManager::Instance().PlayStuffAudio("蒸包子");
        ui->npcMgr->isCheck = c.isCheck;
        ui->npcMgr->isAccount = c.isAccount;
        ui->npcMgr->levelRunTime = 12.7f;
        ui->npcMgr->goldNum = 35;
        ui->npcMgr->itemUseDic = {{1, 2}, {3, 1}};
        ui->OnClickClose();
        bool leaves = c.menus + c.activitySettles > 0;
        EXPECT_EQ(calls.menus, c.menus);
        EXPECT_EQ(calls.activitySettles, c.activitySettles);
        const auto& sent = USDKUtils::ULogSender::sentGameOverLogs();
        ASSERT_EQ(sent.size(), logs + (leaves ? 1 : 0));
        if (leaves) {
            const auto& log = sent.back();
            EXPECT_FALSE(log.isWin);
            EXPECT_EQ(log.revieveCount, GameCommonLogicMgr::CalculateGameItemUseCnt({{1, 2}, {3, 1}}));
            EXPECT_EQ(log.distance, 0);
            EXPECT_EQ(log.score, 0);
            EXPECT_EQ(log.gameTimeSeconds, 12);
            EXPECT_EQ(log.coinCollection, 35);
        }
        EXPECT_EQ(Sink().IsAudible("Sound/FX/steam"), !leaves);
        EXPECT_EQ(SoundManager::Instance().stuffAudioDic.empty(), leaves);
        SoundManager::Instance().RemoveAllStuffAudio();
        Close();
    }
}

// The double-reward offer and the tutorial by the level's step and the stored progress.
TEST_F(LevelPanelTest, TheTutorialStepDecidesTheDoubleOfferAndTheGuide) {
    struct Case {
        int level, progress;  // level 3 has no step, level 4 step 10
        bool isShowDouble, isGuide;
    };
    // in order of progress, which only grows
    const Case cases[] = {{4, 9, false, true}, {4, 10, false, false}, {3, 23, false, false}, {3, 24, true, false},
                          {4, 30, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.progress));
        DataManagerGuide::SetGuideStep(c.progress);
        GameUI* ui = Open(c.level);
        EXPECT_EQ(ui->isShowDouble, c.isShowDouble);
        EXPECT_EQ(ui->isGuide, c.isGuide);
        EXPECT_EQ(DataManagerGuide::isInGuide, c.isGuide);
        EXPECT_EQ(DataManagerGuide::guideData, c.isGuide ? DataManagerGuide::FindGuideDataByStep(10) : nullptr);
        Close();
    }
}

// A kitchen left under "LevelParent" in the panel is played as it stands, its level read from
// its name, and no other kitchen is loaded.
TEST_F(LevelPanelTest, AKitchenLeftInThePanelIsPlayed) {
    engine::GameObject* panel = engine::Assets::Load("UIPrefabs/GameUI");
    engine::Transform* parent = panel->transform()->Find("LevelParent");
    engine::GameObject* kitchen = engine::Instantiate(engine::Assets::Load("UIPrefabs/GameLevel/Kitchen1_1"), parent);
    kitchen->SetName("Level_5");
    GameUI* ui = Open(3);
    ASSERT_EQ(ui->LevelParent->childCount(), 1);
    EXPECT_EQ(ui->LevelParent->GetChild(0)->gameObject()->name(), "Kitchen1_1");
    EXPECT_EQ(ui->levelMgr->UData(), Row(5));
    EXPECT_EQ(ui->targetNum->text, "0/125");
    EXPECT_EQ(ui->stuffMgr->levelTrans.get(), ui->LevelParent->GetChild(0));
}

// The target display refreshes only while no result test is pending.
TEST_F(LevelPanelTest, TheTargetDisplayWaitsForAPendingResultTest) {
    GameUI* ui = Open(5);
    StepTo(6);
    ui->npcMgr->isCheck = false;
    ui->FlushTopTargetNum(50);
    Step(64);
    EXPECT_EQ(ui->targetNum->text, "0/125");
    EXPECT_EQ(ui->targetSld->fillAmount, 0);
    ui->npcMgr->isCheck = true;
    ui->FlushTopTargetNum(50);
    EXPECT_EQ(ui->targetNum->text, "50/125");
    Step(32);
    EXPECT_FLOAT_EQ(ui->targetSld->fillAmount, 0.4f);
}

// The coin-target rate: a regular level with three stars and a coin target asks for 80 % of it;
// every other level for all of it.
TEST_F(LevelPanelTest, OnlyAThreeStarCoinLevelAsksForLess) {
    struct Case {
        int level, stars;
        float rate;
        const char* shown;
    };
    const Case cases[] = {
        {5, 3, 0.8f, "0/100"},   // coins 125
        {5, 2, 1, "0/125"},
        {6, 3, 1, "0/10"},       // likes
        {1001, 3, 1, nullptr},   // endless
        {301, 3, 1, nullptr},    // activity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelDataSup::SetPassLevelStar(Row(c.level), c.stars, false);
        LevelInfoManager::Instance().SpecialRate(0.5f);  // whatever the pre-level window left
        GameUI* ui = Open(c.level);
        EXPECT_FLOAT_EQ(LevelInfoManager::Instance().SpecialRate(), c.rate);
        if (c.shown) {
            EXPECT_EQ(ui->targetNum->text, c.shown);
        }
        Close();
    }
}

// The combo display: shown from the second serve in a row, its count capped at 5, its bar
// draining over the combo window and the whole display emptied when the window has passed.
TEST_F(LevelPanelTest, TheComboDisplayShowsDrainsAndEmpties) {
    GameUI* ui = Open(3);
    StepTo(6);
    struct Case {
        int hits;
        bool shown;
        float fill;
        const char* text;
    };
    for (const Case& c : {Case{1, false, 1, ""}, Case{3, true, 1, "Combo x3"}, Case{7, true, 1, "Combo x5"},
                          Case{0, false, 0, ""}}) {
        SCOPED_TRACE(c.hits);
        ui->FlushPlayerDoubleHit(c.hits);
        EXPECT_EQ(ui->doubleHitTxt->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(ui->sldBgObj->activeSelf(), c.shown);
        EXPECT_EQ(ui->doubleHitTimeSld->fillAmount, c.fill);
        if (c.shown) {
            EXPECT_EQ(ui->doubleHitTxt->text, c.text);
        }
    }
    ui->FlushPlayerDoubleHit(2);
    Step(64 * 2);
    EXPECT_NEAR(ui->doubleHitTimeSld->fillAmount, 0.6f, 0.01f);
    EXPECT_TRUE(ui->doubleHitTxt->gameObject()->activeSelf());
    StepTo(6 + 2 + ui->boubleHitTime);
    EXPECT_EQ(ui->doubleHitTimeSld->fillAmount, 0);
    EXPECT_FALSE(ui->doubleHitTxt->gameObject()->activeSelf());
}

// The endless level shows its score group instead of the target bar; its best score moves the
// group to the middle.
TEST_F(LevelPanelTest, TheEndlessLevelShowsItsBestScore) {
    for (int best : {0, 500}) {
        SCOPED_TRACE(best);
        if (best) DataManagerLevel::SetEndLessScore(1001, best);
        GameUI* ui = Open(1001);
        EXPECT_TRUE(ui->specialLvObj->activeSelf());
        EXPECT_FALSE(ui->topSldObj->activeSelf());
        EXPECT_EQ(ui->endlessScore, best);
        EXPECT_EQ(ui->maxScoreObj->activeSelf(), best > 0);
        EXPECT_EQ(ui->maxScoreTxt->text, std::to_string(best));
        EXPECT_EQ(ui->specialLvObj->transform()->localPosition().x, best ? 0.f : 100.f);
        ui->FlushTopTargetNum(42);
        EXPECT_EQ(ui->specialScoreTxt->text, "42");
        Close();
    }
}

// The non-stick booster lights the stations' effects 2.2 s after the countdown; the return from
// an in-level upgrade without the economy only resumes the level.
TEST_F(LevelPanelTest, StartBoosterEffectsAndTheUpgradeReturn) {
    int lit = 0;
    LevelLinks::Get().setEffectTanActive = [&] { ++lit; };
    LevelLinks::Get().gameLevelUpLogic = nullptr;
    LevelInfoManager::Instance().AddGameSkill(2002);
    GameUI* ui = Open(3);
    EXPECT_NEAR(When([&] { return lit > 0; }), 7.2, kFrame);
    ui->OnPauseClick();
    ui->OnLevelBackFunc();
    EXPECT_EQ(Level(), State::Running);
    EXPECT_FALSE(ui->isInLevelUp);
    EXPECT_TRUE(h.log.Contains("GameLvUpManager::GameLevelUpLogic 未连接"));
}

// The first-dish hint: asked at once and then every 0.2 s, the finger on the station it names.
TEST_F(LevelPanelTest, TheHintFingerPointsAtTheNamedStation) {
    std::string answer = "10003";
    int asked = 0;
    LevelLinks::Get().findFoodPath = [&] {
        ++asked;
        return answer;
    };
    GameUI* ui = Open(3);
    ui->levelMgr->isExistFoodGuide = true;
    StepTo(5 + kFrame);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ui->fingerTran->gameObject()->activeSelf());
    engine::Transform* station = ui->LevelParent->Find("Kitchen1_1/Stuff/10003");
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(ui->fingerTran->position(), station->position());
    answer = "";
    StepTo(5.25);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(ui->fingerTran->gameObject()->activeSelf());
}

// Bad data never stops a level: a level number without a row leaves the top display unfilled, a
// tutorial step without a row runs the tutorial with none; both are logged.
TEST_F(LevelPanelTest, MissingRowsAreLoggedAndTheLevelGoesOn) {
    GameUI* ui = Open(999);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(h.log.Contains("关卡数值错误，查找不到。"));
    EXPECT_EQ(ui->targetNum->text, "0/0");
    EXPECT_EQ(When([] { return Level() == State::Enter; }), 5.0);
    Step(64);
    Close();

    ui = Open(9);
    EXPECT_TRUE(h.log.Contains("查找不到新手引导数据:"));
    EXPECT_TRUE(ui->isGuide);
    EXPECT_EQ(DataManagerGuide::guideData, nullptr);
    EXPECT_EQ(When([] { return Level() == State::Enter; }), 5.0);
}

// The developer win (the key W, the test button) and the speed controls open only in developer
// builds: a test channel or the setting "developer"; the desktop game (the editor platform) alone
// opens none.
TEST_F(LevelPanelTest, DeveloperAidsOnlyInDeveloperBuilds) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* channel;
        bool developer;
        int level;
        bool allowed;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, "1000000", false, 3, false},
        {engine::RuntimePlatform::Editor, "1000000", false, 3, false},
        {engine::RuntimePlatform::Android, "1000000", true, 3, true},
        {engine::RuntimePlatform::Editor, "9999999", false, 3, true},
        {engine::RuntimePlatform::Android, "9999999", false, 301, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.developer ? " developer" : "") + " level " + std::to_string(c.level));
        Harness fresh{kFixture};
        calls = {};
        engine::Device::SetPlatform(c.platform);
        USDKUtils::UChannelID::SetCurrent(c.channel);
        if (c.developer) engine::BuildSettings::Set("developer", "true");
        Boot();

        GameUI* ui = Open(c.level);
        StepTo(6);
        engine::testkit::PressKey(engine::KeyCode::W);
        EXPECT_EQ(Level() == State::Over, c.allowed);
        ui->ClickTest();
        EXPECT_EQ(fresh.log.Contains("点击测试"), c.allowed);
        if (c.level == 301) {
            EXPECT_EQ(calls.activityWins, c.allowed ? 2 : 0);
        } else {
            ASSERT_EQ(calls.wins.size(), c.allowed ? 2u : 0u);
            for (const Calls::Win& w : calls.wins) {
                EXPECT_EQ(w.levelMgr, ui->levelMgr.get());
                EXPECT_EQ(w.finishNum, 9999);
                EXPECT_TRUE(w.isWin);
                EXPECT_EQ(w.npcMgr, ui->npcMgr.get());
            }
        }

        TavroToolView::Show();
        Step(1);
        ASSERT_TRUE(engine::testkit::PressOverlayButton("Time"));
        ASSERT_TRUE(engine::testkit::PressOverlayButton("2X"));
        EXPECT_EQ(engine::Time::TimeScale(), c.allowed ? 2.f : 1.f);
        engine::Time::SetTimeScale(1);
    }
}

}  // namespace
