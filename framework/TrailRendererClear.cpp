/*
 * Shortens a trail briefly when its object reappears soon after being hidden. OnDisable stamps the
 * game time, OnEnable compares it with the length saved by Awake, and Update ends the cut.
 */
#include "framework/TrailRendererClear.h"

#include "engine/anim/TrailRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(TrailRendererClear, engine::Component) {}

namespace {
constexpr float kCutLength = 0.01f;
constexpr double kCutHold = 0.02;
}  // namespace

void TrailRendererClear::Awake() {
    auto* trail = GetComponent<engine::TrailRenderer>();
    if (!trail) {
        SetEnabled(false);
        return;
    }
    trail_ = trail;
    time_ = trail->time;
}

void TrailRendererClear::OnDisable() {
    isUpdate_ = false;
    hideTime_ = engine::Time::GameTime();
}

void TrailRendererClear::OnEnable() {
    engine::TrailRenderer* trail = trail_.get();
    double now = engine::Time::GameTime();
    if (!trail || now - hideTime_ >= time_) return;
    trail->time = kCutLength;
    isUpdate_ = true;
    // Back-dates the stamp so Update's one test also times the cut: with time_ 0.5 at 10 s it
    // becomes 9.52, and the difference passes 0.5 after 10.02 s.
    hideTime_ = now - time_ + kCutHold;
}

void TrailRendererClear::Update() {
    engine::TrailRenderer* trail = trail_.get();
    if (!isUpdate_ || !trail) return;
    if (engine::Time::GameTime() - hideTime_ > time_) {
        trail->time = time_;
        isUpdate_ = false;
    }
}
