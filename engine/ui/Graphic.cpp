/*
 * Builds the vertex list of a UI graphic and tests points against its rect. BuildMesh asks
 * MeshInputs for the words the mesh depends on, then either copies the kept list or populates
 * again, and last lets the mesh modifiers change the result. A subclass that wants its list kept
 * must override MeshInputs, since the base one refuses every type but Graphic.
 */
#include "engine/ui/Graphic.h"

#include <bit>
#include <typeinfo>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const {
    // A disabled canvas is passed over and the search goes on upwards; the kind bit is what the
    // static_cast relies on.
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (auto& c : g->components())
            if ((UiKindOf(*c) & kUiCanvas) && c->enabled()) return static_cast<Canvas*>(c.get());
    return nullptr;
}

void Graphic::BuildMesh(std::vector<UIVertex>& out) {
    thread_local std::vector<uint32_t> now;
    now.clear();
    if (!MeshInputs(now)) {
        meshCached_ = false;
        OnPopulateMesh(out);
    } else if (meshCached_ && now == meshInputs_) {
        out.insert(out.end(), meshCache_.begin(), meshCache_.end());
    } else {
        // out may already hold other vertices, so first marks where this graphic's own begin. The
        // copy is taken before the modifiers run; taken later, it would hold their effect, which
        // would then be applied again on each reuse.
        size_t first = out.size();
        OnPopulateMesh(out);
        meshCache_.assign(out.begin() + std::ptrdiff_t(first), out.end());
        meshInputs_.swap(now);
        meshCached_ = true;
    }
    for (auto& c : gameObject()->components()) {
        if (!(UiKindOf(*c) & kUiMeshModifier) || !c->enabled()) continue;
        if (auto* m = dynamic_cast<IMeshModifier*>(c.get())) m->ModifyMesh(out);
    }
}

bool Graphic::MeshInputs(std::vector<uint32_t>& out) const {
    if (typeid(*this) != typeid(Graphic)) return false;
    auto* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    PutFloats(out, {r.x, r.y, r.width, r.height, color.r, color.g, color.b, color.a});
    return true;
}

// Kept as bits, so 0.0 and -0.0 differ, which only costs one more populate.
void Graphic::PutFloats(std::vector<uint32_t>& out, std::initializer_list<float> values) {
    for (float v : values) out.push_back(std::bit_cast<uint32_t>(v));
}

void Graphic::PutPointer(std::vector<uint32_t>& out, const void* p) {
    auto v = uint64_t(reinterpret_cast<uintptr_t>(p));
    out.push_back(uint32_t(v));
    out.push_back(uint32_t(v >> 32));
}

bool Graphic::Raycast(Vector2 worldPoint) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

// With y up, both triangles run clockwise: corners (0,0) and (10,5) give (0,0), (0,5), (10,5),
// then (10,5), (10,0), (0,0).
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
