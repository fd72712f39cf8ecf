// The UI passes reuse what they computed while its inputs read the same (meshes, layouts, the
// drawing order, the frame's hit list): whatever changes, by setter or by a field written
// directly, shows in the next frame, drawn or not, and a change made while hidden shows when
// the object is shown again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A backend that renders items: the Draw phase builds the list every frame.
class ItemBackend : public RenderBackend {
public:
    void Render(const DrawList&) override {}
};

struct Scene {
    GameObject* canvas = nullptr;
    RectTransform* panel = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
};

Scene Build() {
    Scene s;
    s.canvas = GameObject::Create("Canvas");
    s.canvas->AddComponent<RectTransform>();
    s.canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", s.canvas->transform());
    s.panel = panel->AddComponent<RectTransform>();
    s.panel->SetSizeDelta({400, 300});
    s.group = panel->AddComponent<CanvasGroup>();
    auto image = [&](const char* name, Vector2 pos) {
        GameObject* go = GameObject::Create(name, panel->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta({100, 50});
        return go->AddComponent<Image>();
    };
    s.a = image("A", {-100, 0});
    s.b = image("B", {100, 0});
    GameObject* label = GameObject::Create("Label", panel->transform());
    label->AddComponent<RectTransform>()->SetSizeDelta({300, 60});
    s.label = label->AddComponent<Text>();
    s.label->text = "one";
    return s;
}

const DrawItem* ItemOf(const DrawList& list, const Component* source) {
    for (const auto& item : list.items)
        if (item.source.get() == source) return &item;
    return nullptr;
}

// Reference-space bounds of an item's vertices.
Rect Bounds(const DrawItem& item) {
    Vector3 lo = item.vertices.front().position, hi = lo;
    for (const auto& v : item.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), 0};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), 0};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class UiChangeTest : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<testkit::Harness> h;
    void SetUp() override { Start(); }
    void Start() {
        h.reset();
        h = std::make_unique<testkit::Harness>();
        if (GetParam()) Drawing::SetBackend(std::make_shared<ItemBackend>());
    }
};

