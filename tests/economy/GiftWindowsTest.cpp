// The gift pack window on the game's content, driven by taps: the video packs' payouts (the chef
// pack's three videos, counted with the pre-level window; the coin pack by the chapter's
// progress), the prices by language, what closing scores, and a purchase of a pack without energy
// minutes starting no infinite period.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataFormat.h"
#include "data/UserJudgeManager.h"
#include "economy/EconomyLinks.h"
#include "economy/GiftPushManager.h"
#include "economy/PowerTimeManager.h"
#include "economy/TimeGiftWindows.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "framework/ULanguageManager.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "tests/economy/EconomyWindowsFixture.h"

namespace {

using ItemID = EnumManager::ItemID;

// Opens the gift window on one pack, taps its button or closes it, and checks what was paid,
// shown, saved and scored. Paid packs complete within the tap, while video packs pay only after
// Watched() delivers the answer. SetUp points two EconomyLinks callbacks at counters in the
// fixture, so a redraw of the map or the end of its timed offer can be seen without a map. Chef
// videos, purchase counts and the player's score are saved outside the window and outlive it, so
// later openings depend on them.
class GiftWindowsTest : public economykit::EconomyWindowsFixture {
protected:
    EconomyLinks::Scoped links;
    int mapRedraws = 0, timedOfferEnded = 0;

