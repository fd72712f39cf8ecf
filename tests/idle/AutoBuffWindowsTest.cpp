// The buff window, by taps on its slots: the offers in table order and their refill, what a
// purchase pays and changes (income buffs truncated, cost buffs on a shop's upgrade price), the
// money button's red dot, a buff bought while the street earns, and purchases across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IdleScreenFixture.h"
#include "data/PlayerPrefKey.h"
#include "engine/testing/Input.h"
#include "idle/AutoBuffBuyWindows.h"
#include "idle/AutoBuffItem.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoLevelWindows.h"
#include "idle/AutoPrefs.h"
#include "kit/UIManager.h"

namespace {

using idletest::Buff;
using idletest::kPopup;
using idletest::kScreen;

// Path prefix of the buff window's nodes; tests add a slot name, so BuySlot(2) taps "Slot2/Btn"
// under it.
const std::string kWindow = std::string(kPopup) + "AutoBuffBuyWindows/PopAnim/";

// Twenty income buffs x2 on shops 1 to 3 in turn (prices 1000 x 3^n).
std::vector<Buff> Twenty() {
    // Each row is id, shop, buff type and value. The shop number starts at 1, so row 24003 (i = 2)
    // names shop 3, which the tests reach as Row(2).
    std::vector<Buff> rows;
    for (int i = 0; i < 20; ++i) rows.push_back({24001 + i, i % 3 + 1, 1, 2});
    return rows;
}

class AutoBuffWindowsTest : public idletest::IdleScreenFixture {
protected:
    // Hides the helper of the same name on purpose: Init has to run after the rows change, so that
    // the catalog is built from the new table.
    void UseBuffs(const std::vector<Buff>& rows) {
        idletest::UseBuffs(rows);
        Idle().Init();
    }
    // Shows the main screen only when it isn't up yet, so a test may call this after Show() or
    // after closing the window. The tap is checked with EXPECT because ASSERT can't be used in a
    // function that returns a value.
    AutoBuffBuyWindows* Open() {
        if (!AutoModeUI::Shown()) Show();
        EXPECT_TRUE(engine::testkit::Tap(std::string(kScreen) + "MoneyBtn"));
        h.Frame();
        return AutoBuffBuyWindows::Shown();
    }
    // The slot is a position among the current offers, not a buff id: after a purchase the later
    // offers move up, and the same slot holds another buff. A failed ASSERT leaves only this
    // helper, not the calling test.
    void BuySlot(int slot) {
        ASSERT_TRUE(engine::testkit::Tap(kWindow + "Slot" + std::to_string(slot) + "/Btn"));
        h.Frame();
    }
    // Reads the visible slots in window order. Hidden slots are skipped, so an empty result means
    // that nothing is on offer.
    static std::vector<int> Offers(const AutoBuffBuyWindows* window) {
        std::vector<int> ids;
        for (const auto& item : window->buffItemUIList)
            if (item && item->Slot()->activeSelf()) ids.push_back(item->curBuffData->id);
        return ids;
    }
    // A missing image or sprite gives an empty name, so the comparison fails instead of crashing
    // the test.
    static std::string Sprite(const engine::Image* img) { return img && img->sprite ? img->sprite->name() : ""; }
};

TEST_F(AutoBuffWindowsTest, OffersTheFirstEightAndRefillsAfterTheThirdIsBought) {
    UseBuffs(Twenty());
    // Enough for the first three prices (1000, 3000, 9000) but not for the fourth, 27000.
    SetMoney(20000);
    AutoBuffBuyWindows* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Offers(window), (std::vector<int>{24001, 24002, 24003, 24004, 24005, 24006, 24007, 24008}));
    AutoBuffItem* first = window->buffItemUIList[0].get();
    EXPECT_EQ(first->buffCost->text, "1000");
    EXPECT_EQ(first->buffName->text, LocalizationManager::Instance().GetLocalizationText("AutoBuff", LocalizationManager::Instance().GetLocalizationText(Row(0).name), 2.f));
    EXPECT_EQ(Sprite(window->buffItemUIList[3]->buffBtn->gameObject()->GetComponent<engine::Image>()), AutoBuffItem::kNotReadySprite)
        << "27000 is more than the money";

