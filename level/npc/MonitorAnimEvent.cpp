/*
 * Makes OnAnimatorEvent callable by name; the test is needed because calling an empty
 * std::function throws.
 */
#include "level/npc/MonitorAnimEvent.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(MonitorAnimEvent, engine::Component) {
    type.Method("OnAnimatorEvent", &MonitorAnimEvent::OnAnimatorEvent);
}

void MonitorAnimEvent::OnAnimatorEvent() {
    if (OnEvent) OnEvent();
}