    void SetUp() override {
        EconomyWindowsFixture::SetUp();
        EconomyLinks::Get().showPowerData = [this] { ++mapRedraws; };
        EconomyLinks::Get().timeGiftBuySuccess = [this] { ++timedOfferEnded; };
    }
    TimeGiftWindows* Open(int pack, bool bounce = false, bool firstNeed = false) {
        TimeGiftWindows::ShowPanel(ItemID(pack), bounce, firstNeed, ItemID::更多时间);
        h.Frame();
        return UPanelBase<TimeGiftWindows>::Instance();
    }
    std::string Price(int pack) {
        // The list is in id order from 20001, so pack 20010 sits at place 9. An id outside the
        // list makes at() throw.
        return UPanelBase<TimeGiftWindows>::Instance()->pushGiftUI.at(size_t(pack - 20001)).giftCurPriceUI->text;
    }
    bool Get(int pack) { return TapPopup("TimeGiftWindows/Window/Gift" + std::to_string(pack) + "/BuyBtn"); }
    // Also true for a window that is hidden but kept, so false means it is really gone.
    static bool Exists() { return UPanelManager::Instance()->GetPanel(TimeGiftWindows::kPanelName) != nullptr; }
    static std::string Reward() { return UPanelBase<AwardDisPlayUI>::Instance()->awardStr; }
};

TEST_F(GiftWindowsTest, TheChefPackPaysOnItsThirdVideoCountedWithThePreLevelWindow) {
    Open(20010);
    EXPECT_EQ(Price(20010), "0/3");
    EXPECT_TRUE(Shown(std::string(screenkit::kPopupRoot) + "TimeGiftWindows/Window/Gift20010"));
    EXPECT_FALSE(Shown(std::string(screenkit::kPopupRoot) + "TimeGiftWindows/Window/Gift20001"));
    // The first two videos only move the counter and leave the window open. The third is tapped
    // separately below, because it pays and ends the offer.
    for (const char* after : {"1/3", "2/3"}) {
        ASSERT_TRUE(Get(20010));
        EXPECT_EQ(ads->shown.back().position, -19);
        Watched();
        EXPECT_EQ(Price(20010), after);
    }
    // The count is kept in the settings, not in the window, which lets the pre-level window share
    // it.
    EXPECT_EQ(engine::Settings::GetInt(TimeGiftWindows::kChefVideos, 0), 2);
    ASSERT_TRUE(Get(20010));
    Watched();
    EXPECT_EQ(DataManager::getCount(1), 188);
    for (int item : {152, 107, 108, 109, 150, 151}) EXPECT_EQ(DataManager::getCount(item), 1) << item;
    EXPECT_EQ(DataManager::getCount(8), 30);
    EXPECT_TRUE(PowerTimeManager::HasTimedInfinitePower());
    // The default of -1 shows that the payout wrote a 0 and did not just drop the key.
    EXPECT_EQ(engine::Settings::GetInt(TimeGiftWindows::kChefVideos, -1), 0);
    EXPECT_TRUE(GiftPushManager::Instance().IsBuySuccess(ItemID::视频厨师礼包));
    EXPECT_EQ(mapRedraws, 1);
    EXPECT_EQ(timedOfferEnded, 1);
    EXPECT_EQ(Panel(AwardDisPlayUI::C_NAME), nullptr) << "no reward window";
    Seconds(0.4);
    EXPECT_FALSE(Exists());

    // a count the pre-level window left
    engine::Settings::SetInt(TimeGiftWindows::kChefVideos, 1);
    Open(20010);
    EXPECT_EQ(Price(20010), "1/3");
}

TEST_F(GiftWindowsTest, AChefVideoAnsweredAfterTheWindowWentStillCounts) {
    Open(20010);
    ASSERT_TRUE(Get(20010));
    // The window is gone before the answer arrives, so the video has to be counted without it.
    UPanelManager::Instance()->HidePanel(TimeGiftWindows::kPanelName, true);
    h.Frame();
    Watched();
    EXPECT_EQ(engine::Settings::GetInt(TimeGiftWindows::kChefVideos, 0), 1);
}

TEST_F(GiftWindowsTest, TheVideoPacksPayTheirRewards) {
    struct Case {
        int pack;
        int passed;  // the first chapter's progress (it only grows)
        int position;
        std::string reward;
    };
    // The order of the rows matters: progress only grows, so the row with 5 levels has to run
    // before those with 25. A reward reads item_count, with a semicolon between items.
    const Case cases[] = {
        {20006, 1, -10, "1_50"},
        {20007, 5, -11, "20_100"},   // 100 coins drawn
        {20007, 25, -11, "20_200"},  // twice for 24 levels of the chapter past its first
        {20009, 25, -14, "108_1;20_150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        // With the balances at zero, the amount held after the video equals the amount paid.
        for (int id : {1, 20, 108}) DataManager::setCount(id, 0);
        Passed(1, c.passed);
        // Set to 1 so that the 0 checked after pack 20009 can only have been written by its
        // payout.
        UPlayerUtils::Save(PlayerPrefKey::RecordVideoItemGift, 1);
        // Leaves 100 as the only possible draw, since the upper end is not drawn. The coin pack
        // then pays exactly 100 at progress 5 and 200 at 25.
        Open(c.pack)->randomCoinCount = {100, 101};
        ASSERT_TRUE(Get(c.pack));
        EXPECT_EQ(ads->shown.back().position, c.position);
        Watched();
        ASSERT_NE(Panel(AwardDisPlayUI::C_NAME), nullptr);
        EXPECT_EQ(Reward(), c.reward);
        // The balances are compared with the reward while its window is still open: the items are
        // paid before anyone confirms.
        for (const UDataReward& r : UDataFormat::ParseReward(c.reward, {"test", 0, "reward"}))
            EXPECT_EQ(DataManager::getCount(r.itemId), r.count) << r.itemId;
        EXPECT_FALSE(Exists()) << "the window goes";
        if (c.pack == 20009) {
            EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::RecordVideoItemGift, -1), 0);
        }
        UPanelManager::Instance()->HidePanel(AwardDisPlayUI::C_NAME, true);
        h.Frame();
    }
    Open(20006);
    ASSERT_TRUE(Get(20006));
    // Item 1 was set to zero in the last pass and pack 20009 does not pay it, so any amount found
    // here would come from the skipped video.
    Watched(AdPlayResultCode::跳过);
    EXPECT_EQ(DataManager::getCount(1), 0) << "a skipped video pays nothing";
    EXPECT_TRUE(Exists());
}

TEST_F(GiftWindowsTest, PaidPacksReadInDollarsInEnglishAndInTheStorePriceOtherwise) {
    struct Case {
        engine::SystemLanguage language;
        const char *price, *old;
    };
    for (const Case& c : {Case{engine::SystemLanguage::English, "$4.99", "$5.99"},
                          Case{engine::SystemLanguage::ChineseSimplified, "￥4.99", "￥60"}}) {
        // The language is set before opening, so the window fills in its texts and prices in it.
        ULanguageManager::SetLanguage(c.language);
        TimeGiftWindows* window = Open(20001);
        EXPECT_EQ(Price(20001), c.price);
        EXPECT_EQ(window->pushGiftUI[0].giftOldPriceUI->text, c.old);
        EXPECT_EQ(window->pushGiftUI[0].giftTitleUI->text, ULanguageManager::GetString("gift_title_20001"));
        EXPECT_EQ(window->contentIcons.size(), 5u) << "the price row's five rewards";
        window->ClickClose();
        Seconds(0.4);
    }
}

