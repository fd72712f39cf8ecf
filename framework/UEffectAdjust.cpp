/*
 * Caches the transforms and the material in Start, then copies the current placement into the
 * material before each draw.
 */
#include "framework/UEffectAdjust.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Renderer.h"

ENGINE_REGISTER(UEffectAdjust, engine::Component) { type.Field("isShareMat", &UEffectAdjust::isShareMat); }

void UEffectAdjust::Start() {
    trans = transform();
    // Taken once, so after a later move under another parent the old root's scale is still used.
    mTransRoot = transform()->root();
    // Start rebuilds the list, so it leaves at most one material in it.
    mats.clear();
    engine::Renderer* r = GetComponent<engine::Renderer>();
    if (!r) return;
    std::shared_ptr<engine::Material> m = isShareMat ? r->sharedMaterial() : r->material();
    if (m) mats.push_back(std::move(m));
}

void UEffectAdjust::OnWillRender() {
    engine::Transform* t = trans.get();
    engine::Transform* root = mTransRoot.get();
    if (!t || !root || mats.empty()) return;
    const engine::Vector3 p = t->position();
    const engine::Vector3 s = root->lossyScale();
    for (const auto& m : mats) {
        m->SetVector("_Position", {p.x, p.y, p.z, 0});
        m->SetVector("_Scale", {s.x, s.y, s.z, 0});
    }
}
