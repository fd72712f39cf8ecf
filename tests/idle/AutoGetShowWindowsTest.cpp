// The gained-money window the idle screens open: the text as given, recorded, and closed by OK
// or the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/UPanelManager.h"
#include "idle/AutoGetShowWindows.h"

namespace {

// Opens the window twice in one scene, closing it first with a tap on OK and then with the back
// key, so the second pass also proves that a closed window opens again. The static list of shown
// texts is cleared first, because the last check expects exactly these two, in order.
TEST(AutoGetShowWindowsTest, ShowsTheGainedMoneyUntilOkOrTheBackKey) {
    engine::testkit::Harness h;
    engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
    h.Frame();
    AutoGetShowWindows::shownTexts.clear();
    const std::string path = "UIScene/Canvas/_PopupRoot/AutoGetShowWindows";
    for (bool backKey : {false, true}) {
        AutoGetShowWindows::Show(backKey ? "2.5m" : "1.2K");
        h.Frame();
        auto* window = UPanelBase<AutoGetShowWindows>::Instance();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->gameObject()->activeInHierarchy());
        EXPECT_EQ(window->showNumText->text, backKey ? "2.5m" : "1.2K");
        if (backKey) engine::testkit::Back();
        else engine::testkit::Tap(path + "/PopAnim/SureBtn");
        // Closing is not expected at once: 64 frames pass before the panel manager must have no
        // such panel.
        h.Frames(64);
        EXPECT_EQ(UPanelManager::Instance()->GetPanel(AutoGetShowWindows::C_NAME), nullptr) << backKey;
    }
    EXPECT_EQ(AutoGetShowWindows::shownTexts, (std::vector<std::string>{"1.2K", "2.5m"}));
}

}  // namespace
