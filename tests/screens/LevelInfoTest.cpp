// The pre-level window on the game's content: what it shows, the boosters, the energy and the
// forced video of a start, endless tries and tickets, the key animation and the gift card.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataManagerLevel.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefManager.h"
#include "data/UserJudgeManager.h"
#include "economy/GiftPushManager.h"
#include "economy/PowerTimeManager.h"
#include "economy/ServerSupUI.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/services/Settings.h"
#include "engine/text/Text.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroMonoUtil.h"
#include "level/LevelInfoManager.h"
#include "screens/LevelInfoUI.h"
#include "sdk/KVXSDK.h"
#include "sdk/ULogSender.h"
#include "tests/ads/FakeAdvertWrapper.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kPopupRoot;

// Drives the pre-level window through taps and direct handler calls, then reads the result from
// the window's fields, the stored counts and the recorded sounds. SetUp leaves a paying player
// with 5 energy, so no forced video gets in the way; a test that wants one calls WithAdverts and
// LowSpender before Open. Progress, counts and changed level rows must be in place before Open as
// well. Most starts are judged by the start sound, which comes only after the energy animation
// when the level has a cost.
class LevelInfoTest : public screenkit::LevelScreensFixture {
protected:
    // Null until Open, which fetches it again each time; after a close, go through Open before
    // reading it again.
    LevelInfoUI* ui = nullptr;
    // Not owned: InstallAdverts hands the wrapper itself to KVXSDK and returns only this pointer.
    // It stays null in tests that never call WithAdverts.
    FakeAdvertWrapper* ads = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
    }
    // Replaces the paying player that SetUp installed, so it has to be called after SetUp.
    static void LowSpender() { UserJudgeManager::Instance().InitUser(false, 20, 15); }
    void WithAdverts() { ads = InstallAdverts(); }
    // With settle, waits at most 64 steps, one second of game time, for the window to accept taps.
    // Passing false returns while the opening still runs. The function returns void because the
    // ASSERT macros leave it with a plain return.
    void Open(int level, bool settle = true) {
        LevelInfoUI::Show(level, false);
        ui = UPanelBase<LevelInfoUI>::Instance();
        ASSERT_NE(ui, nullptr);
        if (settle) {
            ASSERT_TRUE(h.Until([&] { return ui->isCanClick; }, 64));
        }
    }
    static std::string Path(const std::string& child) { return std::string(kPopupRoot) + "LevelInfoUI/" + child; }
    // Counts add up over a test, so a second start is expected to read 2, not 1.
    static int StartSounds() { return engine::RecordingAudioBackend::Active()->PlayCount("Sound/UI/start_level"); }
    // Start, then the energy animation (0.5 s + 1.1 s) until the level loads.
    bool Start() {
        bool tapped = engine::testkit::Tap(Path("Window/StartBtn"));
        // 2 s is 128 steps at 64 a second, enough to pass the 1.6 s of animation.
        Seconds(2);
        return tapped;
    }
    static int Energy() { return PlayerDataManager::GetGamePower(); }
};

TEST_F(LevelInfoTest, ANewLevelShowsItsNameTargetAndEmptyStarSlots) {
    Open(1);
    EXPECT_EQ(ui->levelTxt->text, LocalizationManager::Instance().GetLocalizationText("levelName", "1-1"));
    EXPECT_EQ(ui->targetNumTxt->text, "20");
    // An unearned star is recognised by its sprite's name, so replacing that picture in the layout
    // under another name breaks this check.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ui->starParent->GetChild(i)->gameObject()->GetComponent<engine::Image>()->sprite->name().find("Img_ready_02") !=
                      std::string::npos, true) << i;
    EXPECT_FALSE(ui->failImg->gameObject()->activeSelf()) << "level 1 has no lose condition";
    EXPECT_FALSE(Shown(Path("Window/EndlessTimes")));
    // boosters open from progress 5: all locked for a new player
    for (int i = 0; i < ui->itemParent->childCount(); ++i) {
        engine::Transform* slot = ui->itemParent->GetChild(i);
        EXPECT_TRUE(TavroMonoUtil::FindChild(slot, "Lock")->gameObject()->activeSelf());
        EXPECT_FALSE(TavroMonoUtil::FindChild(slot, "Icon")->gameObject()->activeSelf());
    }
}

