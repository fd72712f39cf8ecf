/*
 * Plays a squash by driving x and y scale from two curves. Awake records the resting scale,
 * ReStartAnim resets the clock and flags, and Update advances both axes until a settling tween
 * clears isStart_. Nothing moves before the first ReStartAnim.
 */
#include "framework/JellyAnim.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/MotionFields.h"
#include "engine/motion/Tweens.h"

ENGINE_REGISTER(JellyAnim, engine::Component) {
    type.Field("xCurve", &JellyAnim::xCurve);
    type.Field("yCurve", &JellyAnim::yCurve);
    type.Field("targetScale", &JellyAnim::targetScale);
    type.Field("changeTime", &JellyAnim::changeTime);
}

void JellyAnim::Awake() {
    engine::Vector3 s = transform()->localScale();
    initXScale_ = s.x;
    initYScale_ = s.y;
}

void JellyAnim::ReStartAnim() {
    // Cleared so that each axis can start its settling tween once more in this run.
    xReached_ = yReached_ = false;
    isStart_ = true;
    time_ = 0;
    engine::Transform* t = transform();
    t->SetLocalScale({initXScale_, initYScale_, t->localScale().z});
}

void JellyAnim::Update() {
    if (!isStart_) return;
    // A changeTime of 2 runs through the curves in half the time.
    time_ += engine::Time::DeltaTime() * changeTime;
    engine::Transform* t = transform();
    // The tweens may end after this component is gone, so the callback holds a Ref and checks it
    // instead of using a raw pointer.
    engine::Ref<JellyAnim> self(this);
    auto stop = [self] {
        if (JellyAnim* j = self.get()) j->isStart_ = false;
    };

    // From 1 towards 1.2, a curve value of 0.5 gives 1.1; the target counts as reached once the
    // curve gives 1 or more.
    float x = initXScale_ + xCurve.Evaluate(time_) * (targetScale.x - initXScale_);
    if (!xReached_ && x >= targetScale.x) {
        xReached_ = true;
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::DoScaleX(t, initXScale_, 0.2f))
            .Append(engine::Tweens::DoScaleX(t, initXScale_ + 0.1f, 0.25f))
            .Append(engine::Tweens::DoScaleX(t, initXScale_, 0.15f))
            .SetTarget(t)
            .OnComplete(stop);
    } else {
        t->SetLocalScale({x, t->localScale().y, 0});
    }

    float y = initYScale_ + yCurve.Evaluate(time_) * (targetScale.y - initYScale_);
    if (!yReached_ && y >= targetScale.y) {
        yReached_ = true;
        engine::Tweens::DoScaleY(t, initYScale_, 0.3f).OnComplete(stop);
    } else {
        t->SetLocalScale({t->localScale().x, y, 0});
    }
}
