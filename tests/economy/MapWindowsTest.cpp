// The windows the chapter map opens: their back buttons, the back key, and the calls they make
// into the map through the economy's and idle room's links.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "economy/BookUI.h"
#include "economy/DailyTask.h"
#include "economy/EconomyLinks.h"
#include "economy/LevelEnergyGiftWindows.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoModeUI.h"
#include "idle/IdleLinks.h"

namespace {

using engine::testkit::Back;
using engine::testkit::Tap;

constexpr const char* kNormal = "UIScene/Canvas/_NormalRoot/";
constexpr const char* kPopups = "UIScene/Canvas/_PopupRoot/";

class MapWindowsTest : public ::testing::Test {
protected:
    // Declared before the two link scopes, so it is constructed first and destroyed last; the
    // links are gone before the engine is.
    engine::testkit::Harness h;
    EconomyLinks::Scoped economyLinks;
    IdleLinks::Scoped idleLinks;
    int energyRedraws = 0, mapShown = 0;

    void SetUp() override {
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        // Both handlers capture the fixture and count calls, so a test can tell that a window
        // reached the map without a real map being there.
        EconomyLinks::Get().updateLevelEnergyUI = [this] { ++energyRedraws; };
        IdleLinks::Get().menuShow = [this] { ++mapShown; };
    }
    // False both for a panel that was never created and for one that is inactive, so the tests
    // assert true first to make a later false mean "closed".
    static bool Open(const std::string& name) {
        engine::GameObject* go = UPanelManager::Instance()->GetPanel(name);
        return go && go->activeInHierarchy();
    }
    // Runs 1/64 s frames and rounds to the nearest: 0.4 s is 25.6 frames, so 26 run.
    void Seconds(double s) { h.Frames(int(s * 64 + 0.5)); }
};

TEST_F(MapWindowsTest, TasksAndBookRunTheirReturnActionOnceByButtonOrBackKey) {
    int tasksBack = 0, bookBack = 0;
    DailyTask::Show([&] { ++tasksBack; });
    h.Frame();
    ASSERT_TRUE(Open("DailyTask"));
    ASSERT_TRUE(Tap(std::string(kPopups) + "DailyTask/Window/CloseBtn"));
    EXPECT_EQ(tasksBack, 0) << "after the popup's close";
    Seconds(0.4);
    EXPECT_FALSE(Open("DailyTask"));
    EXPECT_EQ(tasksBack, 1);

    BookUI::Show([&] { ++bookBack; });  // the book closes after its close animation
    h.Frame();
    ASSERT_TRUE(Open("BookUI"));
    Back();
    Seconds(0.4);
    EXPECT_FALSE(Open("BookUI"));
    EXPECT_EQ(bookBack, 1);
    // Still 1: closing the book must not run the action handed to the earlier window again.
    EXPECT_EQ(tasksBack, 1);
    // no return action: the window only closes
    BookUI::Show(nullptr);
    h.Frame();
    Back();
    Seconds(0.4);
    EXPECT_FALSE(Open("BookUI"));
}

TEST_F(MapWindowsTest, TheIdleScreenShowsItsMoneyShortAndItsBackShowsTheMapAgain) {
    IdleLinks::Get().isGuideAuto = [](int) { return true; };  // no idle guide over the screen
    // 123456 is 0.123456 of a million, which the screen shortens to three decimals and an "m".
    AutoBuildDataManager::Instance().SetBenefit(123456);
    UPanelManager::Instance()->OpenPanel("AutoModeUI");
    h.Frame();
    ASSERT_TRUE(Open("AutoModeUI"));
    EXPECT_EQ(AutoModeUI::Instance()->benefitText->text, "0.123m");
    Back();
    h.Frame();
    EXPECT_FALSE(Open("AutoModeUI"));
    EXPECT_EQ(mapShown, 1);
}

TEST_F(MapWindowsTest, WithoutTheMapTheWindowsStillClose) {
    // Default links replace the handlers set in SetUp. The button's call then finds no handler,
    // and the test expects the window to close anyway and the log to name the unset link.
    EconomyLinks::Get() = EconomyLinks::Links{};
    IdleLinks::Get() = IdleLinks::Links{};
    LevelEnergyGiftWindows::Show(5);
    h.Frame();
    ASSERT_TRUE(Tap(std::string(kPopups) + "LevelEnergyGiftWindows/Window/GetBtn"));
    Seconds(0.4);
    EXPECT_FALSE(Open("LevelEnergyGiftWindows"));
    EXPECT_TRUE(h.log.Contains("EconomyLinks.updateLevelEnergyUI"));
}

}  // namespace