TEST_F(LevelInfoTest, AThreeStarCoinLevelAsksForEightyPercent) {
    // All three star entries carry the same number, so the expected target depends only on the
    // rate: 1234 * 0.8 = 987.2, shown as 987.
    Level(3)->levelTarget = "1_1234;1_1234;1_1234";
    Stars(3, 3);
    Passed(1, 3);
    Open(3);
    EXPECT_EQ(ui->targetNumTxt->text, "987");
    EXPECT_FLOAT_EQ(LevelInfoManager::Instance().SpecialRate(), 0.8f);
    // The second number of the name is 3 for a level that has its three stars, while a level
    // without stars shows 1, as in "1-1".
    EXPECT_EQ(ui->levelTxt->text, LocalizationManager::Instance().GetLocalizationText("levelName", "3-3"));
}

// One start attempt: the energy, the cost and the infinite mode before the tap, then what the tap
// must leave behind. With energy 1 and cost 1 the start succeeds, energy drops to 0 and the
// countdown begins at 1500. With energy 0 and cost 1 nothing starts and nothing is written.
struct EnergyCase {
    const char* what;
    int energy, cost;
    int infinite;  // 0 none, 1 timed, 2 permanent
    bool starts;
    int energyAfter;
    int timerAfter;  // the regeneration countdown's start, 0 when it stays unset
};

TEST_F(LevelInfoTest, StartingTakesTheEnergyUnlessItIsInfinite) {
    const EnergyCase cases[] = {
        {"energy equal to the cost", 1, 1, 0, true, 0, 1500},
        {"energy short", 0, 1, 0, false, 0, 0},
        {"timed infinite energy", 0, 1, 1, true, 0, 1500},
        {"permanent infinite energy", 0, 1, 2, true, 0, 0},
        {"no cost", 3, 0, 0, true, 3, 1500},
    };
    for (const EnergyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh game. Without the restart and the wipe of the settings, energy,
        // infinite modes and start sounds of one row would leak into the next. SetUp then rebuilds
        // the content and the timer object.
        h.Restart();
        engine::Settings::DeleteAll();
        SetUp();
        // Has to follow SetUp, because the restarted harness reloads the level rows and would drop
        // the changed cost.
        Level(2)->powerCost = c.cost;
        Passed(1, 1);
        PlayerDataManager::SetGamePower(c.energy);
        if (c.infinite == 1) PowerTimeManager::AddTimedInfinitePower(30);
        if (c.infinite == 2) PowerTimeManager::SetPermanentInfinitePower();
        Open(2);
        engine::testkit::Tap(Path("Window/StartBtn"));
        // Read before any time passes: the tap itself takes the energy and sets the countdown,
        // which would already have moved on after the 2 s below. The row without a cost starts it
        // too, since 3 energy is below the full 5.
        EXPECT_EQ(PowerTimeManager::instance->startTime, c.timerAfter);
        EXPECT_EQ(Energy(), c.energyAfter);
        Seconds(2);
        EXPECT_EQ(StartSounds(), c.starts ? 1 : 0);
        EXPECT_EQ(Panel(LevelInfoUI::C_NAME) == nullptr, c.starts);
        // A start under permanent infinite energy is left out here, and a refused start has no use
        // time to look for.
        if (c.starts && c.infinite != 2) {
            EXPECT_FALSE(PlayerDataManager::GetUsePowerTime().empty());
        }
    }
}

