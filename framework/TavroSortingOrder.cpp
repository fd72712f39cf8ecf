/*
 * Copies sortingOrder to the renderers found on the object itself, from Start when autoPlay is set
 * or by an explicit call, and logs the current values through GetOrder. With no renderer the loops
 * do nothing and log nothing.
 */
#include "framework/TavroSortingOrder.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Renderer.h"
#include "framework/TavroLog.h"

ENGINE_REGISTER(TavroSortingOrder, engine::Component) {
    type.Field("sortingOrder", &TavroSortingOrder::sortingOrder);
    type.Field("autoPlay", &TavroSortingOrder::autoPlay);
    type.Method("SetSortingOrder", &TavroSortingOrder::SetSortingOrder);
    type.Method("GetOrder", &TavroSortingOrder::GetOrder);
}

void TavroSortingOrder::Start() {
    if (autoPlay) SetSortingOrder();
}

void TavroSortingOrder::SetSortingOrder() {
    for (engine::Renderer* r : gameObject()->GetComponents<engine::Renderer>()) r->sortingOrder = sortingOrder;
    SetEnabled(false);
}

void TavroSortingOrder::GetOrder() {
    for (engine::Renderer* r : gameObject()->GetComponents<engine::Renderer>()) TavroLog::Log("当前序列", r->sortingOrder);
}
