/*
 * Runs a fade as state held in a replaceable action object. The FadeIn, FadeOut and FadeInOut
 * overloads all end in Fade, which resets the action and enables the component; Update then moves
 * the clock and finishes the fade. Two flags work apart: the component's decides whether the cover
 * is registered for drawing, the action's whether a fade is still running.
 */
#include "framework/TavroCameraFade.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "framework/TavroCameraFadeAlpha.h"

ENGINE_REGISTER(TavroCameraFade, engine::Component) { type.Field("defDuration", &TavroCameraFade::defDuration); }

void TavroCameraFade::OnInstance() {
    // Runs once or twice for one object (see TavroInstanceMono); every step here is idempotent.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    SetGUIRect();
    // A new action starts with enabled false, which switches the component off; the test keeps a
    // repeated run from stopping a fade already under way.
    if (!FadeAction()->enabled) SetEnabled(false);
}

void TavroCameraFade::OnEnable() {
    // An id of 0 means not registered, so there is at most one registration. The callback captures
    // this, so OnDisable has to remove it.
    if (overlayId_ == 0) overlayId_ = engine::Overlay::Add([this] { OnOverlay(); });
}

void TavroCameraFade::OnDisable() {
    if (overlayId_ != 0) engine::Overlay::Remove(overlayId_);
    overlayId_ = 0;
}

void TavroCameraFade::FadeIn(float durationVal, Action callback) {
    Fade(TavroCameraFadeType::In, durationVal, std::move(callback));
}
void TavroCameraFade::FadeIn(Action callback) { FadeIn(0.5f, std::move(callback)); }
void TavroCameraFade::FadeOut(Action callback) { FadeOut(defDuration, std::move(callback)); }
void TavroCameraFade::FadeOut(float durationVal, Action callback) {
    Fade(TavroCameraFadeType::Out, durationVal, std::move(callback));
}
void TavroCameraFade::FadeInOut(Action inCallback, Action outCallback) {
    FadeInOut(defDuration, std::move(inCallback), std::move(outCallback));
}

void TavroCameraFade::FadeInOut(float durationVal, Action inCallback, Action outCallback) {
    // The fade-out is chained as the fade-in's callback. It starts after inCallback returns, so it
    // replaces a fade that inCallback itself started.
    FadeIn(durationVal, [this, durationVal, inCallback = std::move(inCallback), outCallback = std::move(outCallback)] {
        if (inCallback) inCallback();
        FadeOut(durationVal, outCallback);
    });
}

void TavroCameraFade::Fade(TavroCameraFadeType type, float durationVal, Action callback) {
    TavroCameraFadeAction& action = *FadeAction();
    action.fadeType = type;
    action.duration = durationVal;
    action.callback = std::move(callback);
    action.progress = 0;
    action.timeCurr = 0;
    action.enabled = true;
    ++fadeGeneration_;
    action.OnFade();
    SetEnabled(true);
}

void TavroCameraFade::SetGUIRect() {
    engine::Vector2 size = engine::Canvas::ReferenceSize();
    guiRect = {0, 0, size.x, size.y};
}

void TavroCameraFade::SetGUIRect(engine::Rect rect) { guiRect = rect; }

const std::shared_ptr<TavroCameraFadeAction>& TavroCameraFade::FadeAction() {
    if (!mfadeAction) mfadeAction = std::make_shared<TavroCameraFadeAlpha>();
    return mfadeAction;
}

// Type, clock and callback live in the action, so a replacement does not inherit a running fade.
// Passing null makes the next FadeAction() call build the default.
void TavroCameraFade::SetFadeAction(std::shared_ptr<TavroCameraFadeAction> action) { mfadeAction = std::move(action); }

void TavroCameraFade::Update() {
    // Held by a local so that a callback replacing the action cannot free it under us.
    std::shared_ptr<TavroCameraFadeAction> hold = FadeAction();
    TavroCameraFadeAction& action = *hold;
    if (!action.enabled) {
        // The fade has ended: an In cover stays up; an Out fade is over.
        if (action.fadeType == TavroCameraFadeType::Out) SetEnabled(false);
        return;
    }
    action.timeCurr += engine::Time::DeltaTime();
    // With duration 0.5 and timeCurr 0.125 progress is 0.25, handed on as 0.25 for In and 0.75 for
    // Out. The clamp absorbs the last frame's overshoot, and the test avoids dividing by zero.
    action.progress = action.duration > 0 ? std::clamp(action.timeCurr / action.duration, 0.f, 1.f) : 1.f;
    action.OnUpdate(action.fadeType == TavroCameraFadeType::In ? action.progress : 1 - action.progress);
    if (action.timeCurr < action.duration) return;
    action.OnEnd();
    // Cleared before the callback runs, so that a fade started inside it can set the flag again
    // and keep it.
    action.enabled = false;
    const unsigned generation = fadeGeneration_;
    // Called through a copy, because a Fade() inside the callback assigns action.callback and
    // would destroy the function while it is executing.
    Action callback = action.callback;
    if (callback) callback();
    if (generation == fadeGeneration_) action.callback = nullptr;
}

void TavroCameraFade::OnOverlay() {
    if (mfadeAction) mfadeAction->OnDraw(guiRect);
}