TEST_F(LevelInfoTest, NoCostLoadsAtOnceAndACostFliesTheEnergyIconFirst) {
    Level(2)->powerCost = 0;
    Passed(1, 1);
    Open(2);
    engine::testkit::Tap(Path("Window/StartBtn"));
    // No time is stepped after the tap, so the sound proves that a free level skips the animation.
    EXPECT_EQ(StartSounds(), 1);

    Level(3)->powerCost = 1;
    Passed(1, 2);
    Open(3);
    engine::testkit::Tap(Path("Window/StartBtn"));
    EXPECT_TRUE(ui->powerObj->activeSelf());
    EXPECT_FALSE(ui->isCanClick);
    // 0.6 s becomes 38 steps, about 0.59 s: the 0.5 s flight is over and the 1.1 s part is
    // running. The count must still be 1 from the first start. Another 70 steps bring the total to
    // about 1.69 s, past 1.6 s.
    Seconds(0.6);
    EXPECT_FALSE(ui->powerObj->activeSelf());
    EXPECT_TRUE(ui->healthObj->activeSelf());
    EXPECT_EQ(StartSounds(), 1);
    Seconds(1.1);
    EXPECT_EQ(StartSounds(), 2);
}

TEST_F(LevelInfoTest, TapsDuringTheOpeningAndTheEnergyFlightAreIgnored) {
    Passed(1, 1);
    Open(2, false);
    EXPECT_FALSE(ui->isCanClick);
    // Calls the handlers directly, so the check is on their own refusal and not on whether a
    // button can be tapped. Energy stays at 5.
    ui->OnBattleClick();
    ui->CloseLevelInfo();
    EXPECT_EQ(Energy(), 5);
    // Also shows that the close request above was ignored, since the window is still there to
    // finish its opening.
    ASSERT_TRUE(h.Until([&] { return ui->isCanClick; }, 64));
    ui->OnBattleClick();
    EXPECT_EQ(Energy(), 4);
    // A second start that got through would take the energy from 4 to 3 and play the sound twice.
    ui->OnBattleClick();  // in flight
    ui->CloseLevelInfo();
    Seconds(2);
    EXPECT_EQ(Energy(), 4);
    EXPECT_EQ(StartSounds(), 1);
}

TEST_F(LevelInfoTest, ALowSpenderWatchesAForcedVideoFirstAndStartsWhateverItsResult) {
    WithAdverts();
    LowSpender();
    Passed(1, 1);
    for (AdPlayResultCode code : {AdPlayResultCode::成功, AdPlayResultCode::跳过}) {
        Open(2);
        // Forgets adverts asked for earlier, so that index 0 below is the one this tap requested,
        // in both passes.
        ads->shown.clear();
        engine::testkit::Tap(Path("Window/StartBtn"));
        ASSERT_EQ(ads->shown.size(), 1u);
        EXPECT_EQ(ads->shown[0].position, -13);
        // Longer than the whole energy animation, so a window that is still open can only be
        // waiting for the answer.
        Seconds(2);
        EXPECT_NE(Panel(LevelInfoUI::C_NAME), nullptr) << "waits for the video";
        ads->Answer(0, code);
        Seconds(2);
        EXPECT_EQ(Panel(LevelInfoUI::C_NAME), nullptr);
    }
    EXPECT_EQ(StartSounds(), 2);
    // Each of the two starts costs 1, whether the video was watched or skipped: 5 - 2 = 3.
    EXPECT_EQ(Energy(), 3);
}

TEST_F(LevelInfoTest, OutOfEnergyAVideoStandsInForTheCostForTheLowestClass) {
    WithAdverts();
    LowSpender();
    PlayerDataManager::SetFirstCharge();  // offers go to the energy offer, not the first gift pack
    Passed(1, 1);
    PlayerDataManager::SetGamePower(0);
    Open(2);
    engine::testkit::Tap(Path("Window/StartBtn"));
    // One request serves both as the payment and as the forced video; a single answer is enough to
    // start the level.
    ASSERT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(ads->shown[0].position, -13);
    ads->Answer(0, AdPlayResultCode::成功);
    Seconds(2);
    EXPECT_EQ(StartSounds(), 1);
    EXPECT_EQ(Energy(), 0) << "the video paid";
}

