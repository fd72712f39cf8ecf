// The station upgrade screen on the shipped content, section 1 (Shanghai): its cards (locked, at
// the maximum, priced), the detail window's value rows and costs, the three ways to pay (coins,
// a shortfall in diamonds, the day's video), the tutorial's upgrade and the screen's ways out.
// Prices: the steamer 10003 costs 60 coins for level 2, 100 for 3, 170 for 4 and 290 for 5.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManagerGuide.h"
#include "data/PlayerPrefKey.h"
#include "data/StuffDataManager.h"
#include "economy/LevelInfoWindows.h"
#include "economy/LevelUI.h"
#include "economy/RedDotManager.h"
#include "economy/TaskDataManager.h"
#include "economy/TimeGiftWindows.h"
#include "engine/services/BuildSettings.h"
#include "engine/ui/RectTransform.h"
#include "framework/UPlayerUtils.h"
#include "screens/LevelInfoUI.h"
#include "sdk/ULogPageManager.h"
#include "tests/economy/UpgradeScreensFixture.h"

namespace {

using engine::testkit::Tap;
using screenkit::kNormalRoot;
using screenkit::kPopupRoot;

// A card's node is named by its station id, so a path is this prefix followed by the id.
const std::string kCards = std::string(kNormalRoot) + "LevelUI/Cards/Content/";
const std::string kDetail = std::string(kPopupRoot) + "LevelInfoWindows/Window/";

// Stores a chapter's progress, opens the screen and works it through taps, so cards and detail
// window are checked as a player sees them. Levels, coins and adverts are then read from the
// game's data and the base fixture's helpers.
class UpgradeScreenTest : public economykit::UpgradeScreensFixture {
protected:
    // The screen on section 1 with the chapter passed up to level `passed`.
    void Open(int passed, std::function<void()> back = nullptr) {
        // Progress is stored before the screen is shown, since it decides which stations are open.
        Passed(1, passed);
        LevelUI::Show(1, std::move(back));
        h.Frame();
    }
    // Null when the section on show has no such station; the section test relies on that. The
    // pointer belongs to the open screen, so tests fetch it again after reopening.
    static LevelStuffItem* Card(int id) {
        engine::GameObject* go = Find(kCards + std::to_string(id));
        return go ? go->GetComponent<LevelStuffItem>() : nullptr;
    }
    // A missing node or text gives a readable word, so a wrong path fails as a comparison and does
    // not crash on null.
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(missing)";
    }
    // The detail window of a card, opened by its button.
    void Detail(int id) {
        // A failed ASSERT leaves just this helper; the calling test carries on with its next line.
        ASSERT_TRUE(Tap(kCards + std::to_string(id) + "/LvBtn"));
        h.Frame();
        ASSERT_TRUE(Shown(std::string(kPopupRoot) + "LevelInfoWindows"));
    }
    // The tap's result is not checked, so calling it with no window open does no harm to the test.
    void CloseDetail() {
        Tap(kDetail + "CloseBtn");
        h.Frame();
    }
};

// One screen shows the three states of a card side by side: locked, at the maximum and priced. The
// locked detail window hides name, rows, cost and button, so nothing about the station is given
// away.
TEST_F(UpgradeScreenTest, ALockedStationAndOneAtItsMaximum) {
    Open(2);  // the soy milk cups open after level 3
    LevelStuffItem* cups = Card(10004);
    ASSERT_NE(cups, nullptr);
    EXPECT_FALSE(cups->isOpen);
    EXPECT_EQ(Sprite(cups->stuffIcon.get()), "lock_bag");
    EXPECT_EQ(Sprite(cups->btnBG.get()), "StuffLockBtn");
    EXPECT_FALSE(cups->costText->gameObject()->activeSelf());
    EXPECT_EQ(StuffLevel(10004), 0) << "still locked, nothing stored";
    Detail(10004);
    EXPECT_EQ(TextAt(kDetail + "Name"), "???");
    for (const char* hidden : {"Rows/CoinRow", "Rows/TimeRow", "Rows/NumRow", "Cost", "LvBtn"})
        EXPECT_FALSE(Shown(kDetail + hidden)) << hidden;
    EXPECT_TRUE(Shown(kDetail + "NotOpen"));
    // The text takes the level that opens the station as its argument, 3 for the cups.
    EXPECT_EQ(TextAt(kDetail + "NotOpen/Text"), LocalizationManager::Instance().GetLocalizationText("lvOpen", 3));
    CloseDetail();

    // the plate rack has one level: at its maximum from its opening
    LevelStuffItem* rack = Card(10009);
    EXPECT_EQ(Sprite(rack->btnBG.get()), "Btn_ready_04");
    EXPECT_EQ(rack->costText->text, Text("StuffIcon_max"));
    EXPECT_FALSE(rack->costIcon->gameObject()->activeSelf());
    // With the coin icon hidden, the text moves to the middle of the button.
    EXPECT_EQ(engine::RectTransform::Of(rack->costText->gameObject())->anchoredPosition(), engine::Vector2(0, 0));
    Detail(10009);
    EXPECT_EQ(TextAt(kDetail + "Name"), Text("stuff_name_10009"));
    // At the maximum there is no next level, so neither a cost nor an upgrade button is shown.
    EXPECT_FALSE(Shown(kDetail + "Cost"));
    EXPECT_FALSE(Shown(kDetail + "LvBtn"));
    EXPECT_FALSE(Shown(kDetail + "Rows/CoinRow")) << "no coins of its own";

    // an open station below its maximum shows the next level's coin price
    LevelStuffItem* steamer = Card(10003);
    EXPECT_EQ(Sprite(steamer->btnBG.get()), "Btn_ready_01");
    EXPECT_EQ(Sprite(steamer->costIcon.get()), "coin_shanghai");
    EXPECT_EQ(steamer->costText->text, "60");
}

