// Root screen-space canvases are kept sized to the reference space from one refresh to the next,
// whatever changed between them: a canvas's own rect moved by a setter, its render mode written
// directly, a canvas above it disabled, re-parenting, activation, removal; canvases that are not
// roots, or that live in the world, keep the rect they were given.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A screen-space root "A" with a nested canvas "Nested", a world-space root "W", and a plain
// object "Plain" holding a canvas "Held" (a root, as no canvas is above it).
struct Scene {
    Canvas *a, *nested, *world, *held;
    GameObject* plain;
};

// Moves c's rect away from any fit.
void Unfit(Canvas* c) {
    auto* rt = RectTransform::Of(c->gameObject());
    rt->SetSizeDelta({30, 40});
    rt->SetAnchoredPosition({7, 8});
}

// A canvas in that mode, its rect away from any fit (a canvas fits itself when enabled).
Canvas* NewCanvas(const std::string& name, Transform* parent, Canvas::RenderMode mode) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->renderMode = mode;
    Unfit(c);
    return c;
}

Scene Build() {
    Scene s;
    using M = Canvas::RenderMode;
    s.a = NewCanvas("A", nullptr, M::ScreenSpaceOverlay);
    s.nested = NewCanvas("Nested", s.a->gameObject()->transform(), M::ScreenSpaceOverlay);
    s.world = NewCanvas("W", nullptr, M::WorldSpace);
    s.plain = GameObject::Create("Plain");
    s.plain->transform()->SetLocalPosition({5, 6, 0});
    s.held = NewCanvas("Held", s.plain->transform(), M::ScreenSpaceOverlay);
    return s;
}

// Whether c covers the reference space as a fit leaves it.
bool Fitted(const Canvas* c) {
    const RectTransform* rt = RectTransform::Of(c->gameObject());
    const Vector2 size = Canvas::ReferenceSize();
    const Vector3 centre{size.x / 2, size.y / 2, 0};
    return rt->sizeDelta() == size && rt->anchorMin() == Vector2{0, 0} && rt->anchorMax() == Vector2{0, 0} &&
           rt->position() == centre && rt->localScale() == Vector3::One();
}

TEST(CanvasFit, RootCanvasesStaySizedToTheScreenAcrossChanges) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool a, nested, world, held;  // fitted after the next refresh
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, true, false, false, true},
        {"a root's rect moved by setters", [](Scene& s) { Unfit(s.a); Unfit(s.held); }, true, false, false, true},
        {"a root's parent moved", [](Scene& s) { s.plain->transform()->SetLocalPosition({50, 60, 0}); }, true, false, false, true},
        {"a root's parent scaled", [](Scene& s) { s.plain->transform()->SetLocalScale({2, 2, 1}); }, true, false, false, true},
        {"the world canvas set to the screen directly",
         [](Scene& s) { s.world->renderMode = Canvas::RenderMode::ScreenSpaceOverlay; }, true, false, true, true},
        {"a root set to the world directly, then moved",
         [](Scene& s) {
             s.a->renderMode = Canvas::RenderMode::WorldSpace;
             Unfit(s.a);
         },
         false, false, false, true},
        {"the canvas above a nested one disabled", [](Scene& s) { s.a->SetEnabled(false); }, true, true, false, true},
        {"a root moved under another canvas",
         [](Scene& s) {
             s.plain->transform()->SetParent(s.a->gameObject()->transform(), false);
             Unfit(s.held);
         },
         true, false, false, false},
        {"a root deactivated, moved and activated again",
         [](Scene& s) {
             s.a->gameObject()->SetActive(false);
             Unfit(s.a);
             s.a->gameObject()->SetActive(true);
         },
         true, false, false, true},
        {"a root destroyed and another made in its place",
         [](Scene& s) {
             Object::DestroyImmediate(s.held->gameObject());
             s.held = NewCanvas("Again", s.plain->transform(), Canvas::RenderMode::ScreenSpaceOverlay);
         },
         true, false, false, true},
        {"a canvas added under a plain object",
         [](Scene& s) {
             Unfit(s.held);
             s.held = NewCanvas("Late", s.plain->transform(), Canvas::RenderMode::ScreenSpaceOverlay);
         },
         true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Harness h;
        Scene s = Build();
        Canvas::UpdateRootCanvases();
        Canvas::UpdateRootCanvases();  // a refresh with nothing changed since the last
        c.change(s);
        Canvas::UpdateRootCanvases();
        EXPECT_EQ(Fitted(s.a), c.a);
        EXPECT_EQ(Fitted(s.nested), c.nested);
        EXPECT_EQ(Fitted(s.world), c.world);
        EXPECT_EQ(Fitted(s.held), c.held);
    }
}

}  // namespace
