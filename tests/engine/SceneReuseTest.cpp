// What the UI passes keep between frames and reuse for what did not change (the drawing order's
// untouched subtrees, each transform's rects and world map) is what the plain computation gives
// now, after any run of changes between frames: by setter, by re-parenting, by a field written
// directly, by objects made and destroyed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;

namespace {

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (a != a && b != b); }
bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
bool Same(const Rect& a, const Rect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}

// The kept order against a walk made now, entry by entry and graphic by graphic, bit for bit.
void ExpectSameOrder(const std::vector<OrderEntry>& kept, const std::vector<OrderEntry>& walked) {
    ASSERT_EQ(kept.size(), walked.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const OrderEntry &k = kept[i], &w = walked[i];
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(k.layer, w.layer);
        EXPECT_EQ(k.order, w.order);
        EXPECT_EQ(k.hierarchy, w.hierarchy);
        EXPECT_EQ(k.canvas, w.canvas);
        EXPECT_EQ(k.renderer, w.renderer);
        ASSERT_EQ(k.graphics.size(), w.graphics.size());
        for (size_t j = 0; j < k.graphics.size(); ++j) {
            const GraphicEntry &a = k.graphics[j], &b = w.graphics[j];
            SCOPED_TRACE("graphic " + std::to_string(j));
            EXPECT_EQ(a.graphic, b.graphic);
            EXPECT_EQ(a.graphicId, b.graphicId);
            EXPECT_EQ(a.canvas, b.canvas);
            EXPECT_TRUE(Same(a.alpha, b.alpha));
            EXPECT_EQ(a.interactable, b.interactable);
            EXPECT_EQ(a.blocksRaycasts, b.blocksRaycasts);
            EXPECT_EQ(a.hitTestable, b.hitTestable);
            EXPECT_EQ(a.worldSpace, b.worldSpace);
            EXPECT_EQ(a.visible, b.visible);
            EXPECT_EQ(a.clipped, b.clipped);
            if (a.clipped) {
                EXPECT_TRUE(Same(a.clip, b.clip));
            }
            EXPECT_TRUE(Same(a.world.origin, b.world.origin) && Same(a.world.ex, b.world.ex) && Same(a.world.ey, b.world.ey));
        }
    }
}

// DrawOrder::Current() against DrawOrder::Collect() now.
void ExpectKeptOrderAsWalkedNow() {
    std::vector<OrderEntry> walked;
    DrawOrder::Collect(walked);
    ExpectSameOrder(DrawOrder::Current(), walked);
}

// Every kept value of every transform below root against the one computed from its parent's,
// parents first (so a parent's checked value is the reference for its children).
void ExpectKeptPlacements(const GameObject* go) {
    const Transform* t = go->transform();
    const Transform* up = t->parent();
    SCOPED_TRACE(go->Path());
    const Affine2D plane = (up ? up->WorldPlane() : Affine2D{}).Then(*t);
    EXPECT_TRUE(Same(t->WorldPlane().origin, plane.origin) && Same(t->WorldPlane().ex, plane.ex) &&
                Same(t->WorldPlane().ey, plane.ey));
    EXPECT_EQ(t->ChainUnrotated(), t->localRotation() == Quaternion::Identity() && (!up || up->ChainUnrotated()));
    if (const auto* rt = RectTransform::Of(go)) {
        const auto* parentRect = up ? RectTransform::Of(up->gameObject()) : nullptr;
        const Rect pr = parentRect ? parentRect->rect() : Rect{};
        const float w = (rt->anchorMax().x - rt->anchorMin().x) * pr.width + rt->sizeDelta().x;
        const float h = (rt->anchorMax().y - rt->anchorMin().y) * pr.height + rt->sizeDelta().y;
        EXPECT_TRUE(Same(rt->rect(), Rect{-rt->pivot().x * w, -rt->pivot().y * h, w, h}));
        const auto c = rt->WorldCorners();
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        EXPECT_TRUE(Same(rt->WorldRect(), Rect{x0, y0, x1 - x0, y1 - y0}));
    }
    for (auto& child : go->children()) ExpectKeptPlacements(child.get());
}

