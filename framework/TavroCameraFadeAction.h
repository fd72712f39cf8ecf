#pragma once
// TavroCameraFadeAction: what a screen fade shows. TavroCameraFade sets the fields when a fade
// starts (then OnFade), hands the eased value to OnUpdate each step (progress for In, 1 - progress
// for Out), calls OnEnd when the fade has run its time, and OnDraw in each overlay pass while it
// shows the cover.
#include <functional>

#include "engine/core/Math.h"
#include "framework/TavroCameraFadeType.h"

class TavroCameraFadeAction {
public:
    virtual ~TavroCameraFadeAction() = default;

    float duration = 1;
    TavroCameraFadeType fadeType = TavroCameraFadeType::In;
    std::function<void()> callback;
    // The fade is running (set when it starts, cleared when it ends).
    bool enabled = false;
    float progress = 0;  // 0..1
    float timeCurr = 0;  // seconds run

    virtual void OnFade() = 0;
    virtual void OnUpdate(float value) = 0;
    virtual void OnEnd() = 0;
    // Draws the cover over rect (overlay space).
    virtual void OnDraw(engine::Rect rect) = 0;
};
