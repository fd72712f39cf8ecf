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

// The searches and the dispatch loop below take the interface as its kind bit and are compiled
// once for every interface: a tap runs one warm copy of them instead of one cold copy per event.

// Whether go, taken as active in the hierarchy, has an enabled component of the kind.
bool HasHandlerOfKind(const GameObject& go, uint32_t kind);
// The nearest object, go itself or an ancestor, with an enabled component of the kind; null if none.
GameObject* FindHandlerOfKind(GameObject* go, uint32_t kind);

// One event sent to every enabled component of a kind on an object: cast gives a component as the
// interface, call runs the event's function (at fn) on it.
struct Dispatch {
    uint32_t kind;
    void* (*cast)(Component* c);
    void (*call)(const void* fn, void* handler);
    const void* fn;
};
// Lists go's handlers (when go is active in the hierarchy, unless known to be) before the first is
// called, then calls each, guarded; true if there was one.
bool ExecuteKind(GameObject* go, const Dispatch& d, bool knownActive = false);

// An event for I that calls fn (any callable taking I&), for ExecuteKind.
template <class I, class F>
Dispatch DispatchOf(const F& fn) {
    static_assert(kHandlerKind<I> != 0, "not an event interface");
    return {kHandlerKind<I>, [](Component* c) -> void* { return AsHandler<I>(c); },
            [](const void* f, void* h) { (*static_cast<const F*>(f))(*static_cast<I*>(h)); }, &fn};
}

// Whether go, taken as active in the hierarchy, has an enabled component implementing I.
template <class I>
bool HasHandler(const GameObject& go) {
    return HasHandlerOfKind(go, kHandlerKind<I>);
}

// The nearest object, go itself or an ancestor, with a handler for I; null if none.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    return FindHandlerOfKind(go, kHandlerKind<I>);
}

// Calls fn on every handler for I on go (each guarded); true if there was one.
template <class I>
bool Execute(GameObject* go, const std::function<void(I&)>& fn) {
    return ExecuteKind(go, DispatchOf<I>(fn));
}

// Finds the handler from go upwards and calls it there; the object that handled it, or null.
template <class I>
GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(I&)>& fn) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) ExecuteKind(target, DispatchOf<I>(fn), true);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