// With rect masks in the tree (every placement change then walks the subtrees they clip) or
// without (a walk that only placements changed stands, its world maps read again in place).
class SceneReuseTest : public ::testing::TestWithParam<bool> {
protected:
    testkit::Harness h;
    std::mt19937 rng{20240611};
    std::vector<GameObject*> nodes;  // every object of the tree but the root canvas
    std::vector<SpriteRenderer*> sprites;
    GameObject* root = nullptr;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    float Value(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    GameObject* Any() { return nodes[size_t(Pick(int(nodes.size())))]; }

    GameObject* Node(Transform* parent) {
        GameObject* go = GameObject::Create("N" + std::to_string(nodes.size()), parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({Value(10, 200), Value(10, 200)});
        rt->SetAnchoredPosition({Value(-100, 100), Value(-100, 100)});
        switch (Pick(6)) {
            case 0: go->AddComponent<Image>(); break;
            case 1: go->AddComponent<Image>()->raycastTarget = false; break;
            case 2: go->AddComponent<CanvasGroup>()->alpha = 0.5f; break;
            case 3:
                if (GetParam()) go->AddComponent<RectMask2D>();
                break;
            case 4: {
                auto* c = go->AddComponent<Canvas>();
                c->overrideSorting = Pick(2) == 0;
                c->sortingOrder = Pick(5);
                if (Pick(2) == 0) go->AddComponent<GraphicRaycaster>();
                go->AddComponent<Image>();
                break;
            }
            default: break;
        }
        nodes.push_back(go);
        return go;
    }

    void Build() {
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        for (int i = 0; i < 60; ++i) Node(i < 4 || nodes.empty() ? root->transform() : Any()->transform());
        GameObject* world = GameObject::Create("Sprites");
        for (int i = 0; i < 3; ++i) {
            sprites.push_back(GameObject::Create("S", world->transform())->AddComponent<SpriteRenderer>());
            sprites.back()->sortingOrder = i;
        }
    }

    // What the kept hit list finds at each point against what a list made now finds.
    void ExpectKeptHitsAt(const std::vector<Vector2>& points) {
        auto& events = EventSystem::current();
        std::vector<std::vector<GameObject*>> kept;
        for (Vector2 p : points) kept.push_back(events.RaycastAll(p));
        events.Reset();
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(kept[i], events.RaycastAll(points[i])) << "at " << points[i].x << "," << points[i].y;
    }

    // One change of any kind the passes must see.
    void Change() {
        GameObject* go = Any();
        auto* rt = RectTransform::Of(go);
        switch (Pick(19)) {
            case 0: go->SetActive(!go->activeSelf()); break;
            case 1: rt->SetAnchoredPosition({Value(-150, 150), Value(-150, 150)}); break;
            case 2: rt->SetSizeDelta({Value(0, 300), Value(0, 300)}); break;
            case 3: rt->SetAnchorMin({Value(0, 0.5f), Value(0, 0.5f)}), rt->SetAnchorMax({Value(0.5f, 1), Value(0.5f, 1)}); break;
            case 4: rt->SetPivot({Value(0, 1), Value(0, 1)}); break;
            case 5: go->transform()->SetLocalScale({Value(0.5f, 2), Value(0.5f, 2), 1}); break;
            case 6: go->transform()->SetLocalEulerAngles({0, 0, Pick(3) == 0 ? Value(0, 90) : 0}); break;
            case 7: {  // re-parented, keeping the world placement or the local values
                GameObject* to = Pick(4) == 0 ? root : Any();
                go->transform()->SetParent(to->transform(), Pick(2) == 0);
                break;
            }
            case 8: go->transform()->SetSiblingIndex(Pick(4)); break;
            case 9:
                for (auto& c : go->components())
                    if (c.get() != go->transform()) c->SetEnabled(!c->enabled());
                break;
            case 10: Node(go->transform()); break;
            case 11:
                if (nodes.size() > 20) {
                    Object::Destroy(go);
                    std::erase_if(nodes, [&](GameObject* n) { return n == go || n->transform()->IsChildOf(go->transform()); });
                }
                break;
            case 12:  // fields written directly
                if (auto* g = go->GetComponent<CanvasGroup>()) g->alpha = Value(0, 1), g->blocksRaycasts = Pick(2) == 0;
                if (auto* c = go->GetComponent<Canvas>()) c->sortingOrder = Pick(5);
                if (auto* m = go->GetComponent<Mask>()) m->showMaskGraphic = !m->showMaskGraphic;
                sprites[size_t(Pick(int(sprites.size())))]->sortingOrder = Pick(5);
                break;
            case 13: go->transform()->SetPosition({Value(0, 1000), Value(0, 1000), 0}); break;
            case 14:
                if (!go->GetComponent<Mask>()) go->AddComponent<Mask>()->showMaskGraphic = Pick(2) == 0;
                break;
            case 15: rt->SetSizeDelta({Pick(4) == 0 ? std::nanf("") : Value(0, 300), Value(0, 300)}); break;
            case 16: {  // scales whose products are not plain numbers: a negative zero, an infinity
                const float odd[] = {-1, 0, -0.f, std::numeric_limits<float>::infinity(), Value(0.5f, 2)};
                go->transform()->SetLocalScale({odd[Pick(5)], odd[Pick(5)], odd[Pick(5)]});
                break;
            }
            case 17: go->transform()->SetLocalPosition({Value(-100, 100), Value(-100, 100), Pick(3) == 0 ? -0.f : Value(-5, 5)}); break;
            default: rt->SetOffsetMin({Value(-20, 20), Value(-20, 20)}); break;
        }
    }

    // A tree without canvases or renderers beside the drawn ones: its structure changes leave
    // the walked trees as they were, until one of its objects becomes drawable or moves across.
    std::vector<GameObject*> plain;
    GameObject* PlainAny() { return plain[size_t(Pick(int(plain.size())))]; }
    void PlainChange() {
        if (plain.empty()) plain.push_back(GameObject::Create("Plain"));
        GameObject* go = PlainAny();
        switch (Pick(8)) {
            case 0:
            case 1: plain.push_back(GameObject::Create("P" + std::to_string(plain.size()), go->transform())); break;
            case 2:
                if (go != plain.front()) {
                    Object::Destroy(go);
                    std::erase_if(plain, [&](GameObject* n) { return n == go || n->transform()->IsChildOf(go->transform()); });
                }
                break;
            case 3: go->SetActive(!go->activeSelf()); break;
            case 4: go->transform()->SetSiblingIndex(Pick(3)); break;
            case 5: go->transform()->SetLocalPosition({Value(-50, 50), Value(-50, 50), 0}); break;
            case 6:  // a drawn object moved into the plain tree, or a plain one into a drawn tree
                if (Pick(2) == 0) {
                    GameObject* drawn = Any();
                    if (drawn->transform()->IsChildOf(root->transform()) && !go->transform()->IsChildOf(drawn->transform())) {
                        drawn->transform()->SetParent(go->transform(), false);
                        std::erase_if(nodes, [&](GameObject* n) { return n == drawn || n->transform()->IsChildOf(drawn->transform()); });
                        while (nodes.size() < 10) Node(root->transform());
                    }
                } else if (go != plain.front()) {
                    go->transform()->SetParent(Any()->transform(), false);
                    std::erase_if(plain, [&](GameObject* n) { return n == go || n->transform()->IsChildOf(go->transform()); });
                }
                break;
            default:  // becomes drawable: the plain tree is walked from now on
                if (Pick(4) == 0) go->AddComponent<SpriteRenderer>()->sortingOrder = Pick(5);
                break;
        }
    }
};

TEST_P(SceneReuseTest, TheKeptOrderAndPlacementsAreWhatAWalkMadeNowGives) {
    Build();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int changes = Pick(4);  // none at times: the order kept as it is
        for (int i = 0; i < changes; ++i) Change();
        if (round % 3 == 0) h.Frame();  // destruction flushed, layouts and canvases refreshed
        ExpectKeptOrderAsWalkedNow();
        ExpectKeptPlacements(root);
        if (HasFailure()) return;
    }
}

// Structure changes in a tree that is not drawn keep the walk of the drawn ones; what is kept
// is still what a walk made now gives, also once that tree joins or leaves the drawn ones.
TEST_P(SceneReuseTest, ChangesOutsideTheDrawnTreesKeepTheWalkAsAWalkMadeNowGivesIt) {
    Build();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int changes = Pick(4);
        for (int i = 0; i < changes; ++i) Pick(4) == 0 ? Change() : PlainChange();
        if (round % 3 == 0) h.Frame();
        ExpectKeptOrderAsWalkedNow();
        if (HasFailure()) return;
    }
}