// Each change against what it must show, drawn by a backend (true) and headless (false).
TEST_P(UiChangeTest, EveryKindOfChangeShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::function<void(Scene&, const DrawList&)> check;
    };
    const Case cases[] = {
        {"colour written directly", [](Scene& s) { s.a->color = Color{1, 0, 0, 1}; },
         [](Scene& s, const DrawList& l) { EXPECT_EQ(ItemOf(l, s.a)->vertices[0].color, (Color{1, 0, 0, 1})); }},
        {"fill written directly",
         [](Scene& s) {
             s.a->type = Image::Type::Filled;
             s.a->fillMethod = Image::FillMethod::Horizontal;
             s.a->fillAmount = 0.5f;
         },
         [](Scene& s, const DrawList& l) { EXPECT_FLOAT_EQ(Bounds(*ItemOf(l, s.a)).width, 50); }},
        {"size by setter", [](Scene& s) { s.a->rectTransform()->SetSizeDelta({120, 80}); },
         [](Scene& s, const DrawList& l) { EXPECT_FLOAT_EQ(Bounds(*ItemOf(l, s.a)).height, 80); }},
        {"parent size stretches a child",
         [](Scene& s) {
             s.a->rectTransform()->SetAnchorMin({0, 0});
             s.a->rectTransform()->SetAnchorMax({1, 1});
             s.a->rectTransform()->SetSizeDelta({0, 0});
             s.panel->SetSizeDelta({500, 300});
         },
         [](Scene& s, const DrawList& l) { EXPECT_FLOAT_EQ(Bounds(*ItemOf(l, s.a)).width, 500); }},
        {"moved by its transform", [](Scene& s) { s.a->transform()->SetLocalPosition({-150, 20, 0}); },
         [](Scene& s, const DrawList& l) {
             EXPECT_FLOAT_EQ(Bounds(*ItemOf(l, s.a)).center().x - Bounds(*ItemOf(l, s.b)).center().x, -250);
         }},
        {"hidden", [](Scene& s) { s.a->gameObject()->SetActive(false); },
         [](Scene& s, const DrawList& l) { EXPECT_EQ(ItemOf(l, s.a), nullptr); }},
        {"disabled", [](Scene& s) { s.a->SetEnabled(false); },
         [](Scene& s, const DrawList& l) { EXPECT_EQ(ItemOf(l, s.a), nullptr); }},
        {"sibling order", [](Scene& s) { s.b->transform()->SetAsFirstSibling(); },
         [](Scene& s, const DrawList& l) { EXPECT_LT(ItemOf(l, s.b), ItemOf(l, s.a)); }},
        {"text written directly", [](Scene& s) { s.label->text = "one two three"; },
         [](Scene& s, const DrawList& l) { EXPECT_GT(ItemOf(l, s.label)->vertices.size(), 6u * 8); }},
        {"canvas-group alpha written directly", [](Scene& s) { s.group->alpha = 0.5f; },
         [](Scene& s, const DrawList& l) { EXPECT_FLOAT_EQ(ItemOf(l, s.b)->vertices[0].color.a, 0.5f); }},
        {"a group of its own at alpha zero", [](Scene& s) { s.a->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; },
         [](Scene& s, const DrawList& l) {
             EXPECT_EQ(ItemOf(l, s.a), nullptr);
             EXPECT_NE(ItemOf(l, s.b), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Scene s = Build();
        h->Frames(2);
        ASSERT_NE(ItemOf(Drawing::Current(), s.a), nullptr);
        c.change(s);
        h->Frame();
        c.check(s, Drawing::Current());
    }
}

TEST_P(UiChangeTest, AChangeMadeWhileHiddenShowsWhenShownAgain) {
    Scene s = Build();
    h->Frame();
    s.panel->gameObject()->SetActive(false);
    h->Frame();
    EXPECT_EQ(ItemOf(Drawing::Current(), s.a), nullptr);
    s.a->color = Color{0, 1, 0, 1};
    s.a->rectTransform()->SetSizeDelta({30, 30});
    s.label->text = "a longer text";
    h->Frame();
    s.panel->gameObject()->SetActive(true);
    h->Frame();
    const DrawItem* a = ItemOf(Drawing::Current(), s.a);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->vertices[0].color, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(Bounds(*a).width, 30);
    EXPECT_GT(ItemOf(Drawing::Current(), s.label)->vertices.size(), 6u * 10);
}

TEST_P(UiChangeTest, AGridPlacesAgainWhatItsInputsChange) {
    Scene s = Build();
    auto* grid = s.panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 50};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    h->Frame();
    RectTransform* a = s.a->rectTransform();
    RectTransform* b = s.b->rectTransform();
    Vector2 placedA = a->anchoredPosition();
    EXPECT_FLOAT_EQ(b->anchoredPosition().x - placedA.x, 50);

    a->SetAnchoredPosition({0, 0});  // moved by hand: the grid puts it back
    h->Frame();
    EXPECT_EQ(a->anchoredPosition(), placedA);

    grid->spacing = {10, 0};  // a setting written directly
    h->Frame();
    EXPECT_FLOAT_EQ(b->anchoredPosition().x - a->anchoredPosition().x, 60);

    a->gameObject()->SetActive(false);  // the next child takes the first cell
    h->Frame();
    EXPECT_EQ(b->anchoredPosition(), placedA);
}

TEST_P(UiChangeTest, TheHitTestSeesChangesMadeBetweenFrames) {
    Scene s = Build();
    s.label->raycastTarget = false;
    int clicks = 0;
    auto* button = s.a->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    h->Frame();
    ASSERT_TRUE(testkit::Tap("Canvas/Panel/A"));
    // Moved over B's place by hand: a tap there reaches it.
    Vector2 bAt = s.b->rectTransform()->anchoredPosition();
    s.a->rectTransform()->SetAnchoredPosition(bAt);
    s.a->transform()->SetAsLastSibling();
    EXPECT_EQ(EventSystem::current().Raycast(*testkit::ReferenceCenter(s.b->gameObject())), s.a->gameObject());
    // Blocked by a canvas group's flag written directly.
    s.group->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::current().Raycast(*testkit::ReferenceCenter(s.b->gameObject())), nullptr);
    EXPECT_EQ(clicks, 1);
}

// The object the pointer is over, as enter and exit events tell it.
struct HoverLog : Component, IPointerEnterHandler, IPointerExitHandler {
    static inline GameObject* over = nullptr;
    void OnPointerEnter(PointerEventData&) override { over = gameObject(); }
    void OnPointerExit(PointerEventData&) override {
        if (over == gameObject()) over = nullptr;
    }
};

