// The drawing-order lift of panels: root counters, balance over open and hide, markers.
#include <gtest/gtest.h>

#include <utility>

#include "PanelProbes.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/SpriteRenderer.h"
#include "framework/UPanelManager.h"
#include "framework/UResetPanelChilrenLayer.h"
#include "framework/URootsLayer.h"
#include "KrPaths.h"

using engine::Canvas;
using engine::GameObject;
using engine::LogType;
using engine::SpriteRenderer;

namespace {

using Orders = std::pair<int, int>;  // the panel's canvas, its sprite

// Every test gets a fresh UIScene and fixture layouts. The expected numbers follow one rule:
// opening raises the panel's lowest order to the root counter + 1, moves everything in the panel
// by that same amount (deltaLayer) and leaves the counter at the panel's highest order. PanelX
// rests at 0 and 5, so over a counter of 0 it moves by 1 to 1 and 6, and the counter reads 6.
class PanelLayerTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/panels"};
    UPanelManager* mgr = nullptr;

    // A failed ASSERT here makes gtest skip the test body, so the tests can use mgr unchecked. No
    // frame is run, so panels open before the manager's Start.
    void SetUp() override {
        GameObject* root = engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        ASSERT_NE(root, nullptr);
        mgr = root->GetComponent<UPanelManager>();
        ASSERT_NE(mgr, nullptr);
    }
    int Counter(UPanelType type = UPanelType::普通界面) { return mgr->GetPanelRootsLayer(type); }
    ProbePanel* Panel(const std::string& name) { return mgr->GetPanel(name)->GetComponent<ProbePanel>(); }
    // The panel must already have been made, with a Canvas on its top object and a child "Fx"
    // holding a SpriteRenderer, as no lookup is checked for null.
    Orders OrdersOf(const std::string& name) {
        GameObject* go = mgr->GetPanel(name);
        return {go->GetComponent<Canvas>()->sortingOrder, go->transform()->Find("Fx")->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder};
    }
    void Open(const std::string& name) { mgr->OpenPanel(name, "", true); }
    void Hide(const std::string& name) { mgr->HidePanel(name, false); }
};

TEST_F(PanelLayerTest, OpenHideOpenLiftsOnceAndRestores) {
    Open("PanelX");
    EXPECT_EQ(OrdersOf("PanelX"), Orders(1, 6));
    EXPECT_EQ(Counter(), 6);
    EXPECT_EQ(Panel("PanelX")->deltaLayer, 1);
    // lastPanelLayer is the lowest order after the lift. Hiding the topmost panel sets the counter
    // to lastPanelLayer - 1, here 0.
    EXPECT_EQ(Panel("PanelX")->lastPanelLayer, 1);
    EXPECT_EQ(Panel("PanelX")->maxLayer, 6);

    Hide("PanelX");
    EXPECT_EQ(OrdersOf("PanelX"), Orders(0, 5));
    EXPECT_EQ(Counter(), 0);

    Open("PanelX");
    EXPECT_EQ(OrdersOf("PanelX"), Orders(1, 6));
    EXPECT_EQ(Counter(), 6);
    // Both enables are counted on one instance, so the second lift started from the orders that
    // the hide had put back.
    EXPECT_EQ(Panel("PanelX")->enables, 2);
}

TEST_F(PanelLayerTest, TwoThousandOpenHideCyclesLeaveOrdersAndCounterAsAfterTheFirst) {
    Open("PanelX");
    Hide("PanelX");
    const Orders rest = OrdersOf("PanelX");
    Open("PanelX");
    const Orders shown = OrdersOf("PanelX");
    const int shownCounter = Counter();
    Hide("PanelX");
    // An error of only 1 per cycle would show as 2000 in the comparisons after the loop.
    for (int i = 0; i < 2000; ++i) {
        Open("PanelX");
        // Runs in 20 of the cycles, while the panel is shown, so that per-frame work also gets its
        // turn between a lift and its undoing.
        if (i % 100 == 0) h.Frame();
        Hide("PanelX");
    }
    EXPECT_EQ(OrdersOf("PanelX"), rest);
    EXPECT_EQ(Counter(), 0);
    Open("PanelX");
    EXPECT_EQ(OrdersOf("PanelX"), shown);
    EXPECT_EQ(Counter(), shownCounter);
}