// Entries copied from the last walk carry their graphic's instance id along: a graphic removed
// and one made again (maybe where it was) has its own id in the kept order, as in a walk made now.
TEST_P(SceneReuseTest, TheKeptOrderCarriesEachGraphicsOwnInstanceId) {
    Build();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0, changes = Pick(4); i < changes; ++i) {
            if (Pick(2) == 0) {
                Change();
                continue;
            }
            if (auto* image = Any()->GetComponent<Image>()) Object::DestroyImmediate(image);
            Any()->AddComponent<Image>();
        }
        if (round % 3 == 0) h.Frame();
        for (const OrderEntry& e : DrawOrder::Current())
            for (const GraphicEntry& g : e.graphics) EXPECT_EQ(g.graphicId, g.graphic->InstanceId());
        if (HasFailure()) return;
    }
}

// The hit test keeps its list of targets across walks of the drawing order that only moved
// things: what it finds is what a list made now finds, at the centre of every rect and between.
TEST_P(SceneReuseTest, TheKeptHitListFindsWhatAListMadeNowFinds) {
    Build();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int changes = Pick(4);
        for (int i = 0; i < changes; ++i) Change();
        if (round % 3 == 0) h.Frame();
        std::vector<Vector2> points;
        for (GameObject* n : nodes)
            if (auto* rt = RectTransform::Of(n)) points.push_back(rt->WorldRect().center());
        for (int i = 0; i < 20; ++i) points.push_back({Value(-200, 1200), Value(-200, 1200)});
        ExpectKeptHitsAt(points);
        if (HasFailure()) return;
    }
}

