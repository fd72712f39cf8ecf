// The windows the map opens, answering into the map through the economy's and idle room's links:
// the level energy gift hides the map's gift button, a server offer purchase hides the offer, the
// idle screen's back shows the map again, whose back key then still leads to the title.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/PlayerPrefKey.h"
#include "data/ChapterDataManager.h"
#include "economy/BookUI.h"
#include "economy/DailyTask.h"
#include "economy/LevelEnergyGiftWindows.h"
#include "economy/ServerGiftWindows.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoModeUI.h"
#include "screens/ChapterUI.h"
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

TEST_F(MapRoutesTest, EachRouteOpensItsPanelAndDestroysHidesOrKeepsTheMap) {
    struct Case {
        std::function<void(MenuUI*)> route;
        const char* panel;
        int maxPassed;   // highest passed level before the tap
        bool mapShown, mapKept;
    };
    const Case cases[] = {
        {[](MenuUI* m) { m->OnChapterUIClick(); }, ChapterUI::C_NAME, 0, false, false},
        {[](MenuUI* m) { m->ClickAutoMode(); }, nullptr, 9, true, true},    // not yet: the toast "itemopenlevel"
        {[](MenuUI* m) { m->ClickAutoMode(); }, AutoModeUI::C_NAME, 10, false, true},
        {[](MenuUI* m) { m->OnDailyTaskClick(); }, DailyTask::C_NAME, 0, true, true},
        {[](MenuUI* m) { m->EnterAtlasUI(); }, BookUI::C_NAME, 0, true, true},
        {[](MenuUI* m) { m->ClickLevelGift(); }, LevelEnergyGiftWindows::C_NAME, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel ? c.panel : "toast");
        MenuUI::Show();
        h.Frame();
        map = UPanelBase<MenuUI>::Instance();
        ASSERT_NE(map, nullptr);
        if (c.maxPassed > 0) ChapterDataManager::SetChapterLevel(1, c.maxPassed);
        c.route(map);
        h.Frame();
        if (c.panel) EXPECT_TRUE(Panel(c.panel));
        else EXPECT_TRUE(Toasted("itemopenlevel", {UFormatArg(10)}));
        EXPECT_EQ(bool(Panel(MenuUI::C_NAME)), c.mapShown);
        EXPECT_EQ(UPanelManager::Instance()->GetPanel(MenuUI::C_NAME) != nullptr, c.mapKept);
        if (c.panel) UPanelManager::Instance()->HidePanel(c.panel, true);
        h.Frame();
    }
}

}  // namespace
