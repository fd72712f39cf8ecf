#pragma once
// LogCheck: the gesture that opens the on-screen error list. While two or more fingers are on the
// screen, their time adds up in `tie` (lifting them keeps what was counted); at 5 s the count
// starts again from 0 and LogUI::ShowUI() runs, whose first call only makes the hidden collector.
//
// The fingers are the input's fingersDown, not touchCount: the game switches multi-touch off, and
// then touchCount reports a single finger however many are down.
//
// Made at boot on its own kept object "LogCheck", and only in a developer build (Create).
#include "engine/core/Component.h"

class LogCheck : public engine::Component {
public:
    static constexpr const char* kObjectName = "LogCheck";
    static constexpr float kHoldSeconds = 5.f;

    float tie = 0;

    // Makes the kept object with its LogCheck in a developer build (once); elsewhere nothing.
    static void Create();

protected:
    void Awake() override;
    void Update() override;
};
