#pragma once
// UGameDataChanedEvent: the framework's data-change event: one game value (by id) changed.
#include <cstdint>

#include "framework/UGameEvent.h"

class UGameDataChanedEvent : public UGameEvent {
public:
    static constexpr const char* EVENT_TAG = "LGameDataChanedEvent";

    explicit UGameDataChanedEvent(int32_t dataId) : UGameEvent(EVENT_TAG), dataId(dataId) {}

    int32_t dataId = 0;
};