TEST_F(GiftWindowsTest, APackWithoutEnergyMinutesStartsNoInfinitePeriod) {
    Open(20004);
    // A paid pack needs no video: the balance, the toast and the recorded page are all there right
    // after the tap.
    ASSERT_TRUE(Get(20004));
    EXPECT_EQ(pages, std::vector<int>{42});
    EXPECT_EQ(DataManager::getCount(1), 120);
    EXPECT_TRUE(Toasted("BuySuccess"));
    EXPECT_FALSE(PowerTimeManager::HasTimedInfinitePower()) << "so the next level still takes energy";
    EXPECT_EQ(mapRedraws, 0) << "not one of the map's timed packs";
    Seconds(0.4);
    EXPECT_FALSE(Exists());

    // the map's timed pack, bought to its limit, ends the map's offer
    Open(20001);
    ASSERT_TRUE(Get(20001));
    EXPECT_EQ(timedOfferEnded, 1);
}

// What closing scores: a non-paying player's score starts at 20 and each event moves it by its
// fixed amount (7: -10, 8: -4, 9: +15, 10: -15).
TEST_F(GiftWindowsTest, ClosingScoresAutomaticPopupsAndShortfallOffersOnce) {
    struct Case {
        const char* what;
        int pack;
        bool bounce, firstNeed, seenBefore, chargedBefore, buy;
        // The score expected after the close. A second popup of the chef pack gives 20 - 4 = 16,
        // and pack 20004 bought from a popup gives 20 + 2 + 5 - 4 = 23.
        float score;
        bool firstCharge;
    };
    const Case cases[] = {
        {"opened by a button", 20001, false, false, false, false, false, 20, false},
        {"the first popup of the chef pack", 20001, true, false, false, false, false, 10, false},
        {"the chef pack's popup again", 20001, true, false, true, false, false, 16, false},
        {"another pack's popup", 20004, true, false, false, false, false, 16, false},
        {"a shortfall offer before any first charge", 20004, false, true, false, false, false, 5, true},
        {"a shortfall offer after a first charge", 20004, false, true, false, true, false, 20, true},
        // bought (a first charge): the pay button's +2 and the payment's +5, and the close's score
        {"bought from a button", 20004, false, false, false, false, true, 27, true},
        {"bought from a popup", 20004, true, false, false, false, true, 23, true},
        {"a shortfall offer bought", 20004, false, true, false, false, true, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a new player. Without the restart and the wipe, the first charge or the
        // seen mark of one row would change the score of the next.
        h.Restart();
        engine::Settings::DeleteAll();
        SetUp();
        UserJudgeManager::Instance().InitUser(false, 20, 15);
        ASSERT_FLOAT_EQ(UserJudgeManager::Instance().BounceAbility(), 20);
        // Marks the chef pack's popup as already seen, which turns the -10 for its first close
        // into the -4 of a repeat.
        if (c.seenBefore) UPlayerUtils::Save(PlayerPrefKey::IsFirstLevelFour, 1);
        if (c.chargedBefore) PlayerDataManager::SetFirstCharge();
        Open(c.pack, c.bounce, c.firstNeed);
        // A purchase closes the window as well, so the score of the close is added to that of the
        // payment.
        if (c.buy) ASSERT_TRUE(Get(c.pack));
        else ASSERT_TRUE(TapPopup("TimeGiftWindows/Window/CloseBtn"));
        EXPECT_FLOAT_EQ(UserJudgeManager::Instance().BounceAbility(), c.score);
        EXPECT_EQ(PlayerDataManager::IsFirstCharge(), c.firstCharge);
        // The mark is set only when pack 20001 closes as a popup. The popups of 20004 and the
        // button opening leave it at 0.
        EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::IsFirstLevelFour, 0), c.seenBefore || (c.bounce && c.pack == 20001));
        // a second close of the same window scores nothing more
        UPanelBase<TimeGiftWindows>::Instance()->ClickClose();
        EXPECT_FLOAT_EQ(UserJudgeManager::Instance().BounceAbility(), c.score);
    }
}

}  // namespace