TEST_F(LevelInfoTest, AnEndlessLevelCountsItsTriesAndTakesATicketOnceTheyAreUsed) {
    Passed(1, 45);
    // Three used tries and one ticket, item 4: the start must take the count from 1 to 0 and the
    // tries from 3 to 4.
    DataManagerLevel::AddEndLessChallengeTime(1001, 3);
    DataManager::setCount(4, 1);
    Open(1001);
    EXPECT_TRUE(Shown(Path("Window/EndlessTimes")));
    EXPECT_EQ(ui->chellengeTimesTxt->text, LocalizationManager::Instance().GetLocalizationText("battleTimes", 2, 3))
        << "the line never shows more than two used tries";
    EXPECT_EQ(ui->challageCountUI->text, "1");
    EXPECT_FALSE(ui->starParent->gameObject()->activeSelf());
    engine::testkit::Tap(Path("Window/StartBtn"));
    EXPECT_EQ(DataManager::getCount(4), 0);
    EXPECT_EQ(DataManagerLevel::GetEndlessChallengeTime(1001), 4);
    // The sound is there without any stepping, because no energy animation precedes an endless
    // level.
    EXPECT_EQ(StartSounds(), 1);
    EXPECT_EQ(Energy(), 5) << "an endless level costs no energy";
    EXPECT_FLOAT_EQ(LevelInfoManager::Instance().SpecialRate(), 1.0f);
}

TEST_F(LevelInfoTest, WithoutATicketTheTicketOfferOpensAndTheStartStops) {
    Passed(1, 45);
    DataManagerLevel::AddEndLessChallengeTime(1001, 3);
    Open(1001);
    // The log list keeps growing, so its size before the tap is needed to show that exactly one
    // entry was added.
    size_t logs = USDKUtils::ULogSender::sentPageLogs().size();
    engine::testkit::Tap(Path("Window/StartBtn"));
    EXPECT_EQ(StartSounds(), 0);
    EXPECT_EQ(DataManagerLevel::GetEndlessChallengeTime(1001), 3);
    ASSERT_EQ(USDKUtils::ULogSender::sentPageLogs().size(), logs + 1);
    const auto& log = USDKUtils::ULogSender::sentPageLogs().back();
    EXPECT_FALSE(log.isPage);
    EXPECT_EQ(log.from, "关卡信息界面");
    EXPECT_EQ(log.to, "购买界面");
    EXPECT_EQ(log.mark, "买挑战券");
}

// Item 150 is the stock behind booster 2000. Three taps choose, drop and choose it again, so it is
// chosen when the level starts and the stock goes from 2 to 1. The stock must not move before
// that.
TEST_F(LevelInfoTest, BoostersToggleWhenOpenAndOwnedAndAreSpentOnlyWhenTheLevelStarts) {
    Passed(1, 20);
    DataManager::setCount(150, 2);
    Open(12);
    const std::string slot = "Window/SkillGroup/2000";
    EXPECT_TRUE(Shown(Path(slot + "/Icon")));
    // Read before the first tap, because choosing the booster hides its number.
    EXPECT_EQ(TavroMonoUtil::Find<engine::Text>(ui->itemParent.get(), "2000/NumBg/ItemNum")->text, "2");
    EXPECT_TRUE(Shown(Path("Window/SkillGroup/2001/tag"))) << "level 12 recommends time freeze";
    ASSERT_TRUE(engine::testkit::Tap(Path(slot)));
    EXPECT_TRUE(LevelInfoManager::Instance().SkillDtaIsOwn(2000));
    EXPECT_TRUE(Shown(Path(slot + "/select")));
    EXPECT_FALSE(Shown(Path(slot + "/NumBg")));
    ASSERT_TRUE(engine::testkit::Tap(Path(slot)));
    EXPECT_FALSE(LevelInfoManager::Instance().SkillDtaIsOwn(2000));
    ASSERT_TRUE(engine::testkit::Tap(Path(slot)));
    EXPECT_EQ(DataManager::getCount(150), 2) << "choosing takes nothing";
    LevelInfoManager::Instance().AddPauseSkill(2001);  // left over from a level left from its pause
    Start();
    EXPECT_EQ(DataManager::getCount(150), 1);
    EXPECT_TRUE(LevelInfoManager::Instance().pauseSkillList.empty()) << "a level starts with no pause boosters";
}