TEST_F(PanelLayerTest, LaterPanelLandsAboveAndTheTopmostHideRestoresTheCounterBelowIt) {
    Open("PanelA");
    Open("PanelB");
    EXPECT_EQ(OrdersOf("PanelA"), Orders(1, 6));
    // B's lowest order 0 goes to 6 + 1, a lift of 7, which takes 5 to 12.
    EXPECT_EQ(OrdersOf("PanelB"), Orders(7, 12));
    EXPECT_EQ(Counter(), 12);

    Hide("PanelA");  // not topmost: the counter stays at B's top
    EXPECT_EQ(OrdersOf("PanelA"), Orders(0, 5));
    EXPECT_EQ(Counter(), 12);

    Hide("PanelB");  // topmost: back to B's lastPanelLayer - 1, A's top though A is hidden
    EXPECT_EQ(OrdersOf("PanelB"), Orders(0, 5));
    EXPECT_EQ(Counter(), 6);
}

TEST_F(PanelLayerTest, ReopeningAShownPanelLiftsItByNameAndHidingUndoesEveryLift) {
    Open("PanelX");
    Open("PanelX");  // already shown: only the by-name lift, above the current counter
    EXPECT_EQ(OrdersOf("PanelX"), Orders(7, 12));
    // deltaLayer holds the latest lift alone: the first raised 0 to 1, the second 1 to 7. The hide
    // has to take off 1 + 6 = 7 to get back to 0 and 5.
    EXPECT_EQ(Panel("PanelX")->deltaLayer, 6);
    EXPECT_EQ(Panel("PanelX")->lastPanelLayer, 7);
    EXPECT_EQ(Counter(), 12);
    Hide("PanelX");
    EXPECT_EQ(OrdersOf("PanelX"), Orders(0, 5));
    EXPECT_EQ(Counter(), 0);  // it was on top of itself: nothing else is shown

    // Re-opened above another shown panel, then hidden: the counter returns to that panel's top.
    Open("PanelA");
    Open("PanelB");
    Open("PanelA");
    // A stood at 1 and 6 with the counter at 12, so this lift is 12. Hiding A then gives 13 - 1 =
    // 12, which is B's top.
    EXPECT_EQ(OrdersOf("PanelA"), Orders(13, 18));
    Hide("PanelA");
    EXPECT_EQ(OrdersOf("PanelA"), Orders(0, 5));
    EXPECT_EQ(Counter(), 12);
}

TEST_F(PanelLayerTest, PanelAlreadyAboveTheCounterIsNotLowered) {
    Open("High");
    auto* panel = mgr->GetPanel("High")->GetComponent<ProbePanel>();
    // The lift would aim for 0 + 1, but the panel already stands at 50, so it moves by 0. The
    // counter still rises to 50, which puts the next panel of this root above it.
    EXPECT_EQ(panel->deltaLayer, 0);
    EXPECT_EQ(mgr->GetPanel("High")->GetComponent<Canvas>()->sortingOrder, 50);
    EXPECT_EQ(Counter(), 50);
}

TEST_F(PanelLayerTest, PopupsCountFromTheirOwnRoot) {
    Open("PanelA");
    Open("Popup");
    // The popup root counts from 10000, so resting orders 0 and 2 are lifted by 10001. PanelA's
    // top of 6 plays no part.
    EXPECT_EQ(OrdersOf("Popup"), Orders(10001, 10003));
    EXPECT_EQ(Counter(UPanelType::弹窗界面), 10003);
    EXPECT_EQ(Counter(), 6);
    Hide("Popup");
    // The popup's lowest order was 10001, and 10001 - 1 is the root's starting value, not 0.
    EXPECT_EQ(Counter(UPanelType::弹窗界面), 10000);
}

TEST_F(PanelLayerTest, MarkerSetsItsOrderBeforeTheFirstLiftOnlyAndThePanelGetsACanvas) {
    Open("Marked");
    GameObject* go = mgr->GetPanel("Marked");
    GameObject* badge = go->transform()->Find("Badge")->gameObject();
    auto* fx = go->transform()->Find("Fx")->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_NE(badge->GetComponent<Canvas>(), nullptr);
    ASSERT_NE(go->GetComponent<Canvas>(), nullptr);  // made by the lift, with its hit-tester
    EXPECT_NE(go->GetComponent<engine::GraphicRaycaster>(), nullptr);
    // Lowest order 0 (no panel canvas), so everything goes up by 1: badge 3 -> 4, sprite 1 -> 2.
    EXPECT_EQ(go->GetComponent<Canvas>()->sortingOrder, 1);
    EXPECT_EQ(badge->GetComponent<Canvas>()->sortingOrder, 4);
    EXPECT_TRUE(badge->GetComponent<Canvas>()->overrideSorting);
    EXPECT_EQ(fx->sortingOrder, 2);
    EXPECT_EQ(Counter(), 4);

    h.Frame();
    EXPECT_EQ(badge->GetComponent<UResetPanelChilrenLayer>(), nullptr);
    Hide("Marked");
    EXPECT_EQ(badge->GetComponent<Canvas>()->sortingOrder, 3);
    badge->GetComponent<Canvas>()->sortingOrder = 7;
    Open("Marked");  // the marker is gone: 7 is kept and lifted
    // The counter is back at 0, so the lift is 1 and 7 becomes 8. A marker still at work would
    // have reset the badge to 3 and given 4.
    EXPECT_EQ(badge->GetComponent<Canvas>()->sortingOrder, 8);
}

