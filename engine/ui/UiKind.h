#pragma once
// What a component is to the UI passes, cached per dynamic type: the drawing walk, layouts and
// widgets ask each frame, and a cross-cast per component per question is too slow for that.
#include <cstdint>
#include <type_traits>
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
    // A graphic of a type other than the engine's Graphic, Image and Text: its mesh build or its
    // hit test may do more than the engine's (a rich-text label places its pictures there), so
    // the drawing pass builds its mesh on every drawn frame, even when nothing renders.
    kUiOwnGraphic = 1u << 15,
    kUiEventHandler = 1u << 16,      // implements a pointer or selection event interface
    // Which of them, one bit each (see EventInterfaces.h): a handler is found without a cast.
    kUiPointerDownHandler = 1u << 17,
    kUiPointerUpHandler = 1u << 18,
    kUiPointerClickHandler = 1u << 19,
    kUiPointerEnterHandler = 1u << 20,
    kUiPointerExitHandler = 1u << 21,
    kUiInitializePotentialDragHandler = 1u << 22,
    kUiBeginDragHandler = 1u << 23,
    kUiDragHandler = 1u << 24,
    kUiEndDragHandler = 1u << 25,
    kUiSelectHandler = 1u << 26,
    kUiDeselectHandler = 1u << 27,
    kUiHandlerInterfaces = 0x7ffu << 17,  // the world keeps no list of these (kUiEventHandler has one)
};

// The kinds of a component's dynamic type (0 for a type the UI does not care about).
// Asked per component by every UI pass, so the cached answer is read inline.
uint32_t UiKindOfSlow(const Component& c);
struct UiKindCache {
    static uint32_t Of(const Component& c) { return c.uiKind_; }
};
inline uint32_t UiKindOf(const Component& c) {
    uint32_t k = UiKindCache::Of(c);
    return k != UINT32_MAX ? k : UiKindOfSlow(c);
}

// Calls fn(T*) for each component of one kind on an object active in a loaded scene, in creation
// order, without copying the list: kind is the bit given to every T (so the cast is static for
// a component type). Disabled components are included; callers check enabled() where it matters.
// The world keeps each kind's list at registration, so this visits only the components of that
// kind. fn may add components; one added during the visit may or may not be visited.
template <class T, class F>
void ForEachUiComponent(uint32_t kind, F&& fn) {
    const World& world = World::Get();
    const auto& all = world.components();
    const auto& places = world.ComponentsOfKind(kind);
    for (size_t i = 0; i < places.size(); ++i)
        if (Component* c = all[places[i]]; c && c->gameObject()->activeInHierarchy()) {
            if constexpr (std::is_base_of_v<Component, T>) fn(static_cast<T*>(c));
            else if (auto* t = dynamic_cast<T*>(c)) fn(t);
        }
}

// The same components as a list (for a caller that keeps or sorts them).
template <class T>
std::vector<T*> UiComponents(uint32_t kind) {
    std::vector<T*> out;
    ForEachUiComponent<T>(kind, [&](T* t) { out.push_back(t); });
    return out;
}

}  // namespace engine
