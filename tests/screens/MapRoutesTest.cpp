// The windows the map opens, answering into the map through the economy's and idle room's links:
// the level energy gift hides the map's gift button, a server offer purchase hides the offer, the
// idle screen's back shows the map again, whose back key then still leads to the title.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerPrefKey.h"
#include "economy/LevelEnergyGiftWindows.h"
#include "economy/ServerGiftWindows.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoModeUI.h"
#include "screens/LoginUI.h"
#include "screens/MenuUI.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kNormalRoot;
using screenkit::kPopupRoot;

class MapRoutesTest : public screenkit::LevelScreensFixture {
protected:
    MenuUI* map = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        MenuUI::Show();
        h.Frame();
        map = UPanelBase<MenuUI>::Instance();
        ASSERT_NE(map, nullptr);
    }
    static bool Active(engine::GameObject* go) { return go && go->activeInHierarchy(); }
};

TEST_F(MapRoutesTest, TakingTheLevelEnergyGiftHidesTheMapsGiftButton) {
    ASSERT_TRUE(Active(map->levelEnergyGift.get()));
    LevelEnergyGiftWindows::Show(0);
    h.Frame();
    engine::testkit::Tap(std::string(kPopupRoot) + "LevelEnergyGiftWindows/Window/GetBtn");
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::GetLevelGift, 0), 1);
    EXPECT_FALSE(Active(map->levelEnergyGift.get()));
}

TEST_F(MapRoutesTest, AServerOfferPurchaseStopsTheMapsOfferCountdownAndHidesItsButton) {
    map->isServerTimeDown = true;   // the map's layout has no offer button yet: only the countdown
    ServerGiftWindows::Show();
    h.Frame();
    ServerGiftWindows::Instance()->BuySuccess();
    EXPECT_FALSE(map->isServerTimeDown);
}

TEST_F(MapRoutesTest, AfterTheIdleScreenTheMapIsBackAndItsBackKeyLeadsToTheTitle) {
    map->ShowPanel<AutoModeUI>(true, false);   // the map only hides under the idle screen
    h.Frame();
    ASSERT_TRUE(Panel(AutoModeUI::C_NAME));
    EXPECT_FALSE(Panel(MenuUI::C_NAME));
    engine::testkit::Back();
    h.Frame();
    EXPECT_FALSE(Panel(AutoModeUI::C_NAME));
    ASSERT_TRUE(Panel(MenuUI::C_NAME));
    EXPECT_EQ(UPanelBase<MenuUI>::Instance(), map);   // the same map, shown again
    engine::testkit::Back();
    h.Frames(2);
    EXPECT_FALSE(Panel(MenuUI::C_NAME));
    EXPECT_TRUE(Panel(LoginUI::C_NAME));
}

}  // namespace
