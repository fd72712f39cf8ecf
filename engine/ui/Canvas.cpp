#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneVersion.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine {

namespace {
Canvas* EnabledCanvasAbove(const GameObject* go) {
    for (GameObject* g = go->parent(); g; g = g->parent())
        for (auto& c : g->components())
            if ((UiKindOf(*c) & kUiCanvas) && c->enabled()) return static_cast<Canvas*>(c.get());
    return nullptr;
}

// The enabled root canvases of active objects, in the order UpdateRootCanvases visits them, as
// of a structure count (0: none kept). Only a structure change (activation, enabling, parenting,
// removal) makes a canvas a root or takes one away, and a fit of any other canvas does nothing.
struct RootCanvases {
    std::vector<Canvas*> canvases;
    uint64_t at = 0;
};

RootCanvases& Roots() {
    static RootCanvases r;
    return r;
}

ENGINE_ON_RESET(EngineRootCanvases) {
    Roots().canvases.clear();
    Roots().at = 0;
}
}  // namespace

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* up = EnabledCanvasAbove(c->gameObject())) c = up;
    return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
    if (IsSortRoot()) return sortingOrder;
    return EnabledCanvasAbove(gameObject())->effectiveSortingOrder();
}

bool Canvas::isWorldSpace() const { return rootCanvas()->renderMode == RenderMode::WorldSpace; }

float Canvas::ScreenScale() { return CanvasScaler::ScreenScale(); }
Vector2 Canvas::ReferenceSize() { return CanvasScaler::ReferenceSize(); }

void Canvas::FitToScreen() { FitToScreen(ReferenceSize()); }

void Canvas::FitToScreen(Vector2 size) {
    // Fitted at this placement count to this size in this mode: nothing the fit reads changed.
    const bool fitted = fitPlacement_ == SceneVersion::Placement() && fitSize_ == size && fitMode_ == renderMode;
    if (fitted) return;
    fitSize_ = size;
    fitMode_ = renderMode;
    fitPlacement_ = 0;
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) {
        fitPlacement_ = SceneVersion::Placement();
        return;
    }
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    Vector3 want{size.x / 2, size.y / 2, 0};
    if (!(rt->position() == want)) rt->SetPosition(want);
    if (!(rt->localScale() == Vector3::One())) rt->SetLocalScale(Vector3::One());
    fitPlacement_ = SceneVersion::Placement();
}

void Canvas::UpdateRootCanvases() {
    const Vector2 size = CanvasScaler::RefreshScreenScale();
    RootCanvases& roots = Roots();
    const uint64_t structure = SceneVersion::Structure();
    if (roots.at == structure) {
        for (Canvas* c : roots.canvases) c->FitToScreen(size);
        return;
    }
    roots.canvases.clear();
    ForEachUiComponent<Canvas>(kUiCanvas, [size, &roots](Canvas* c) {
        if (!c->enabled()) return;
        c->FitToScreen(size);
        if (c->isRootCanvas()) roots.canvases.push_back(c);
    });
    // A fit that changed the structure (a rect transform added) leaves the list to the next call.
    roots.at = SceneVersion::Structure() == structure ? structure : 0;
}

void Canvas::BaseAwake() {
    if (!GetComponent<GraphicRaycaster>()) gameObject()->AddComponent<GraphicRaycaster>();
}

void Canvas::BaseOnEnable() { FitToScreen(); }

ENGINE_REGISTER(Canvas, Component) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("overrideSorting", &Canvas::overrideSorting);
    type.Field("sortingLayerName", &Canvas::sortingLayerName);
}

}  // namespace engine