// A finger held down and moving over a still screen: the hit tests of the frames reuse the
// frame's layout, drawing order and hit list (and a grid over it). Whatever changes between two
// frames, the next frame's pointer pass hits what now lies under the finger.
TEST_P(UiChangeTest, AHeldFingerHitsWhatLiesUnderItInTheNextFrame) {
    struct Stack {
        Scene s;
        Image* back = nullptr;    // the panel's own image, under everything
        Image* top = nullptr;     // over A, at A's place
        Image* away = nullptr;    // elsewhere, last of the panel's children
        CanvasGroup* topGroup = nullptr;
        Transform* holder = nullptr;  // an object placed far from the panel
    };
    struct Case {
        const char* what;
        std::function<void(Stack&)> change;
        std::function<const Image*(const Stack&)> expected;  // null: nothing under the finger
    };
    auto a = [](const Stack& k) -> const Image* { return k.s.a; };
    const Case cases[] = {
        {"nothing changed", [](Stack&) {}, [](const Stack& k) -> const Image* { return k.top; }},
        {"moved away by setter", [](Stack& k) { k.top->rectTransform()->SetAnchoredPosition({0, 120}); }, a},
        {"moved over it by its transform",
         [](Stack& k) { k.away->transform()->SetLocalPosition(k.s.a->transform()->localPosition()); },
         [](const Stack& k) -> const Image* { return k.away; }},
        {"sent below among its siblings", [](Stack& k) { k.top->transform()->SetAsFirstSibling(); }, a},
        {"hidden", [](Stack& k) { k.top->gameObject()->SetActive(false); }, a},
        {"disabled", [](Stack& k) { k.top->SetEnabled(false); }, a},
        {"not a target (written directly)", [](Stack& k) { k.top->raycastTarget = false; }, a},
        {"its group lets pointers through (written directly)", [](Stack& k) { k.topGroup->blocksRaycasts = false; }, a},
        {"moved into another parent with its local values", [](Stack& k) { k.top->transform()->SetParent(k.holder, false); }, a},
        {"A's neighbour shown over it",
         [](Stack& k) {
             k.top->gameObject()->SetActive(false);
             k.s.b->rectTransform()->SetAnchoredPosition(k.s.a->rectTransform()->anchoredPosition());
         },
         [](const Stack& k) -> const Image* { return k.s.b; }},
        {"what covered the panel's own image went",
         [](Stack& k) {
             k.top->rectTransform()->SetAnchoredPosition({0, 120});
             k.s.a->gameObject()->SetActive(false);
         },
         [](const Stack& k) -> const Image* { return k.back; }},
        {"the screen grew taller (the canvas moved under the finger)", [](Stack&) { Device::SetScreenSize(1080, 2600); },
         [](const Stack&) -> const Image* { return nullptr; }},
        {"the scaler's reference written directly",
         [](Stack& k) { k.s.canvas->GetComponent<CanvasScaler>()->referenceResolution = {540, 960}; },
         [](const Stack&) -> const Image* { return nullptr; }},
        // The finger lies well inside the turned image's world bounds but outside the image.
        {"turned so that only a corner of its bounds lies under the finger",
         [](Stack& k) {
             k.top->rectTransform()->SetAnchoredPosition(k.s.a->rectTransform()->anchoredPosition() + Vector2{4 - 45, -45});
             k.top->transform()->SetLocalEulerAngles({0, 0, 45});
         },
         a},
        {"the panel turned a quarter (A went from under the finger)",
         [](Stack& k) { k.s.panel->transform()->SetLocalEulerAngles({0, 0, 90}); },
         [](const Stack& k) -> const Image* { return k.back; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Device::SetScreenSize(1080, 1920);
        Stack k{Build()};
        k.s.canvas->AddComponent<CanvasScaler>();
        k.s.label->raycastTarget = false;
        k.back = k.s.panel->gameObject()->AddComponent<Image>();
        auto image = [&](const char* name, Vector2 pos) {
            GameObject* go = GameObject::Create(name, k.s.panel->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetAnchoredPosition(pos);
            rt->SetSizeDelta({100, 50});
            return go->AddComponent<Image>();
        };
        // Small tiles along the bottom: enough targets that the hit list gets a grid of cells.
        for (int i = 0; i < 128; ++i)
            image("Tile", {-186.f + 12 * float(i % 32), -140.f + 12 * float(i / 32)})->rectTransform()->SetSizeDelta({10, 10});
        k.top = image("Top", k.s.a->rectTransform()->anchoredPosition());
        k.topGroup = k.top->gameObject()->AddComponent<CanvasGroup>();
        k.away = image("Away", {100, 100});
        GameObject* holder = GameObject::Create("Holder", k.s.canvas->transform());
        holder->AddComponent<RectTransform>()->SetAnchoredPosition({0, 700});
        k.holder = holder->transform();
        for (Image* i : {k.back, k.s.a, k.s.b, k.top, k.away}) i->gameObject()->AddComponent<HoverLog>();
        HoverLog::over = nullptr;
        h->Frame();

        Vector2 at = *testkit::ReferenceCenter(k.s.a->gameObject());
        Input::InjectMouseButton(0, true, at);
        h->Frame();
        for (int i = 1; i <= 3; ++i) {
            Input::InjectMouseMove(at + Vector2{float(i), 0});
            h->Frame();
        }
        ASSERT_EQ(HoverLog::over, k.top->gameObject());
        c.change(k);
        Input::InjectMouseMove(at + Vector2{4, 0});
        h->Frame();
        const Image* want = c.expected(k);
        EXPECT_EQ(HoverLog::over, want ? want->gameObject() : nullptr);
        Input::InjectMouseButton(0, false, at);
        h->Frame();
    }
}

// Every target under a point, top first, on the first hit test of a walk and on later ones.
TEST_P(UiChangeTest, EveryTileOfAGridIsHitAtItsCentreAndCorners) {
    Scene s = Build();
    s.label->raycastTarget = false;
    s.a->raycastTarget = s.b->raycastTarget = false;
    std::vector<Image*> tiles;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            GameObject* go = GameObject::Create("Tile", s.panel->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetAnchoredPosition({-165.f + 30 * x, -110.f + 20 * y});
            rt->SetSizeDelta({28, 18});
            tiles.push_back(go->AddComponent<Image>());
        }
    GameObject* cover = GameObject::Create("Cover", s.panel->transform());
    cover->AddComponent<RectTransform>()->SetSizeDelta({40, 40});
    cover->AddComponent<Image>();
    h->Frame();
    for (int pass = 0; pass < 2; ++pass)
        for (Image* t : tiles) {
            Rect r = t->rectTransform()->WorldRect();
            for (Vector2 p : {r.center(), Vector2{r.xMin() + 0.5f, r.yMin() + 0.5f}, Vector2{r.xMax() - 0.5f, r.yMax() - 0.5f}}) {
                auto all = EventSystem::current().RaycastAll(p);
                bool covered = cover->GetComponent<RectTransform>()->ContainsWorldPoint(p);
                ASSERT_EQ(all.size(), covered ? 2u : 1u) << "pass " << pass << " at " << p.x << "," << p.y;
                EXPECT_EQ(all.back(), t->gameObject());
                if (covered) {
                    EXPECT_EQ(all.front(), cover);
                }
            }
            // Between the tiles there is nothing but the cover.
            Vector2 gap{r.xMax() + 1, r.center().y};
            GameObject* want = cover->GetComponent<RectTransform>()->ContainsWorldPoint(gap) ? cover : nullptr;
            EXPECT_EQ(EventSystem::current().Raycast(gap), want);
        }
}

// A panel of random boxes, enough targets for a grid, with a few of them moved between hit tests
// (by setter or by transform, onto the others as the topmost hit, out of their cells and back,
// given a NaN size, made no target while moving and a target again where they are, turned), and at
// times many at once: every hit test finds what a plain scan of a list made now finds (the first
// hit test after a reset), the same targets in the same order, at each mover's place now and
// before, at random points and at a NaN point.
TEST_P(UiChangeTest, HitsThroughAGridWithMovedTargetsAreThoseOfAPlainScan) {
    auto run = [&](bool plain) {
        Start();
        Scene s = Build();
        s.label->raycastTarget = false;
        std::mt19937 rng(9);
        auto value = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        std::vector<RectTransform*> tiles, movers;
        std::vector<Vector2> home;
        for (int i = 0; i < 160; ++i) {
            GameObject* go = GameObject::Create("T" + std::to_string(i), s.panel->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetAnchoredPosition({value(-190, 190), value(-140, 140)});
            rt->SetSizeDelta({value(4, 60), value(4, 60)});
            go->AddComponent<Image>()->raycastTarget = pick(8) != 0;
            tiles.push_back(rt);
            if (i % 16 == 3 || i == 159) movers.push_back(rt), home.push_back(rt->anchoredPosition());
        }
        h->Frame();
        std::vector<std::string> out;
        auto& events = EventSystem::current();
        auto hitsAt = [&](Vector2 p) {
            if (plain) events.Reset();
            std::string names;
            for (GameObject* go : events.RaycastAll(p)) names += go->name() + " ";
            out.push_back(names);
        };
        for (int round = 0; round < 150; ++round) {
            std::vector<Vector2> points{{std::nanf(""), 0}};
            for (RectTransform* m : movers) points.push_back(m->WorldRect().center());
            const size_t k = size_t(pick(int(movers.size())));
            RectTransform* m = movers[k];
            Image* image = m->GetComponent<Image>();
            switch (pick(8)) {
                case 0: m->SetAnchoredPosition(home[k]); break;
                case 1: m->SetAnchoredPosition(movers[size_t(pick(int(movers.size())))]->anchoredPosition()); break;
                case 2: m->transform()->SetLocalPosition({value(-190, 190), value(-140, 140), 0}); break;
                case 3: m->SetSizeDelta({pick(3) == 0 ? std::nanf("") : value(4, 60), value(4, 60)}); break;
                case 4:
                    image->raycastTarget = false;
                    m->SetAnchoredPosition({value(-190, 190), value(-140, 140)});
                    break;
                case 5: image->raycastTarget = true; break;
                case 6: m->SetLocalEulerAngles({0, 0, pick(2) == 0 ? value(0, 90) : 0}); break;
                default:
                    if (pick(6) == 0)
                        for (RectTransform* t : tiles) t->SetAnchoredPosition(t->anchoredPosition() + Vector2{1, 0});
                    break;
            }
            if (round % 10 == 0) h->Frame();
            for (RectTransform* m : movers) points.push_back(m->WorldRect().center());
            const Vector2 centre = s.panel->WorldRect().center();
            for (int i = 0; i < 12; ++i) points.push_back(centre + Vector2{value(-200, 200), value(-150, 150)});
            for (Vector2 p : points) hitsAt(p);
        }
        return out;
    };
    const std::vector<std::string> kept = run(false), scanned = run(true);
    ASSERT_EQ(kept.size(), scanned.size());
    for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], scanned[i]) << "hit test " << i;
}

// The names of the targets under a point, top first; plain: from a list made now.
std::string HitNames(Vector2 p, bool plain) {
    auto& events = EventSystem::current();
    if (plain) events.Reset();
    std::string names;
    for (GameObject* go : events.RaycastAll(p)) names += go->name() + " ";
    return names;
}

void ExpectSameHits(const std::vector<std::string>& kept, const std::vector<std::string>& scanned) {
    ASSERT_EQ(kept.size(), scanned.size());
    for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], scanned[i]) << "hit test " << i;
}

