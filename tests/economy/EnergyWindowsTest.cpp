// The energy window (the diamond refill, the energy video, the diamond offer when short) and the
// purchase confirmation dialog, opened on the game's content and driven by taps.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "economy/BuyPowerUI.h"
#include "economy/BuyTipsUI.h"
#include "economy/ShopUI.h"
#include "framework/UConstants.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "tests/economy/EconomyWindowsFixture.h"

namespace {

// Drives the energy window and the confirmation dialog by taps, then reads back balances, saved
// counters, toasts and the panels left on screen. A test sets the diamonds or energy it depends
// on, opens the window, taps a button by its path under the popup root and, for a video, calls
// Watched() to deliver the answer before checking. Panel() gives null for a window that was closed
// but kept, while GetPanel() still finds it, so the two together tell a hidden window from one
// that is gone.
constexpr int kDiamond = UConstants::DIAMOND_ID;

class EnergyWindowsTest : public economykit::EconomyWindowsFixture {
protected:
    static int Energy() { return PlayerDataManager::GetGamePower(); }
    // The frame has to run before the panel is looked up. A failed ASSERT here returns from this
    // helper only, so the calling test goes on to its next line.
    void Open() {
        BuyPowerUI::Show();
        h.Frame();
        ASSERT_NE(Panel(BuyPowerUI::C_NAME), nullptr);
    }
    static bool VideoButton() { return Shown(std::string(screenkit::kPopupRoot) + "BuyPowerUI/Window/VideoBtn"); }
};

TEST_F(EnergyWindowsTest, TheRefillCostsItsPriceRowsDiamondsAndIsRefusedWithAFullBar) {
    // 500 is well above the price of 200, so the refusal below can only come from the full bar and
    // not from a shortage.
    DataManager::setCount(kDiamond, 500);
    Open();
    EXPECT_EQ(UPanelBase<BuyPowerUI>::Instance()->priceTxt->text, "200");
    ASSERT_TRUE(TapPopup("BuyPowerUI/Window/BuyBtn"));
    EXPECT_TRUE(Toasted("menuui_powertips")) << "a full bar";
    EXPECT_EQ(DataManager::getCount(kDiamond), 500);
    EXPECT_TRUE(pages.empty());

    PlayerDataManager::SetGamePower(0);
    // Exactly the price: 200 - 200 leaves 0, so an equal balance is enough. The next test covers
    // 199.
    DataManager::setCount(kDiamond, 200);
    ASSERT_TRUE(TapPopup("BuyPowerUI/Window/BuyBtn"));
    EXPECT_EQ(pages, std::vector<int>{11});
    EXPECT_EQ(DataManager::getCount(kDiamond), 0);
    EXPECT_EQ(Energy(), 5);
    EXPECT_TRUE(Toasted("BuySuccess"));
    // Closing takes time, so the panel is checked only after 0.4 s.
    Seconds(0.4);
    EXPECT_EQ(Panel(BuyPowerUI::C_NAME), nullptr) << "closed after the purchase";
    EXPECT_NE(UPanelManager::Instance()->GetPanel(BuyPowerUI::C_NAME), nullptr) << "kept";
}

TEST_F(EnergyWindowsTest, ShortOfDiamondsTheDiamondShopOpensAndItsCloseBringsTheWindowBack) {
    PlayerDataManager::SetGamePower(1);
    // One diamond below the price of 200, the largest balance that must still be refused.
    DataManager::setCount(kDiamond, 199);
    Open();
    ASSERT_TRUE(TapPopup("BuyPowerUI/Window/BuyBtn"));
    EXPECT_TRUE(pages.empty()) << "nothing bought";
    EXPECT_EQ(DataManager::getCount(kDiamond), 199);
    EXPECT_EQ(Panel(BuyPowerUI::C_NAME), nullptr);
    ASSERT_NE(Panel(ShopUI::C_NAME), nullptr);
    EXPECT_EQ(UPanelBase<ShopUI>::Instance()->curShopType, ShopUI::shopType::eDiamond);
    // The back key closes the shop on top, and that close is what shows the energy window again.
    engine::testkit::Back();
    Seconds(0.4);
    EXPECT_EQ(Panel(ShopUI::C_NAME), nullptr);
    EXPECT_NE(Panel(BuyPowerUI::C_NAME), nullptr);
}

TEST_F(EnergyWindowsTest, ThreeVideosADayEachGiveAPointThenTheButtonWaitsForTheNextDay) {
    PlayerDataManager::SetGamePower(0);
    // Starting from no energy, the pass number is both the expected energy and the expected day's
    // count: 1, 2, 3.
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        Open();
        ASSERT_TRUE(VideoButton());
        ASSERT_TRUE(TapPopup("BuyPowerUI/Window/VideoBtn"));
        Watched();
        EXPECT_EQ(Energy(), video);
        EXPECT_EQ(UPlayerUtils::GetInt("FreeEnergyCount", 0), video);
        ASSERT_NE(Panel(AwardDisPlayUI::C_NAME), nullptr);
        EXPECT_EQ(UPanelBase<AwardDisPlayUI>::Instance()->awardStr, "3_1");
        // Unlike a diamond purchase, which keeps the hidden window, a finished video removes it,
        // so every pass has to open it anew.
        EXPECT_EQ(UPanelManager::Instance()->GetPanel(BuyPowerUI::C_NAME), nullptr) << "gone with the video";
        // Removed so that the next pass finds a reward window of its own and not this one.
        UPanelManager::Instance()->HidePanel(AwardDisPlayUI::C_NAME, true);
        h.Frame();
    }
    Open();
    EXPECT_FALSE(VideoButton()) << "three today";
    UPlayerUtils::Save("FreeEnergyCount", 0);  // the next day's reset
    // The window is reopened after the reset, so the button is judged on a fresh opening.
    UPanelManager::Instance()->HidePanel(BuyPowerUI::C_NAME, false);
    Open();
    EXPECT_TRUE(VideoButton());
}

