#pragma once
// DragEvents: hands the begin and the end of a drag on its object to the layout's calls (a
// window's handlers for a drag of the scroll view beside which this component sits). Put after
// the scroll view on the object, so that its handlers run once the scroll view has had the event.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventInterfaces.h"

class DragEvents : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    engine::Signal<> onBeginDrag;
    engine::Signal<> onEndDrag;

    void OnBeginDrag(engine::PointerEventData&) override { onBeginDrag.Invoke(); }
    void OnEndDrag(engine::PointerEventData&) override { onEndDrag.Invoke(); }
};