// The hit list places again only the targets whose transform lost its change mark since it placed
// them. What it finds is still what a list made now finds after changes that reach a target only
// through what is above it (the reference size a scaler's fields give the root canvas, a parent
// moved, scaled, rotated or re-parented), with graphics that share a transform, graphics removed
// and made again, transforms replaced and graphics becoming raycast targets or ceasing to be (a
// field no walk reads: one placed only once it is a target), at points inside each rect both where
// it is now and where it was before the changes.
TEST_P(SceneReuseTest, TheHitListPlacedOnlyWhereMarksDroppedFindsWhatAListMadeNowFinds) {
    Build();
    auto* scaler = root->AddComponent<CanvasScaler>();
    for (int i = 0; i < 8; ++i) Any()->AddComponent<Image>();
    auto inside = [&](std::vector<Vector2>& out) {
        for (GameObject* n : nodes) {
            const Rect r = RectTransform::Of(n)->WorldRect();
            for (Vector2 f : {Vector2{0.5f, 0.5f}, Vector2{0.05f, 0.1f}, Vector2{0.95f, 0.9f}})
                out.push_back({r.x + f.x * r.width, r.y + f.y * r.height});
        }
    };
    auto parentChange = [&] {
        GameObject* go = Any();
        while (go->parent() && go->parent() != root && Pick(3) != 0) go = go->parent();
        auto* rt = RectTransform::Of(go);
        switch (Pick(4)) {
            case 0: rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{Value(-30, 30), 0}); break;
            case 1: rt->SetLocalScale({Value(0.5f, 2), Value(0.5f, 2), 1}); break;
            case 2: rt->SetLocalEulerAngles({0, 0, Pick(2) == 0 ? Value(0, 45) : 0}); break;
            default: rt->SetSizeDelta(rt->sizeDelta() + Vector2{0, Value(-20, 20)}); break;
        }
    };
    auto scalerChange = [&] {  // fields written directly: the next refresh fits the root canvas again
        switch (Pick(3)) {
            case 0: scaler->referenceResolution = {Value(600, 1400), Value(900, 2200)}; break;
            case 1: scaler->matchWidthOrHeight = Value(0, 1); break;
            default: scaler->uiScaleMode = CanvasScaler::ScaleMode(Pick(2)); break;
        }
    };
    auto graphicRemade = [&] {  // a graphic removed and one made on another object, maybe where it was
        if (auto* image = Any()->GetComponent<Image>()) Object::DestroyImmediate(image);
        Any()->AddComponent<Image>();
    };
    auto transformReplaced = [&] { Any()->AddComponent<RectTransform>(); };  // same placement, a new transform
    auto targetFlipped = [&] {
        if (auto* image = Any()->GetComponent<Image>()) image->raycastTarget = !image->raycastTarget;
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Vector2> points;
        inside(points);
        for (int i = 0, changes = Pick(4); i < changes; ++i) {
            const int kind = Pick(8);
            if (kind == 0) parentChange();
            else if (kind == 1) scalerChange();
            else if (kind == 2) graphicRemade();
            else if (kind == 3) transformReplaced();
            else if (kind == 4) targetFlipped();
            else Change();
            if (Pick(2) == 0) EventSystem::current().Raycast({0, 0});  // the kept list brought up to date between changes
        }
        if (round % 3 == 0) h.Frame();
        inside(points);
        ExpectKeptHitsAt(points);
        if (HasFailure()) return;
    }
}

