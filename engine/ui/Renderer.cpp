/*
 * Keeps the ordered list of sorting layer names and the base behaviour of world-space renderers. A
 * layer's value is its index in the list, so replacing the list changes the drawing order.
 * Renderers hold a single material pointer plus a flag telling whether it is their own copy.
 */
#include "engine/ui/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct SortingLayers {
    std::vector<std::string> names{"Default"};
    int unknown = 0;  // the value of a name not listed: the last "Default", else 0
};

SortingLayers& Layers() {
    static SortingLayers layers;
    return layers;
}

ENGINE_ON_RESET(EngineSortingLayers) { SetSortingLayers({"Default"}); }

}  // namespace

void SetSortingLayers(std::vector<std::string> names) {
    SortingLayers& layers = Layers();
    layers.names = std::move(names);
    // The inline SortingLayerValue reads this count and skips the search below two layers, so it
    // must change together with the names.
    SortingLayerCount::listed_ = layers.names.size();
    layers.unknown = 0;
    for (size_t i = 0; i < layers.names.size(); ++i)
        if (layers.names[i] == "Default") layers.unknown = int(i);
}

int SortingLayerValueAmongListed(std::string_view name) {
    const SortingLayers& layers = Layers();
    // The first match wins for a name listed twice, while the fallback is the last "Default".
    for (size_t i = 0; i < layers.names.size(); ++i)
        if (std::string_view(layers.names[i]) == name) return int(i);
    return layers.unknown;
}

std::shared_ptr<Material> Renderer::material() {
    // The copy replaces the shared pointer, so sharedMaterial() returns it too from then on. With
    // no material assigned, a new one on the default sprite shader is made.
    if (!ownsMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? Material::CopyOf(*sharedMaterial_)
                                          : std::make_shared<Material>(Shader::Find("Sprites/Default"));
        ownsMaterial_ = true;
    }
    return sharedMaterial_;
}

bool Renderer::InScreenSpaceCanvas() const {
    for (const GameObject* g = gameObject(); g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (c->enabled()) return !c->isWorldSpace();
    return false;
}

ENGINE_REGISTER(Renderer, Component) {
    type.Field("sortingOrder", &Renderer::sortingOrder);
    type.Field("sortingLayerName", &Renderer::sortingLayerName);
    type.Property<std::shared_ptr<Material>>("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial);
}

}  // namespace engine
