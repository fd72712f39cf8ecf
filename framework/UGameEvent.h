#pragma once
// UGameEvent: the base of the events of the event bus (UGameEventDispatcher); TAG names the
// handlers it reaches.
#include <string>

class UGameEvent {
public:
    explicit UGameEvent(std::string tag) : TAG(std::move(tag)) {}
    virtual ~UGameEvent() = default;

    std::string TAG;
};