TEST_F(PanelLayerTest, NoLiftWhenSwitchedOff) {
    mgr->AutoCanvasOrder = false;
    Open("PanelX");
    EXPECT_EQ(OrdersOf("PanelX"), Orders(0, 5));
    EXPECT_EQ(Counter(), 0);
    Hide("PanelX");
    // Hide must not subtract a lift that was never applied, or the orders would drop below 0 and
    // 5.
    EXPECT_EQ(OrdersOf("PanelX"), Orders(0, 5));
}

TEST_F(PanelLayerTest, LiftWithoutManagerOrRootMarkerIsSkippedWithOneLine) {
    // A panel under a plain object: no URootsLayer on its parent.
    GameObject* holder = GameObject::Create("Holder");
    // The panel is made without OpenPanel, so the lift is reached through its enable hook when it
    // is activated.
    GameObject* stray = engine::Instantiate(engine::Assets::Load("UIPrefabs/PanelA"), holder->transform());
    stray->SetActive(true);
    EXPECT_EQ(h.log.Count(LogType::Warning), 1) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "PanelA的父节点上没有URootsLayer，跳过层级调整"));
    EXPECT_EQ(stray->GetComponent<Canvas>()->sortingOrder, 0);
    // Hiding after a skipped lift has nothing to undo, so the order stays 0.
    stray->SetActive(false);
    EXPECT_EQ(stray->GetComponent<Canvas>()->sortingOrder, 0);

    // No manager at all.
    engine::Object::DestroyImmediate(mgr->gameObject());
    // Drops the warning from the first half, so that the count of 1 below covers this activation
    // alone.
    h.log.Clear();
    stray->SetActive(true);
    EXPECT_EQ(h.log.Count(LogType::Warning), 1) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "PanelA找不到UPanelManager，跳过层级调整"));
    EXPECT_EQ(stray->GetComponent<Canvas>()->sortingOrder, 0);
}

// Has no SetUp, because its test makes a different scene root with panels already in it; the
// UIScene of the other fixture would add a second manager.
class PanelSceneSetUpTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/panels"};
};

TEST_F(PanelSceneSetUpTest, PanelEnabledWithTheSceneRunsTheManagerSetUpFirst) {
    GameObject* root = engine::Instantiate(engine::Assets::Load("UIPrefabs/UISceneWithPanels"));
    auto* mgr = root->GetComponent<UPanelManager>();
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(mgr->isAlreadyInit);  // run by PanelX's enable hook, before the manager's Start
    GameObject* x = mgr->GetPanel("PanelX");
    ASSERT_NE(x, nullptr);
    // PanelX was never passed to OpenPanel, yet it gets the usual lift from 0 to 1 and leaves the
    // counter at 6.
    EXPECT_EQ(x->GetComponent<Canvas>()->sortingOrder, 1);
    EXPECT_EQ(mgr->GetPanelRootsLayer(UPanelType::普通界面), 6);
    EXPECT_EQ(mgr->mShownPanelStack, (std::vector<std::string>{"PanelX", "Orphan"}));
    // A scene panel without layout: logged at set-up, recorded, and the back key stops at it.
    EXPECT_TRUE(h.log.Contains(LogType::Error, "找不到预制体UIPrefabs/Orphan,请检查路径或名称"));
    EXPECT_NE(mgr->GetPanel("Orphan"), nullptr);
    // Orphan is the top entry, so the back key does not reach PanelX below it, and hiding Orphan
    // by name does not take it off the stack either.
    mgr->PanelReturn();
    EXPECT_EQ(mgr->mShownPanelStack, (std::vector<std::string>{"PanelX", "Orphan"}));
    mgr->HidePanel("Orphan", false);
    EXPECT_EQ(mgr->mShownPanelStack, (std::vector<std::string>{"PanelX", "Orphan"}));
}

}  // namespace
