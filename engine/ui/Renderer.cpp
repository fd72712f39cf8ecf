#include "engine/ui/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

ENGINE_ON_RESET(EngineSortingLayers) { Layers() = {"Default"}; }

}  // namespace

void SetSortingLayers(std::vector<std::string> names) { Layers() = std::move(names); }

int SortingLayerValue(std::string_view name) {
    auto& layers = Layers();
    int def = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name) return int(i);
        if (layers[i] == "Default") def = int(i);
    }
    return def;
}

std::shared_ptr<Material> Renderer::material() {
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
