#pragma once
// MonitorAnimEvent: receives the animation event "OnAnimatorEvent" of its object's animator and
// runs the stored action, when one is stored.
#include <functional>

#include "engine/core/Component.h"

class MonitorAnimEvent : public engine::Component {
public:
    std::function<void()> OnEvent;

    void InitEvent(std::function<void()> action) { OnEvent = std::move(action); }
    void OnAnimatorEvent();
};
