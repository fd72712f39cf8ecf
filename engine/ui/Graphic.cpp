#include "engine/ui/Graphic.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (auto& c : g->components())
            if ((UiKindOf(*c) & kUiCanvas) && c->enabled()) return static_cast<Canvas*>(c.get());
    return nullptr;
}

void Graphic::BuildMesh(std::vector<UIVertex>& out) {
    OnPopulateMesh(out);
    for (auto& c : gameObject()->components()) {
        if (!(UiKindOf(*c) & kUiMeshModifier) || !c->enabled()) continue;
        if (auto* m = dynamic_cast<IMeshModifier*>(c.get())) m->ModifyMesh(out);
    }
}

bool Graphic::Raycast(Vector2 worldPoint) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

void Graphic::AddQuad(std::vector<UIVertex>& out, Vector2 a, Vector2 b, Vector2 ua, Vector2 ub, Color c) {
    UIVertex bl{{a.x, a.y, 0}, c, {ua.x, ua.y}};
    UIVertex tl{{a.x, b.y, 0}, c, {ua.x, ub.y}};
    UIVertex tr{{b.x, b.y, 0}, c, {ub.x, ub.y}};
    UIVertex br{{b.x, a.y, 0}, c, {ub.x, ua.y}};
    out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}

void Graphic::OnPopulateMesh(std::vector<UIVertex>& out) {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    AddQuad(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, color);
}

ENGINE_REGISTER(Graphic, Component) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
    type.Field("material", &Graphic::material);
}

}  // namespace engine