// A short list (no grid) of targets, each under a holder of its own, while the scene changes by
// structure (shown, hidden, reordered, made, destroyed and made again where one was) as well as by
// placement: each new walk copies the subtrees that did not change, their targets moved or not
// (and at times more moved than the journal of drops is worth), and every hit test finds what a
// plain scan of a list made now finds.
TEST_P(UiChangeTest, HitsAfterWalksThatCopyMovedTargetsAreThoseOfAPlainScan) {
    auto run = [&](bool plain) {
        Start();
        Scene s = Build();
        s.label->raycastTarget = false;
        std::mt19937 rng(5);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        auto value = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        std::vector<RectTransform*> holders;
        int made = 0;
        auto add = [&] {
            GameObject* holder = GameObject::Create("H", s.panel->transform());
            auto* rt = holder->AddComponent<RectTransform>();
            rt->SetAnchoredPosition({value(-190, 190), value(-140, 140)});
            GameObject* go = GameObject::Create("T" + std::to_string(made++), holder->transform());
            go->AddComponent<RectTransform>()->SetSizeDelta({value(4, 60), value(4, 60)});
            go->AddComponent<Image>()->raycastTarget = pick(6) != 0;
            GameObject::Create("Dot", go->transform())->AddComponent<RectTransform>();  // a transform more to drop
            holders.push_back(rt);
        };
        for (int i = 0; i < 90; ++i) add();
        h->Frame();
        std::vector<std::string> out;
        auto target = [&](RectTransform* holder) { return holder->transform()->GetChild(0); };
        for (int round = 0; round < 200; ++round) {
            // A change of structure somewhere, so that the next hit test meets a new walk ...
            switch (pick(6)) {
                case 0: {
                    GameObject* other = holders[size_t(pick(int(holders.size())))]->gameObject();
                    other->SetActive(!other->activeSelf());
                    break;
                }
                case 1: holders[size_t(pick(int(holders.size())))]->transform()->SetAsLastSibling(); break;
                case 2: add(); break;
                case 3:
                    if (holders.size() > 60) {  // freed at the next frame: a new one may be made where it was
                        const size_t k = size_t(pick(int(holders.size())));
                        Object::Destroy(holders[k]->gameObject());
                        holders.erase(holders.begin() + ptrdiff_t(k));
                        h->Frame();
                        add();
                    }
                    break;
                default: break;
            }
            // ... and a placement change, in a subtree the walk copies or not.
            RectTransform* m = holders[size_t(pick(int(holders.size())))];
            const Vector2 was = m->WorldRect().center();
            switch (pick(5)) {
                case 0: m->SetAnchoredPosition({value(-190, 190), value(-140, 140)}); break;
                case 1: target(m)->SetLocalPosition({value(-50, 50), value(-50, 50), 0}); break;
                case 2: m->SetLocalEulerAngles({0, 0, pick(2) == 0 ? value(0, 90) : 0}); break;
                case 3:
                    if (pick(4) == 0) s.panel->SetAnchoredPosition(s.panel->anchoredPosition() + Vector2{1, 0});
                    break;
                default: break;
            }
            if (round % 7 == 0) h->Frame();
            std::vector<Vector2> points{{std::nanf(""), 0}, was, m->WorldRect().center()};
            for (int i = 0; i < 10; ++i) {
                auto* rt = static_cast<RectTransform*>(target(holders[size_t(pick(int(holders.size())))]));
                points.push_back(rt->WorldRect().center());
            }
            for (int i = 0; i < 6; ++i) points.push_back(Vector2{value(-200, 200), value(-150, 150)} + s.panel->WorldRect().center());
            for (Vector2 p : points) out.push_back(HitNames(p, plain));
        }
        return out;
    };
    ExpectSameHits(run(false), run(true));
}

