#pragma once
// TavroCameraFade: a full-screen colour fade drawn in the overlay pass, reached through
// TavroInstanceMono<TavroCameraFade>::Instance() (made as "TavroCameraFade" on first use, kept
// across scene loads, disabled until the first fade).
//
// A fade sets the action's type, duration and callback, restarts its clock and enables the
// component. Each frame (game time) the clock moves on and the action gets progress (In) or
// 1 - progress (Out); in the frame the duration is reached the action ends and the callback runs
// once. After an In fade the component stays enabled and keeps drawing the full cover; after an
// Out fade it disables itself in the next frame. A duration of 0 or less reaches its end value
// and runs the callback on its first step. The cover is drawn while the component is enabled.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "framework/TavroCameraFadeAction.h"
#include "framework/TavroInstanceMono.h"

class TavroCameraFade : public TavroInstanceMono<TavroCameraFade> {
public:
    using Action = std::function<void()>;

    // Overlay space (reference units, origin top-left).
    engine::Rect guiRect;
    float defDuration = 0.5f;

    void FadeIn(float durationVal, Action callback);
    // Over 0.5 s.
    void FadeIn(Action callback);
    // Over defDuration.
    void FadeOut(Action callback);
    void FadeOut(float durationVal, Action callback);
    // With defDuration.
    void FadeInOut(Action inCallback, Action outCallback);
    // Fades in; then inCallback; then fades out over the same time; then outCallback.
    void FadeInOut(float durationVal, Action inCallback, Action outCallback);
    void Fade(TavroCameraFadeType type, float durationVal, Action callback);

    // The whole screen (0, 0, width, height in reference units) / the given rectangle.
    void SetGUIRect();
    void SetGUIRect(engine::Rect rect);

    // The drawing action; the first read makes a TavroCameraFadeAlpha with a white cover.
    const std::shared_ptr<TavroCameraFadeAction>& FadeAction();
    void SetFadeAction(std::shared_ptr<TavroCameraFadeAction> action);

protected:
    void OnInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnOverlay();

    std::shared_ptr<TavroCameraFadeAction> mfadeAction;
    int overlayId_ = 0;
    // Raised by each fade start, so a callback that starts another fade keeps that fade's callback.
    unsigned fadeGeneration_ = 0;
};
