#pragma once
// JellyAnim: a squash of a flat UI object. ReStartAnim() puts the scale back to the remembered x
// and y and starts a clock (frame time × changeTime); each frame x and y follow their curves from
// the remembered scale towards targetScale. The first time x reaches targetScale.x it settles by
// tweens (to the start in 0.2 s, start + 0.1 in 0.25 s, the start in 0.15 s); the first time y
// reaches targetScale.y it tweens back to the start in 0.3 s. Whichever settling tween ends first
// stops the per-frame steps. The z scale is 0 while the squash runs.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/motion/AnimationCurve.h"

class JellyAnim : public engine::Component {
public:
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    engine::Vector3 targetScale{1, 1, 1};
    float changeTime = 1;

    void ReStartAnim();
    bool isStarted() const { return isStart_; }

protected:
    void Awake() override;
    void Update() override;

private:
    float initXScale_ = 1;
    float initYScale_ = 1;
    bool isStart_ = false;
    bool xReached_ = false;
    bool yReached_ = false;
    float time_ = 0;
};
