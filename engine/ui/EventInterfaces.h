#pragma once
// Pointer events: the data each handler gets, the handler interfaces a component implements,
// and how an event finds its handler.
//
// A component receives an event by deriving from the interface (class Btn : public Component,
// public IPointerClickHandler). An event starts at the object hit (the topmost pointer target)
// and goes to the nearest object, itself or an ancestor, that has an enabled component
// implementing the interface; every such component on that object gets it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/UiKind.h"

namespace engine {

struct PointerEventData {
    int pointerId = -1;            // -1 the mouse, else the touch's fingerId
    Vector2 position;              // reference units, origin bottom-left
    Vector2 delta;                 // since the last event of this pointer
    Vector2 pressPosition;
    GameObject* pointerCurrentRaycast = nullptr;  // the pointer target under the pointer now
    GameObject* pointerPressRaycast = nullptr;    // the pointer target hit at the press
    GameObject* pointerPress = nullptr;           // the object that handled the press
    GameObject* pointerDrag = nullptr;            // the object that handles the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent at the press to the object that would handle a drag (a scroll view stops its motion).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Selection (the focused input field): sent when the selected object changes.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

namespace ExecuteEvents {

// Each interface's kind bit: what a component's type implements is kept per type (UiKind), so a
// handler is looked for without a cross-cast, and only a component that is one is cast.
template <class I> inline constexpr uint32_t kHandlerKind = 0;
template <> inline constexpr uint32_t kHandlerKind<IPointerDownHandler> = kUiPointerDownHandler;
template <> inline constexpr uint32_t kHandlerKind<IPointerUpHandler> = kUiPointerUpHandler;
template <> inline constexpr uint32_t kHandlerKind<IPointerClickHandler> = kUiPointerClickHandler;
template <> inline constexpr uint32_t kHandlerKind<IPointerEnterHandler> = kUiPointerEnterHandler;
template <> inline constexpr uint32_t kHandlerKind<IPointerExitHandler> = kUiPointerExitHandler;
template <> inline constexpr uint32_t kHandlerKind<IInitializePotentialDragHandler> = kUiInitializePotentialDragHandler;
template <> inline constexpr uint32_t kHandlerKind<IBeginDragHandler> = kUiBeginDragHandler;
template <> inline constexpr uint32_t kHandlerKind<IDragHandler> = kUiDragHandler;
template <> inline constexpr uint32_t kHandlerKind<IEndDragHandler> = kUiEndDragHandler;
template <> inline constexpr uint32_t kHandlerKind<ISelectHandler> = kUiSelectHandler;
template <> inline constexpr uint32_t kHandlerKind<IDeselectHandler> = kUiDeselectHandler;

// Whether c is an enabled component implementing I.
template <class I> bool Handles(const Component& c) {
    static_assert(kHandlerKind<I> != 0, "not an event interface");
    return (UiKindOf(c) & kHandlerKind<I>) && c.enabled();
}

// A component implementing I, as one and as the component it is.
template <class I> struct Handler {
    I* handler;
    Component* component;
};

// c as the I it implements: the cross-cast's answer, kept per dynamic type (within an object of
// one most-derived type the I lies at one offset from the Component), so each type pays it once.
template <class I> I* AsHandler(Component* c) {
    struct Seen {
        const std::type_info* type = nullptr;
        ptrdiff_t offset = 0;
        bool none = false;  // the cast finds no unique I
    };
    static Seen seen[16];
    const std::type_info& type = typeid(*c);
    Seen& s = seen[(reinterpret_cast<uintptr_t>(&type) >> 4) % 16];
    if (s.type != &type) {
        I* cast = dynamic_cast<I*>(c);
        s = {&type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : 0, cast == nullptr};
        return cast;
    }
    return s.none ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(c) + s.offset);
}

// Calls add(Handler<I>) for each component of go implementing I that is enabled, on an object
// active in the hierarchy.
template <class I, class F> void ForEachHandlerOn(GameObject* go, F&& add) {
    if (!go || !go->MayHaveKinds(kUiEventHandler) || !go->activeInHierarchy()) return;
    for (auto& c : go->components())
        if (Handles<I>(*c)) add(Handler<I>{AsHandler<I>(c.get()), c.get()});
}

// Whether go, taken as active in the hierarchy, has an enabled component implementing I.
template <class I>
bool HasHandler(const GameObject& go) {
    if (!go.MayHaveKinds(kUiEventHandler)) return false;
    for (auto& c : go.components())
        if (Handles<I>(*c)) return true;
    return false;
}

// The nearest object, go itself or an ancestor, with a handler for I; null if none.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    bool active = false;  // an object active in the hierarchy has every ancestor active too
    for (GameObject* g = go; g; g = g->parent()) {
        active = active || g->activeInHierarchy();
        if (active && HasHandler<I>(*g)) return g;
    }
    return nullptr;
}

// Calls fn on every handler for I on go (each guarded); true if there was one.
template <class I>
bool Execute(GameObject* go, const std::function<void(I&)>& fn) {
    // All are listed before the first is called (a handler may add or remove components); an
    // object rarely has more than a few, which are listed without allocating.
    constexpr size_t kInline = 4;
    Handler<I> inline_[kInline];
    std::vector<Handler<I>> more;
    size_t count = 0;
    ForEachHandlerOn<I>(go, [&](const Handler<I>& h) {
        if (count < kInline) inline_[count] = h;
        else more.push_back(h);
        ++count;
    });
    for (size_t i = 0; i < count; ++i) {
        const Handler<I>& h = i < kInline ? inline_[i] : more[i - kInline];
        World::Guard("pointer event", h.component, [&] { fn(*h.handler); });
    }
    return count != 0;
}

// Finds the handler from go upwards and calls it there; the object that handled it, or null.
template <class I>
GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(I&)>& fn) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