// A row is shown when the station has that value at all, even if the next level leaves it
// unchanged: the steamer at level 3 keeps its slot row, reading 4 again.
TEST_F(UpgradeScreenTest, TheDetailRowsShowWhatTheNextLevelChanges) {
    Open(4);
    struct Case {
        int id, level;
        bool coin, time, num;
        const char* coinNow;
        const char* coinNext;
        const char* slotsNext;
    };
    // The steamer at level 1 earns 8 and goes to 10, and its 2 slots become 4. At level 3 the
    // coins still rise, 12 to 14, but the slots are capped at the station's 4.
    for (const Case& c : {Case{10003, 1, true, true, true, "8", "10", "4"},    // 2 slots, 2 more a level
                          Case{10003, 3, true, true, true, "12", "14", "4"},   // all 4 slots owned: no more
                          Case{10002, 1, true, false, true, "2", "3", "4"},    // no make time
                          Case{10011, 1, false, false, true, "", "", "2"}}) {  // no coins of its own
        SCOPED_TRACE(std::to_string(c.id) + " at level " + std::to_string(c.level));
        // The level is stored before the window opens, as the window takes its values from the
        // station's level at that point.
        Raise(c.id, c.level);
        Detail(c.id);
        EXPECT_EQ(Shown(kDetail + "Rows/CoinRow"), c.coin);
        EXPECT_EQ(Shown(kDetail + "Rows/TimeRow"), c.time);
        EXPECT_EQ(Shown(kDetail + "Rows/NumRow"), c.num);
        // The case without a coin row carries empty texts, which are not compared because the row
        // is hidden.
        if (c.coin) {
            EXPECT_EQ(TextAt(kDetail + "Rows/CoinRow/Cur"), c.coinNow);
            EXPECT_EQ(TextAt(kDetail + "Rows/CoinRow/Next"), c.coinNext);
        }
        EXPECT_EQ(TextAt(kDetail + "Rows/NumRow/Next"), c.slotsNext);
        CloseDetail();
    }
}

// Follows one paid upgrade through all it touches: level, slots, coins, daily task, toast, card
// and effect, and then the store after a restart.
TEST_F(UpgradeScreenTest, ACoinUpgradeRaisesLevelAndSlotsCountsTheTaskAndIsKept) {
    // Type 9 is put on the day's list because progress is counted just for listed types; without
    // it the upgrade would leave the task at 0.
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, "9");
    // Set through counter 2, the coins end up in counter 20, which is read after the restart: 500
    // - 60 = 440.
    DataManager::setCount(2, 500);
    Open(4);
    ASSERT_EQ(StuffLevel(10003), 1);
    Detail(10003);
    EXPECT_EQ(TextAt(kDetail + "Cost/Text"),
              LocalizationManager::Instance().GetLocalizationText("upgradeui_coin_des", 60, "coin_shanghai"));
    ASSERT_TRUE(Tap(kDetail + "LvBtn"));
    h.Frame();
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "LevelInfoWindows")) << "hidden on the button";
    EXPECT_EQ(StuffLevel(10003), 2);
    // The slots are stored apart from the level, so they are checked on their own: 2 at level 1, 4
    // at level 2.
    EXPECT_EQ(StuffDataSup::GetStuffNum(Stuff(10003)), 4);
    EXPECT_EQ(Coins(), 440);
    EXPECT_EQ(TaskDataManager::Instance().CheckDialyTaskIsCompent(TaskType::LevelUpTimes), 1);
    EXPECT_TRUE(Toasted("LevelUpSuccess"));
    LevelStuffItem* card = Card(10003);
    EXPECT_EQ(card->costText->text, "100") << "the card shows the next level";
    EXPECT_TRUE(card->levelEffect->activeSelf());
    // The effect is switched off by time and not by another action, so the test waits for it to
    // run out.
    Seconds(1.6);
    EXPECT_FALSE(card->levelEffect->activeSelf());
    EXPECT_EQ(ULogPageManager::Instance().TopPageId(), 8) << "the screen is the upgrade page";

    // The data has to be initialised again after a restart before levels and counters are read.
    h.Restart();
    DataManager::Init();
    EXPECT_EQ(StuffLevel(10003), 2);
    EXPECT_EQ(StuffDataSup::GetStuffNum(Stuff(10003)), 4);
    EXPECT_EQ(DataManager::getCount(20), 440) << "Shanghai's coins";
}