TEST_F(EnergyWindowsTest, AVideoAnsweredAfterTheWindowWentStillGivesItsPoint) {
    PlayerDataManager::SetGamePower(2);
    Open();
    ASSERT_TRUE(TapPopup("BuyPowerUI/Window/VideoBtn"));
    // The window goes while its video is still unanswered, so the reward cannot depend on the
    // window being there: 2 + 1 gives 3.
    UPanelManager::Instance()->HidePanel(BuyPowerUI::C_NAME, true);
    h.Frame();
    Watched();
    EXPECT_EQ(Energy(), 3);
    EXPECT_EQ(UPlayerUtils::GetInt("FreeEnergyCount", 0), 1);
    EXPECT_NE(Panel(AwardDisPlayUI::C_NAME), nullptr);

    // a skipped video gives nothing and leaves the window open
    Open();
    ASSERT_TRUE(TapPopup("BuyPowerUI/Window/VideoBtn"));
    Watched(AdPlayResultCode::跳过);
    EXPECT_EQ(Energy(), 3);
    EXPECT_NE(Panel(BuyPowerUI::C_NAME), nullptr);
}

TEST_F(EnergyWindowsTest, TheConfirmationShowsItsVideoOnlyWithAWatchActionAndTheBackKeyCancels) {
    int confirmed = 0, cancelled = 0, watched = 0;
    const std::string video = std::string(screenkit::kPopupRoot) + "BuyTipsUI/Window/VideoBtn";
    // The callbacks are passed in the order confirm, watch, cancel. A null watch action is what
    // hides the video button.
    BuyTipsUI::Show("?", [&] { ++confirmed; }, nullptr, [&] { ++cancelled; });
    h.Frame();
    EXPECT_FALSE(Shown(video)) << "no watch action";
    engine::testkit::Back();
    Seconds(0.4);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(Panel(BuyTipsUI::C_NAME), nullptr);

    BuyTipsUI::Show("?", [&] { ++confirmed; }, [&] { ++watched; }, [&] { ++cancelled; });
    h.Frame();
    ASSERT_TRUE(Shown(video));
    ASSERT_TRUE(TapPopup("BuyTipsUI/Window/VideoBtn"));
    Watched();
    EXPECT_EQ(watched, 1);
    // Still the one cancel from the first dialog: a dialog closed by its video does not count as
    // cancelled.
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(UPanelManager::Instance()->GetPanel(BuyTipsUI::C_NAME), nullptr);
}

}  // namespace
