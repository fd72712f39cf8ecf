#pragma once
// SlideShopPage: on the shop's card area, beside its scroll view. It keeps where the last drag of
// the cards began and ended; the scroll view does the scrolling, and the shop offers no paging.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

class SlideShopPage : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    engine::Vector2 startPos1, endPos1;
    engine::Ref<engine::ScrollRect> scroll;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
