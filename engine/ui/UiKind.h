#pragma once
// What a component is to the UI passes, cached per dynamic type: the drawing walk, layouts and
// widgets ask each frame, and a cross-cast per component per question is too slow for that.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

enum UiKind : uint32_t {
    kUiCanvas = 1u << 0,
    kUiCanvasGroup = 1u << 1,
    kUiGraphic = 1u << 2,
    kUiRenderer = 1u << 3,
    kUiRectMask = 1u << 4,
    kUiMask = 1u << 5,
    kUiMeshModifier = 1u << 6,
    kUiRaycaster = 1u << 7,
    kUiLayoutGroup = 1u << 8,
    kUiFitter = 1u << 9,
    kUiLayoutElement = 1u << 10,     // the LayoutElement component
    kUiLayoutProvider = 1u << 11,    // implements ILayoutElement
    kUiCamera = 1u << 12,
    kUiScaler = 1u << 13,
    kUiRectTransform = 1u << 14,
};

// The kinds of a component's dynamic type (0 for a type the UI does not care about).
uint32_t UiKindOf(const Component& c);

// Components of one kind (cast to T) on objects active in a loaded scene, in creation order.
// Disabled components are included; callers check enabled() where it matters. The world keeps
// each kind's list at registration, so this visits only the components of that kind.
template <class T>
std::vector<T*> UiComponents(uint32_t kind) {
    std::vector<T*> out;
    const auto& all = World::Get().components();
    for (uint32_t place : World::Get().ComponentsOfKind(kind))
        if (Component* c = all[place]; c && c->gameObject()->activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
