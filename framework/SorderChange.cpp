/*
 * Walks an object's subtree by component type to log or zero sorting orders. FindSorder changes
 * nothing and shares one logging template for its three kinds; ChangerSorder writes the orders
 * directly. Both are registered by name as methods of the type.
 */
#include "framework/SorderChange.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Renderer.h"
#include "framework/UNumberText.h"

ENGINE_REGISTER(SorderChange, engine::Component) {
    type.Method("FindSorder", &SorderChange::FindSorder);
    type.Method("ChangerSorder", &SorderChange::ChangerSorder);
}

namespace {

template <class T>
void LogOrders(const std::vector<T*>& list, const char* prefix, const char* emptyMessage) {
    if (list.empty()) {
        engine::Debug::Log(emptyMessage);
        return;
    }
    // A Renderer on "Fx" with order 3 logs "Renderer_Fx_3". A list whose orders are all 0 logs
    // nothing, not even the empty message, which is for a list without items.
    for (T* item : list)
        if (item->sortingOrder != 0)
            engine::Debug::Log(std::string(prefix) + item->gameObject()->name() + "_" + UNumberText::FormatInt(item->sortingOrder));
}

}  // namespace

void SorderChange::FindSorder() {
    engine::GameObject* go = gameObject();
    LogOrders(go->GetComponentsInChildren<engine::Renderer>(true), "Renderer_", "Renderer组件为空");
    LogOrders(go->GetComponentsInChildren<engine::ParticleSystem>(true), "ParticleSystem_", "particle组件为空");
    LogOrders(go->GetComponentsInChildren<engine::Canvas>(true), "Canvas_", "canvasList组件为空");
}

// The old orders are not kept anywhere, so run FindSorder first if they may be needed again.
void SorderChange::ChangerSorder() {
    engine::GameObject* go = gameObject();
    auto renderers = go->GetComponentsInChildren<engine::Renderer>(true);
    if (renderers.empty()) engine::Debug::Log("Renderer组件为空");
    for (auto* r : renderers) r->sortingOrder = 0;
    auto particles = go->GetComponentsInChildren<engine::ParticleSystem>(true);
    if (particles.empty()) engine::Debug::Log("particle组件为空");
    for (auto* p : particles) p->sortingOrder = 0;
}