// Between walks, the drawing order's world maps and the hit list's boxes are brought up to date
// from the journal of transforms whose kept values were dropped, once a walk or a list has met a
// second pass and only a few things moved since. On a tree large enough for that, with few changes
// between passes (an object or a parent moved, scaled or rotated, re-parented, destroyed and one
// made again, likely where it was), what both hold is what a walk and a list made now give.
TEST_P(SceneReuseTest, FewMovesBetweenPassesAreFollowedAsAWalkAndAListMadeNowGiveThem) {
    Build();
    while (nodes.size() < 400) Node(Any()->transform());
    auto move = [&] {
        GameObject* go = Any();
        for (int up = Pick(4); up > 0 && go->parent() && go->parent() != root; --up) go = go->parent();
        auto* rt = RectTransform::Of(go);
        switch (Pick(7)) {
            case 0: go->transform()->SetLocalScale({Value(0.5f, 2), Value(0.5f, 2), 1}); break;
            case 1: go->transform()->SetLocalEulerAngles({0, 0, Pick(2) == 0 ? Value(0, 45) : 0}); break;
            case 2: {
                GameObject* to = Any();
                go->transform()->SetParent((to->transform()->IsChildOf(go->transform()) ? root : to)->transform(), Pick(2) == 0);
                break;
            }
            case 3:
                if (go->children().empty()) {
                    Transform* parent = go->transform()->parent();
                    Object::DestroyImmediate(go);
                    std::erase(nodes, go);
                    Node(parent);
                }
                break;
            default: rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{Value(-40, 40), Value(-40, 40)}); break;
        }
    };
    std::vector<Vector2> points;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (GameObject* n : nodes) points.push_back(RectTransform::Of(n)->WorldRect().center());
        for (int i = 0, changes = 1 + Pick(2); i < changes; ++i) Pick(10) == 0 ? Change() : move();
        if (round % 5 == 0) h.Frame();
        ExpectKeptOrderAsWalkedNow();
        if (round % 4 == 3) {  // the kept list checked, then made anew
            for (GameObject* n : nodes) points.push_back(RectTransform::Of(n)->WorldRect().center());
            ExpectKeptHitsAt(points);
            points.clear();
        } else {
            EventSystem::current().Raycast({0, 0});  // the kept list brought up to date
        }
        if (HasFailure()) return;
    }
}

// A rect mask that moves every frame gives the objects under it a new clip each walk, while the
// trees beside it are reused walk after walk: however many clips came and went, what is kept is
// what a walk made now gives.
TEST(SceneReuseOverManyClips, AMovingMaskBesideReusedTreesKeepsTheOrderAWalkMadeNowGives) {
    testkit::Harness h;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    auto node = [](const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<RectTransform>()->SetSizeDelta({40, 40});
        go->AddComponent<Image>();
        return go;
    };
    GameObject* masked = node("Masked", root);
    masked->AddComponent<RectMask2D>();
    for (const char* name : {"A", "B", "C"}) node(name, masked);
    GameObject* kept = node("Kept", root);
    auto* nested = node("Nested", kept)->AddComponent<Canvas>();
    nested->overrideSorting = true;
    for (const char* name : {"D", "E"}) node(name, nested->gameObject());
    GameObject* toggled = node("Toggled", kept);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RectTransform::Of(masked)->SetAnchoredPosition({float(round % 97), float(round % 31)});
        toggled->SetActive(round % 2 == 0);
        if (round % 5 == 0) h.Frame();
        ExpectKeptOrderAsWalkedNow();
        if (HasFailure()) return;
    }
}