// Missing coins are paid at ten to a diamond, and the division drops the remainder. From level 2
// the price is 100, so 95 coins leave 5 short and 5 / 10 = 0 diamonds. From level 4 it is 290, so
// no coins at all means 29.
TEST_F(UpgradeScreenTest, AShortfallIsPaidInDiamondsRoundedDownOrOpensAnOffer) {
    struct Case {
        int level, coins, diamonds;
        bool upgraded;
        int diamondsLeft;
    };
    for (const Case& c : {Case{2, 95, 0, true, 0},      // 5 coins short: no diamond
                          Case{4, 0, 29, true, 0},      // 290 short: 29 diamonds
                          Case{4, 0, 28, false, 28}}) { // one too few: an offer, nothing changes
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.diamonds) + " diamonds");
        // The cases share one store, so the task list and its progress are reset; otherwise the
        // second upgrade would be counted on top of the first.
        UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, "9");
        UPlayerUtils::Save(PlayerPrefKey::DailyTaskCollectData, "");
        Shortfall(c.level, c.coins, c.diamonds);
        Open(4);
        Detail(10003);
        // The window works out the diamond price when it opens, before the button is tapped, and
        // the price does not depend on whether the player can pay it.
        EXPECT_EQ(UPanelBase<LevelInfoWindows>::Instance()->costDiamodCount, c.level == 2 ? 0 : 29);
        ASSERT_TRUE(Tap(kDetail + "LvBtn"));
        h.Frame();
        // a player who never paid gets the coin pack, offered as an automatic popup for item 109
        ExpectShortfallPaid(c.level, c.coins, c.diamondsLeft, c.upgraded);
        EXPECT_EQ(TaskDataManager::Instance().CheckDialyTaskIsCompent(TaskType::LevelUpTimes), c.upgraded ? 1 : 0);
        if (!c.upgraded) EXPECT_TRUE(TimeGiftWindows::isBounce && TimeGiftWindows::isFirstNeedBounce);
        // Offer and screen are both closed, so the next case starts without a leftover popup and
        // with freshly built cards.
        UPanelManager::Instance()->HidePanel(TimeGiftWindows::kPanelName, true);
        UPanelManager::Instance()->HidePanel(LevelUI::C_NAME, true);
        h.Frame();
    }
}

// The offer needs level 5 passed, no video upgrade used that day, fewer than three failures and a
// video to show. Each refused case breaks one of these and keeps the others.
TEST_F(UpgradeScreenTest, TheDaysVideoUpgradeIsOfferedByItsRules) {
    for (const VideoCase& c : {VideoCase{"before level 5", 4, 0, 0, 0, false}, VideoCase{"from level 5", 5, 0, 0, 0, true},
                               VideoCase{"used today", 5, 1, 0, 0, false}, VideoCase{"two failures", 5, 0, 2, 0, true},
                               VideoCase{"three failures", 5, 0, 3, 0, false},
                               VideoCase{"no video to offer", 5, 0, 0, 5, false}}) {
        SCOPED_TRACE(c.what);
        // Stored before the screen opens, because the cards settle the offer while they are
        // filled.
        StoreVideos(c);
        Open(c.passed);
        LevelStuffItem* card = Card(10003);
        EXPECT_EQ(card->vTagObj->activeSelf(), c.offered);
        // The offer replaces the price on the card; without it the steamer shows its usual 60
        // coins.
        EXPECT_EQ(card->costText->text, c.offered ? Text("StuffIcon_free") : "60");
        EXPECT_FALSE(Card(10009)->vTagObj->activeSelf()) << "never at the maximum";
        UPanelManager::Instance()->HidePanel(LevelUI::C_NAME, true);
        h.Frame();
    }
}