// Graphics that are no targets, met by many hit tests while they stay where they are, then made
// targets by a field written directly (still, moved before or after, under a turned parent): every
// hit test finds what a plain scan of a list made now finds.
TEST_P(UiChangeTest, NonTargetsMetByManyHitTestsAreHitOnceTargets) {
    auto run = [&](bool plain) {
        Start();
        Scene s = Build();
        s.label->raycastTarget = false;
        s.a->raycastTarget = s.b->raycastTarget = false;
        s.b->transform()->SetLocalEulerAngles({0, 0, 30});
        h->Frame();
        std::vector<std::string> out;
        auto points = [&] {
            std::vector<Vector2> at{{std::nanf(""), 0}};
            for (Image* i : {s.a, s.b}) {
                const Rect r = i->rectTransform()->WorldRect();
                at.insert(at.end(), {r.center(), {r.xMin() + 0.5f, r.yMin() + 0.5f}, {r.xMax() + 0.5f, r.center().y}, {r.xMax() - 0.5f, r.yMax() - 0.5f}});
            }
            return at;
        };
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 40; ++i)
                for (Vector2 p : points()) out.push_back(HitNames(p, plain));
            switch (round) {
                case 0: s.a->raycastTarget = s.b->raycastTarget = true; break;
                case 1: s.a->raycastTarget = s.b->raycastTarget = false; break;
                case 2:
                    s.a->rectTransform()->SetAnchoredPosition({-60, 40});
                    s.a->raycastTarget = s.b->raycastTarget = true;
                    break;
                default: break;
            }
        }
        return out;
    };
    ExpectSameHits(run(false), run(true));
}

INSTANTIATE_TEST_SUITE_P(DrawnAndHeadless, UiChangeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Drawn" : "Headless"; });

}  // namespace