    // Read before the purchase, so the check below is on the ratio and not on a fixed multiplier.
    const double k = AutoDataSup::GetBenefitMultiple(Row(2));
    BuySlot(2);  // 24003: 9000, shop 2 x2
    EXPECT_DOUBLE_EQ(Money(), 11000);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetBenefitMultiple(Row(2)), 2 * k);
    EXPECT_TRUE(AutoBuildDataManager::IsBuyAutoBuff(24003));
    // The bought 24003 leaves its place, the later offers close the gap, and 24009 joins at the
    // end.
    EXPECT_EQ(Offers(window), (std::vector<int>{24001, 24002, 24004, 24005, 24006, 24007, 24008, 24009}));
    EXPECT_EQ(AutoModeUI::Live()->benefitText->text, "11000");
}

// One fixture buff per case, the money for it (or not) given.
TEST_F(AutoBuffWindowsTest, APurchaseAppliesItsBuffOrNothingWithoutTheMoney) {
    struct Case {
        const char* what;
        Buff buff;
        double money;
        double kAfter;      // shop 0's multiplier after the tap, from 1
        float reduceAfter;  // shop 0's cost factor after the tap, from 0.9
        bool bought;
    };
    // In the second case the factor becomes 0.9 × (1 − 0.2) = 0.72: a cost buff scales what is
    // left and isn't subtracted from it.
    const Case cases[] = {
        {"x1.5 multiplies by 1, still spent", {24001, 1, 1, 1.5f}, 1000, 1, 0.9f, true},
        {"cost buff 0.2 takes a fifth off 0.9", {24001, 1, 2, 0.2f}, 1000, 1, 0.72f, true},
        {"x2 for every shop", {24001, 0, 1, 2}, 1000, 2, 0.9f, true},
        {"short of the price", {24001, 1, 1, 2}, 999, 1, 0.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseBuffs({c.buff});
        // The cases share one game, so the bought flag, the multiplier and the cost factor are set
        // back each time. With the flag left on, the next case would have no offer in slot 0.
        AutoBuildDataManager::SetBuyAutoBuff(24001, false);
        AutoPrefs::WriteDouble(AutoPrefs::Key(PlayerPrefKey::AutoBenefitMltiple, Row(0).id), 1, false);
        UPlayerUtils::Save(AutoPrefs::Key(PlayerPrefKey::AutoLevelReduce, Row(0).id), 0.9f);
        SetMoney(c.money);
        Open();
        BuySlot(0);
        EXPECT_EQ(AutoBuildDataManager::IsBuyAutoBuff(24001), c.bought);
        EXPECT_DOUBLE_EQ(Money(), c.bought ? c.money - 1000 : c.money);
        EXPECT_DOUBLE_EQ(AutoDataSup::GetBenefitMultiple(Row(0)), c.kAfter);
        EXPECT_FLOAT_EQ(AutoDataSup::GetLevelCostReduce(Row(0)), c.reduceAfter);
        AutoBuffBuyWindows::Shown()->ClickClose();
        Seconds(0.5);
    }
}

TEST_F(AutoBuffWindowsTest, ACostBuffLowersTheShopsPriceInItsUpgradeWindow) {
    UseBuffs({{24001, 1, 2, 0.2f}});
    // Brings the cost factor from 1 to 0.9, so the upgrade price of 50 shows as 45. The buff then
    // makes it 0.9 × 0.8 = 0.72, which gives 36.
    AutoDataSup::SetLevelCostReduce(Row(0), 0.1f);
    SetMoney(1000);
    Show();
    AutoLevelWindows::Show(Row(0), Item(0));
    h.Frame();
    // Looks the window up on each call, so it also reads the label after the window has been
    // closed and opened again.
    auto price = [] { return UPanelBase<AutoLevelWindows>::Instance()->benefitLevelUI.levelPrice->text; };
    EXPECT_NEAR(AutoDataSup::GetLevelCost(Row(0), true), 45, 1e-4);
    EXPECT_EQ(price(), UIManager::FormatAutoData(AutoDataSup::GetLevelCost(Row(0), true)));
    UPanelBase<AutoLevelWindows>::Instance()->ClikcClose();
    Seconds(0.5);
    Open();
    EXPECT_EQ(AutoBuffBuyWindows::Shown()->buffItemUIList[0]->buffName->text,
              LocalizationManager::Instance().GetLocalizationText("AutoBuffLevelCost", LocalizationManager::Instance().GetLocalizationText(Row(0).name), "20%"));
    BuySlot(0);
    AutoBuffBuyWindows::Shown()->ClickClose();
    Seconds(0.5);
    AutoLevelWindows::Show(Row(0), Item(0));
    h.Frame();
    EXPECT_NEAR(AutoDataSup::GetLevelCost(Row(0), true), 36, 1e-4);
    EXPECT_EQ(price(), UIManager::FormatAutoData(AutoDataSup::GetLevelCost(Row(0), true)));
}

TEST_F(AutoBuffWindowsTest, TheMoneyDotFollowsTheFirstOfferAndGoesOffWhenNoneIsLeft) {
    UseBuffs({{24001, 1, 1, 2}, {24002, 2, 1, 2}});  // 1000, then 3000
    auto dot = [] { return AutoModeUI::Live()->moneyRedPoint->activeSelf(); };
    SetMoney(999);
    Show();
    EXPECT_FALSE(dot());
    // The screen is shown anew after the money changes, and the dot is expected to match the new
    // amount from then on.
    Hide();
    SetMoney(4500);
    Show();
    EXPECT_TRUE(dot());
    Open();
    BuySlot(0);  // 3500 left: the next offer (3000) is affordable
    EXPECT_TRUE(dot());
    BuySlot(0);  // 500 left, nothing on offer
    EXPECT_FALSE(dot());
    EXPECT_TRUE(Offers(AutoBuffBuyWindows::Shown()).empty());
    EXPECT_FALSE(Shown(kWindow + "Slot0"));
    // With this much money, only the lack of an offer can keep the dot off.
    SetMoney(1e9);
    AutoModeUI::Live()->CheckRedPoint();
    EXPECT_FALSE(dot()) << "every buff bought";
}

TEST_F(AutoBuffWindowsTest, ABuffBoughtWhileShownCountsAtTheShopsNextCollect) {
    UseBuffs({{24001, 1, 1, 2}});
    SetMoney(1000);
    Show();
    // Shop 0 collects every 10 s. The first 11 s hold the collect at 10 s, and the next 11 s hold
    // the one at 20 s but not the one at 30 s.
    const Collect before = CollectOf(0, 11);  // at 10 s, shop 0 alone
    ASSERT_TRUE(before.Only(0));
    Open();
    BuySlot(0);
    const Collect after = CollectOf(0, 11);  // at 20 s
    ASSERT_TRUE(after.Only(0));
    EXPECT_DOUBLE_EQ(after.amount, 2 * before.amount);
}

TEST_F(AutoBuffWindowsTest, NothingBoughtIsOfferedAgainAfterARestart) {
    UseBuffs(Twenty());
    SetMoney(1e9);
    Open();
    BuySlot(0);
    // With 24001 gone the offers start at 24002, so slot 3 is 24005.
    BuySlot(3);  // 24005
    RestartGame();
    UseBuffs(Twenty());
    AutoBuffBuyWindows* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Offers(window), (std::vector<int>{24002, 24003, 24004, 24006, 24007, 24008, 24009, 24010}));
}

}  // namespace