// A success and a third failure both end the offer for the whole screen, since the counters behind
// it are shared by all stations and not kept for each one.
TEST_F(UpgradeScreenTest, AWatchedVideoUpgradesAndEndsTheOfferFailuresEndItAtTheThird) {
    Open(5);
    Detail(10003);
    EXPECT_EQ(TextAt(kDetail + "Cost/Text"), Text("StuffIcon_free"));
    EXPECT_TRUE(Shown(kDetail + "LvBtn/AdsTag"));
    // The label moves aside to make room for the video tag on the button.
    EXPECT_EQ(engine::RectTransform::Of(Find(kDetail + "LvBtn/Text"))->anchoredPosition().x, LevelInfoWindows::kVideoLabelX);
    ASSERT_TRUE(Tap(kDetail + "LvBtn"));
    // The tap just asks for the video. Nothing is upgraded until the test answers the request, by
    // its index in `shown`.
    ASSERT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(ads->shown.back().position, -3);
    ads->Answer(0, AdPlayResultCode::成功);
    h.Frame();
    EXPECT_EQ(StuffLevel(10003), 2);
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchTimes, 0), 1);
    // The use on 10003 must also clear the cards of stations that were not upgraded, without the
    // screen being reopened.
    for (int id : {10002, 10003, 10004}) {
        EXPECT_FALSE(Card(id)->vTagObj->activeSelf()) << id;
        EXPECT_NE(Card(id)->costText->text, Text("StuffIcon_free")) << id;
    }
    EXPECT_EQ(Card(10003)->costText->text, "100");

    // another day: two failed videos leave the offer, the third takes it off every card at once
    UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchTimes, 0);
    // The counter was reset behind the screen's back, so the screen is closed and opened again to
    // bring the offer back.
    UPanelManager::Instance()->HidePanel(LevelUI::C_NAME, true);
    h.Frame();
    Open(5);
    // Failures 1 and 2 leave the offer standing and the third ends it. The level must stay at 1
    // throughout, as a failed video pays for nothing.
    for (int failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE("failure " + std::to_string(failure));
        Detail(10002);
        ASSERT_TRUE(Tap(kDetail + "LvBtn"));
        // `shown` keeps earlier requests, the watched one included, so the newest is the last
        // entry and not the one at `failure`.
        ads->Answer(ads->shown.size() - 1, AdPlayResultCode::无数据);
        h.Frame();
        EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchFailTime, 0), failure);
        EXPECT_EQ(StuffLevel(10002), 1);
        // Station 10003 had no video opened in this round, yet its tag has to follow the failures
        // of 10002.
        for (int id : {10002, 10003}) EXPECT_EQ(Card(id)->vTagObj->activeSelf(), failure < 3) << id;
    }
}

// The reward belongs to the player and not to the screen, so the answer has to work with no live
// LevelUI: level, daily use and toast still come through.
TEST_F(UpgradeScreenTest, AVideoAnsweredAfterTheScreenClosedStillUpgrades) {
    int back = 0;
    Open(5, [&] { ++back; });
    Detail(10003);
    ASSERT_TRUE(Tap(kDetail + "LvBtn"));
    ASSERT_EQ(ads->shown.size(), 1u);
    engine::testkit::Back();  // the screen closes while the video plays
    h.Frame();
    EXPECT_EQ(back, 1);
    // Makes sure the screen is really gone before the answer arrives; otherwise the test would
    // repeat the ordinary case.
    EXPECT_EQ(LevelUI::Live(), nullptr);
    ads->Answer(0, AdPlayResultCode::成功);
    h.Frame();
    EXPECT_EQ(StuffLevel(10003), 2);
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchTimes, 0), 1);
    EXPECT_TRUE(Toasted("LevelUpSuccess"));
}

