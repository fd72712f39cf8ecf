// Rect transforms and layout groups.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "KrPaths.h"

using namespace engine;

namespace {

// Checks where UI rects end up on screen, both when they are set by hand through anchors, pivot
// and size and when a layout group places them. Each test starts from the root canvas made in
// SetUp, hangs children under it with the Rect helper, and compares world rects written as x, y,
// width, height with y pointing up. The first test reads the rects straight after each change,
// while the layout test steps a frame before it reads them.
class UiLayoutTest : public ::testing::Test {
protected:
    testkit::Harness h{KR_TEST_FIXTURES "/ui"};
    RectTransform* canvas = nullptr;

    void SetUp() override {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        canvas = RectTransform::Of(go);
    }
    // Sets just the size, so anchors and pivot keep their defaults, which centre the rect in its
    // parent. The name hides engine::Rect inside the tests, so they have to write that type in
    // full.
    RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }
};

TEST_F(UiLayoutTest, RectFollowsAnchorsParentAndReparenting) {
    EXPECT_EQ(canvas->WorldRect(), (engine::Rect{0, 0, 1080, 1920}));  // a root canvas covers the screen
    RectTransform* panel = Rect("Panel", canvas, {400, 200});
    RectTransform* bar = Rect("Bar", panel, {-20, 50});  // stretched across, 10 in from each side
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, -5});
    // The panel spans x 340..740 and y 860..1060. The width is 400 - 20 = 380 starting at x 350,
    // and the top edge, where the pivot is, lies 5 below 1060, so the bar covers y 1005..1055.
    EXPECT_EQ(bar->WorldRect(), (engine::Rect{350, 1005, 380, 50}));

    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);  // the child follows
    EXPECT_EQ(bar->WorldRect(), (engine::Rect{250, 1005, 580, 50}));

    panel->SetPosition({100, 100, 0});  // a world move updates the anchored position
    // The anchors meet at the canvas centre (540, 960), so the offset is 100 - 540 and 100 - 960.
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{-440, -860}));

    RectTransform* other = Rect("Other", canvas, {200, 200});
    other->SetAnchoredPosition({300, 0});
    bar->SetParent(other, false);  // local values kept: same anchored place in the new parent
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0, -5}));
    // The new parent spans x 740..940 with its top at 1060, so the stretched width becomes 200 -
    // 20 = 180.
    EXPECT_EQ(bar->WorldRect(), (engine::Rect{750, 1005, 180, 50}));
}

struct LayoutCase {
    const char* name;
    std::function<void(GameObject*)> setup;
    std::vector<engine::Rect> expected;  // world rects of the three 100 x 50 children
};

TEST_F(UiLayoutTest, LayoutGroupsPlaceChildren) {
    // The panel is 1000 x 400 in the middle of the screen: x 40..1040, y 760..1160.
    std::vector<LayoutCase> cases = {
        {"row, upper left, padding and spacing",
         [](GameObject* go) {
             auto* g = go->AddComponent<HorizontalLayoutGroup>();
             // 10 at the sides, 20 at top and bottom: the first child starts at 40 + 10 = 50 and
             // its lower edge is 1160 - 20 - 50 = 1090.
             g->padding = {10, 10, 20, 20};
             g->spacing = 5;
             g->childForceExpandWidth = g->childForceExpandHeight = false;
         },
         {{50, 1090, 100, 50}, {155, 1090, 100, 50}, {260, 1090, 100, 50}}},
        {"row, middle centre",
         [](GameObject* go) {
             auto* g = go->AddComponent<HorizontalLayoutGroup>();
             g->padding = {10, 10, 20, 20};
             g->spacing = 5;
             // The content is 3 * 100 + 2 * 5 = 310 wide inside 980, so it starts at 50 + (980 -
             // 310) / 2 = 385.
             g->childAlignment = TextAnchor::MiddleCenter;
             g->childForceExpandWidth = g->childForceExpandHeight = false;
         },
         {{385, 935, 100, 50}, {490, 935, 100, 50}, {595, 935, 100, 50}}},
        {"column, width controlled and expanded",
         [](GameObject* go) {
             auto* g = go->AddComponent<VerticalLayoutGroup>();
             g->spacing = 10;
             // The children take the panel's full 1000 instead of their own 100; the height stays
             // theirs, so each step down is 50 + 10.
             g->childControlWidth = true;
             g->childForceExpandHeight = false;
         },
         {{40, 1110, 1000, 50}, {40, 1050, 1000, 50}, {40, 990, 1000, 50}}},
        {"grid of two columns",
         [](GameObject* go) {
             auto* g = go->AddComponent<GridLayoutGroup>();
             // The cell size replaces the children's own 100 x 50. The third child wraps to the
             // second row, at 1060 - 100 - 10 = 950.
             g->cellSize = {200, 100};
             g->spacing = {10, 10};
             g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g->constraintCount = 2;
         },
         {{40, 1060, 200, 100}, {250, 1060, 200, 100}, {40, 950, 200, 100}}},
        {"grid of INT_MAX columns: one row, no overflow on the way",
         [](GameObject* go) {
             auto* g = go->AddComponent<GridLayoutGroup>();
             g->cellSize = {200, 100};
             g->spacing = {10, 10};
             g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             // Multiplying this count by the 210 column step does not fit an int, so the expected
             // row holds only if sizes come from the columns in use.
             g->constraintCount = INT_MAX;
         },
         {{40, 1060, 200, 100}, {250, 1060, 200, 100}, {460, 1060, 200, 100}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* panel = Rect("Panel", canvas, {1000, 400});
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 3; ++i) kids.push_back(Rect("Item" + std::to_string(i), panel, {100, 50}));
        // The centred row would show a mistake here: four counted children are 415 wide and would
        // start at 332.5, not 385.
        Rect("Hidden", panel, {100, 50})->gameObject()->SetActive(false);  // left out of the layout
        c.setup(panel->gameObject());
        h.Frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(kids[i]->WorldRect(), c.expected[i]) << "child " << i;
        Object::DestroyImmediate(panel->gameObject());
    }
}

}  // namespace