TEST_F(LevelInfoTest, ALockedBoosterSaysWhereItOpens) {
    Passed(1, 6);
    Open(7);
    engine::testkit::Tap(Path("Window/SkillGroup/2003"));
    // Level 6 is passed and this booster opens at 16, so the toast must name 16 and the tap must
    // not select it.
    EXPECT_TRUE(Toasted("itemopenlevel", {16}));
    EXPECT_FALSE(LevelInfoManager::Instance().SkillDtaIsOwn(2003));
}

TEST_F(LevelInfoTest, TheKeyAnimationPlaysOnTheFirstOpeningOnly) {
    Passed(1, 11);
    Open(12);
    EXPECT_TRUE(ui->goldKeyTran->gameObject()->activeSelf());
    // The opening is recorded for this level as soon as the window shows, not when the animation
    // ends.
    EXPECT_TRUE(PlayerPrefManager::Instance().CheckPlayerPrefVal(LevelInfoUI::IsShowKeyAnim, 12));
    Seconds(1.5);
    EXPECT_FALSE(ui->goldKeyTran->gameObject()->activeSelf());
    EXPECT_TRUE(ui->starParent->GetChild(1)->GetChild(0)->gameObject()->activeSelf()) << "key star 2: slot 1";
    engine::testkit::Tap(Path("Window/CloseBtn"));
    Seconds(0.5);
    // Must be closed first, otherwise the next Open would not be a second opening.
    ASSERT_EQ(Panel(LevelInfoUI::C_NAME), nullptr);

    Open(12);
    EXPECT_FALSE(ui->goldKeyTran->gameObject()->activeSelf());
    EXPECT_TRUE(ui->starParent->GetChild(1)->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(LevelInfoTest, AWindowWithoutItsLevelStaysClosable) {
    // No such level exists. Open still has to succeed, which means the window becomes clickable
    // even without data; starting then does nothing and the back key closes it.
    Open(777);
    EXPECT_TRUE(h.log.Contains("关卡数据为空:"));
    ui->OnBattleClick();
    EXPECT_EQ(StartSounds(), 0);
    engine::testkit::Back();
    Seconds(0.5);
    EXPECT_EQ(Panel(LevelInfoUI::C_NAME), nullptr);
}

TEST_F(LevelInfoTest, GiftVariantsByPack) {
    EXPECT_EQ(LevelInfoUI::GiftVariantIndex(20002), 0);
    EXPECT_EQ(LevelInfoUI::GiftVariantIndex(20003), 1);
    EXPECT_EQ(LevelInfoUI::GiftVariantIndex(20010), 2);
    EXPECT_EQ(LevelInfoUI::GiftVariantIndex(20006), 3);
    // A pack without a variant gives -1, so the result has to be checked before it is used as an
    // index.
    EXPECT_EQ(LevelInfoUI::GiftVariantIndex(20001), -1);
}

TEST_F(LevelInfoTest, TheGiftCardShowsOnALaterOpeningPastTheTutorial) {
    PlayerDataManager::SetGuideStep(30);
    Passed(1, 10);
    Open(10);
    EXPECT_FALSE(ui->levelGiftObj->gameObject()->activeSelf()) << "first opening: the key animation's turn";
    // The gift card needs an opening already recorded for this level, so the window is closed and
    // opened again at the same level.
    ui->CloseLevelInfo();
    Seconds(0.5);
    int bounces = PlayerPrefManager::Instance().GetPlayerprefIntVal(LevelInfoUI::BounceGiftCount, 0);
    Open(10);
    EXPECT_TRUE(ui->levelGiftObj->gameObject()->activeSelf());
    ASSERT_NE(ui->curPushData, nullptr);
    // Both packs are accepted because the test does not fix which of them is offered.
    EXPECT_TRUE(ui->curPushData->id == 20002 || ui->curPushData->id == 20003);
    EXPECT_EQ(PlayerPrefManager::Instance().GetPlayerprefIntVal(LevelInfoUI::BounceGiftCount, 0), bounces + 1);
    Seconds(0.5);
    // After 32 steps the card has come to rest on the left and the level panel has moved right to
    // make room.
    EXPECT_NEAR(ui->levelGiftObj->localPosition().x, -250, 1);
    EXPECT_NEAR(ui->levelInfoObj->localPosition().x, 200, 1);
    int shown = 0;
    for (auto& v : ui->giftInfoObj) shown += v->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

TEST_F(LevelInfoTest, TheThirdChefPackVideoGrantsThePackAndStartsTheCountAgain) {
    WithAdverts();
    // Set before Open, so that the window picks its offer for a video build.
    engine::GameObject::Create("ServerSupUI")->AddComponent<ServerSupUI>()->isVideoVersion = true;
    PlayerDataManager::SetGuideStep(30);
    Passed(1, 10);
    // Marks level 10 as already opened, so the gift card may appear on the first Open here.
    PlayerPrefManager::Instance().AnalysisPlayerPrefVal(LevelInfoUI::IsShowKeyAnim, 10);  // opened before
    // One video is already counted. The first answer makes it 2 of 3 and grants nothing; the
    // second completes the three, grants the pack and stores 0.
    engine::Settings::SetInt(LevelInfoUI::VideoCheifGiftCount, 1);
    Open(10);
    ASSERT_TRUE(ui->levelGiftObj->gameObject()->activeSelf());
    EXPECT_EQ(ui->giftTimeTxt->text, "1/3");
    EXPECT_TRUE(ui->giftInfoObj[2]->activeSelf()) << "the video chef pack";

    ads->shown.clear();
    ui->ClickGiftBtn();
    ASSERT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(ads->shown[0].position, -19);
    ads->Answer(0, AdPlayResultCode::成功);
    EXPECT_EQ(ui->giftTimeTxt->text, "2/3");
    EXPECT_EQ(DataManager::getCount(1), 0);

    ui->ClickGiftBtn();
    // The list was not cleared between the two clicks, so the second request has index 1.
    ads->Answer(1, AdPlayResultCode::成功);
    // The default of -1 tells a count that was written back as 0 from a key that is missing.
    EXPECT_EQ(engine::Settings::GetInt(LevelInfoUI::VideoCheifGiftCount, -1), 0);
    EXPECT_EQ(DataManager::getCount(1), 188);
    for (int item : {152, 107, 108, 109, 150, 151}) EXPECT_EQ(DataManager::getCount(item), 1) << item;
    EXPECT_EQ(DataManager::getCount(8), 30);
    EXPECT_TRUE(PowerTimeManager::HasTimedInfinitePower());
    EXPECT_TRUE(GiftPushManager::Instance().IsBuySuccess(EnumManager::ItemID::视频厨师礼包));
    EXPECT_TRUE(ui->giftInfoObj[3]->activeSelf()) << "now the video diamond pack";
    EXPECT_FALSE(ui->giftTimeTxt->gameObject()->activeSelf());
}

}  // namespace