// The card's button skips the detail window and pays straight away: 100 - 60 leaves 40 coins, and
// level and slots rise as they do through the window.
TEST_F(UpgradeScreenTest, DuringTheTutorialACardsButtonUpgradesAtOnce) {
    DataManager::setCount(2, 100);
    Open(4);
    // A static flag, so it is raised just around the tap and lowered again before the checks,
    // which then see the game in its normal state.
    DataManagerGuide::isInGuide = true;
    ASSERT_TRUE(Tap(kCards + "10003/LvBtn"));
    DataManagerGuide::isInGuide = false;
    h.Frame();
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "LevelInfoWindows"));
    EXPECT_EQ(StuffLevel(10003), 2);
    EXPECT_EQ(StuffDataSup::GetStuffNum(Stuff(10003)), 4);
    EXPECT_EQ(Coins(), 40);
    EXPECT_FALSE(Card(10003)->redDot->activeSelf()) << "no dot on the card just upgraded";
}

TEST_F(UpgradeScreenTest, ClosingRunsTheBackActionOrOpensTheMap) {
    // The shared check opens the screen itself through this lambda, passing in the back action it
    // wants to test. The last two arguments are the screen's node and its close button.
    ExpectWaysOut([this](std::function<void()> back) { Open(4, std::move(back)); }, LevelUI::C_NAME,
                  std::string(kNormalRoot) + "LevelUI", std::string(kNormalRoot) + "LevelUI/BackBtn");
}

// The pre-level window's upgrade button opens the screen on its level's section; the way back
// shows the window again with its dot answered anew.
TEST_F(UpgradeScreenTest, FromThePreLevelWindowAndBackWithItsDot) {
    // Each open station is raised to its maximum except the steamer, left one level short. It is
    // then the one reason for the dot, and its last upgrade must clear it.
    Passed(1, 4);
    for (const UDataStuff* row : StuffDataManager::Instance().GetStuffDataListBySection(1))
        if (row->openLevel <= 4) Raise(row->id, row->id == 10003 ? row->levelMax - 1 : row->levelMax);
    // Enough for the steamer's dearest step, 290 coins, so the upgrade is affordable and the dot
    // can show.
    DataManager::setCount(2, 1000);
    LevelInfoUI::Show(5, false);
    // Waits up to 128 frames for the window to accept clicks, since the tap that follows would
    // otherwise come too early. The null check covers the frames before the panel exists.
    ASSERT_TRUE(h.Until([] { auto* ui = UPanelBase<LevelInfoUI>::Instance(); return ui && ui->isCanClick; }, 64 * 2));
    EXPECT_TRUE(Shown(std::string(kPopupRoot) + "LevelInfoUI/Window/UpgradeBtn/RedDot"));
    ASSERT_TRUE(Tap(std::string(kPopupRoot) + "LevelInfoUI/Window/UpgradeBtn"));
    h.Frame();
    ASSERT_NE(LevelUI::Live(), nullptr);
    // The section comes from the window's level 5 and is not passed in by the test.
    EXPECT_EQ(LevelUI::Live()->curSection, 1);
    Detail(10003);
    ASSERT_TRUE(Tap(kDetail + "LvBtn"));
    h.Frame();
    // An ASSERT, because the missing dot below means nothing unless the steamer has really reached
    // its maximum.
    ASSERT_EQ(StuffLevel(10003), Stuff(10003)->levelMax);
    ASSERT_TRUE(Tap(std::string(kNormalRoot) + "LevelUI/BackBtn"));
    h.Frame();
    EXPECT_TRUE(Shown(std::string(kPopupRoot) + "LevelInfoUI"));
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "LevelInfoUI/Window/UpgradeBtn/RedDot"));
}

// The build setting guards both the buttons and the action behind them, so the ordinary build is
// tried with a direct call as well.
TEST_F(UpgradeScreenTest, TheSectionButtonsWorkInADeveloperBuildOnly) {
    Open(4);
    EXPECT_FALSE(Shown(std::string(kNormalRoot) + "LevelUI/Test"));
    // Called directly because the hidden button cannot be tapped; no card of section 2 may appear
    // even so.
    LevelUI::Live()->ClickTest(true);
    h.Frame();
    EXPECT_EQ(Card(10021), nullptr);
    UPanelManager::Instance()->HidePanel(LevelUI::C_NAME, true);
    h.Frame();
    // Set while the screen is closed, so that the next opening shows the buttons.
    engine::BuildSettings::Set("developer", "true");
    Open(4);
    EXPECT_TRUE(Shown(std::string(kNormalRoot) + "LevelUI/Test"));
    ASSERT_TRUE(Tap(std::string(kNormalRoot) + "LevelUI/Test/Add"));
    h.Frame();
    EXPECT_NE(Card(10021), nullptr) << "section 2's cards below section 1's";
    EXPECT_NE(Card(10003), nullptr);
    // Cleared again because the setting is static and is not tied to this screen.
    engine::BuildSettings::Set("developer", "");
}

}  // namespace