// Which trees are walked, and in what order, is kept until a canvas or renderer comes or goes, a
// parent link or the order of the roots changes, or the live scenes change; each change of which
// roots hold a canvas or a renderer, of their order or their scene, and a sorting-layer list set
// between walks, is walked as a walk made now walks it.
TEST(SceneReuseOfTrees, EveryChangeOfTheDrawnRootsIsWalkedAsAWalkMadeNowWalksIt) {
    struct Trees {
        GameObject *a, *b, *plain;
    };
    struct Case {
        const char* name;
        std::function<void(const Trees&)> change;
    };
    const Case cases[] = {
        {"a plain tree gains a canvas below its root",
         [](const Trees& t) {
             GameObject* below = t.plain->transform()->GetChild(0)->gameObject();
             below->AddComponent<Canvas>();
             GameObject::Create("I", below->transform())->AddComponent<Image>();
         }},
        {"a plain tree gains a renderer", [](const Trees& t) { t.plain->AddComponent<SpriteRenderer>(); }},
        {"a tree's only canvas is destroyed", [](const Trees& t) { Object::Destroy(t.a->GetComponent<Canvas>()); }},
        {"a drawn tree goes under another", [](const Trees& t) { t.a->transform()->SetParent(t.b->transform(), false); }},
        {"a drawn tree goes under a plain one", [](const Trees& t) { t.b->transform()->SetParent(t.plain->transform()); }},
        {"the roots change order", [](const Trees& t) { t.b->transform()->SetAsFirstSibling(); }},
        {"a drawn tree is kept across scene loads", [](const Trees& t) { SceneManager::DontDestroyOnLoad(t.a); }},
        {"a drawn tree is destroyed", [](const Trees& t) { Object::Destroy(t.b); }},
        {"a drawn tree is destroyed and a plain one made, likely where it was",
         [](const Trees& t) {
             Object::DestroyImmediate(t.b);
             GameObject::Create("C");
         }},
        {"a plain tree is destroyed and a drawn one made, likely where it was",
         [](const Trees& t) {
             Object::DestroyImmediate(t.plain);
             GameObject* root = GameObject::Create("D");
             root->AddComponent<RectTransform>();
             root->AddComponent<Canvas>();
             GameObject::Create("L", root->transform())->AddComponent<Image>();
         }},
        {"sorting layers are listed", [](const Trees&) { SetSortingLayers({"Back", "Default", "Front"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Harness h;
        auto drawn = [](const char* name, const char* layer) {
            GameObject* root = GameObject::Create(name);
            root->AddComponent<RectTransform>();
            auto* canvas = root->AddComponent<Canvas>();
            canvas->sortingLayerName = layer;
            for (const char* leaf : {"L0", "L1"}) GameObject::Create(leaf, root->transform())->AddComponent<Image>();
            return root;
        };
        Trees t{drawn("A", "Front"), drawn("B", "Back"), GameObject::Create("Plain")};
        GameObject::Create("Inner", t.plain->transform());
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            if (step == 1) c.change(t);
            if (step == 2) h.Frame();  // destruction flushed
            ExpectKeptOrderAsWalkedNow();
        }
    }
}

// A canvas walked again keeps its graphics in the list its last walk made, moving the runs it copies
// to where they go now. Each change below moves runs the other way, past one another or in from
// another canvas; with the kept runs moved as well, what is kept is what a walk made now gives.
TEST(SceneReuseInPlace, GraphicsKeptInTheLastListAreWhereAWalkMadeNowPutsThem) {
    struct Canvases {
        GameObject *a, *b;
    };
    struct Case {
        const char* name;
        std::function<void(const Canvases&)> change;
    };
    auto image = [](const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<RectTransform>()->SetSizeDelta({20, 20});
        go->AddComponent<Image>();
        return go;
    };
    auto child = [](GameObject* go, int i) { return go->transform()->GetChild(i)->gameObject(); };
    const Case cases[] = {
        {"a graphic made before the kept ones", [&](const Canvases& c) { image("New", c.a)->transform()->SetAsFirstSibling(); }},
        {"graphics made before and between the kept ones",
         [&](const Canvases& c) {
             image("First", c.a)->transform()->SetAsFirstSibling();
             image("Between", c.a)->transform()->SetSiblingIndex(4);
         }},
        {"a graphic gone before the kept ones", [&](const Canvases& c) { child(c.a, 0)->SetActive(false); }},
        {"many graphics made before the kept ones",
         [&](const Canvases& c) {
             for (int i = 0; i < 40; ++i) image("Many", c.a)->transform()->SetAsFirstSibling();
         }},
        {"siblings swapped", [&](const Canvases& c) { child(c.a, 3)->transform()->SetAsFirstSibling(); }},
        {"a subtree moved in from the other canvas",
         [&](const Canvases& c) { child(c.b, 1)->transform()->SetParent(child(c.a, 2)->transform(), false); }},
        {"every graphic below the canvas gone",
         [&](const Canvases& c) {
             for (int i = 0; i < c.a->transform()->childCount(); ++i) child(c.a, i)->SetActive(false);
         }},
        {"the canvas's own graphic gone and a kept run moved",
         [&](const Canvases& c) {
             Object::DestroyImmediate(c.a->GetComponent<Image>());
             RectTransform::Of(child(c.a, 4))->SetAnchoredPosition({33, -7});
         }},
        {"kept runs moved and a graphic made between them",
         [&](const Canvases& c) {
             RectTransform::Of(c.a)->SetAnchoredPosition({5, 9});
             image("Between", child(c.a, 2));
         }},
        {"a kept run moved, then others moved more often than the drop journal holds",
         [&](const Canvases& c) {
             RectTransform::Of(child(c.a, 1))->SetAnchoredPosition({-11, 4});
             RectTransform* busy = RectTransform::Of(child(c.b, 0));
             for (size_t i = 0; i <= Transform::kJournal; ++i) {
                 busy->SetAnchoredPosition({float(i % 5), 0});
                 busy->WorldPlane();  // kept again, so the next move is journalled too
             }
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        testkit::Harness h;
        auto canvas = [&](const char* name, int order) {
            GameObject* root = GameObject::Create(name);
            root->AddComponent<RectTransform>();
            root->AddComponent<Canvas>()->sortingOrder = order;
            root->AddComponent<Image>();
            for (const char* leaf : {"L0", "L1", "L2", "L3", "L4", "L5"}) image(leaf, image(leaf, root));
            return root;
        };
        const Canvases c{canvas("A", 0), canvas("B", 1)};
        auto* nested = child(c.a, 5)->AddComponent<Canvas>();
        nested->overrideSorting = true;
        ExpectKeptOrderAsWalkedNow();
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            k.change(c);
            image("Toggled", c.b)->SetActive(step % 2 == 0);  // the other canvas walked again too
            if (step == 2) h.Frame();
            ExpectKeptOrderAsWalkedNow();
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, SceneReuseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithClips" : "WithoutClips"; });

}  // namespace

// More drops between two passes than the journal holds: the one moved first, whose entry the
// ring no longer holds, is still found moved, by the drawing order and by the hit list, on a panel
// with enough graphics that the journal would be read rather than every graphic looked at.
TEST(DropJournalTest, MovesTheJournalNoLongerHoldsAreStillFound) {
    testkit::Harness h;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    std::vector<RectTransform*> items;
    for (size_t i = 0; i < 2 * Transform::kJournal + 100; ++i) {
        GameObject* item = GameObject::Create("Item", canvas->transform());
        items.push_back(item->AddComponent<RectTransform>());
        items.back()->SetSizeDelta({10, 10});
        items.back()->SetAnchoredPosition({float(i % 64) * 12, float(i / 64) * 12});
        item->AddComponent<Image>();
    }
    auto& events = EventSystem::current();
    RectTransform* first = items[0];
    RectTransform* busy = items[1];
    const Vector2 away{-500, -500};
    for (int pass = 0; pass < 3; ++pass) {  // the walk and the list meet their second pass and more
        busy->SetAnchoredPosition({12, float(pass)});
        ASSERT_EQ(events.Raycast(busy->WorldRect().center()), busy->gameObject());
    }
    first->SetAnchoredPosition(away);
    for (size_t i = 0; i <= Transform::kJournal; ++i) {
        busy->SetAnchoredPosition({12, float(i % 7)});
        busy->WorldPlane();  // kept again, so the next move is journalled too
    }
    ExpectKeptOrderAsWalkedNow();
    EXPECT_EQ(events.Raycast(first->WorldRect().center()), first->gameObject());
    EXPECT_EQ(events.Raycast(busy->WorldRect().center()), busy->gameObject());
}
