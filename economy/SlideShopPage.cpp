/*
 * Stores the pointer position at each drag's start and end, overwriting the pair of the previous
 * drag.
 */
#include "economy/SlideShopPage.h"

#include "engine/core/TypeRegistry.h"

void SlideShopPage::OnBeginDrag(engine::PointerEventData& e) { startPos1 = e.position; }

void SlideShopPage::OnEndDrag(engine::PointerEventData& e) { endPos1 = e.position; }

ENGINE_REGISTER(SlideShopPage, engine::Component) { type.Field("scroll", &SlideShopPage::scroll); }
