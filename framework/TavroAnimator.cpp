/*
 * Plays a preset state, looking the Animator up on every call instead of caching it, so one added
 * to the object later is still found.
 */
#include "framework/TavroAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "framework/TavroLog.h"

ENGINE_REGISTER(TavroAnimator, engine::Component) {
    type.Field("anim", &TavroAnimator::anim);
    type.Field("layer", &TavroAnimator::layer);
    type.Field("time", &TavroAnimator::time);
    type.Method("PlayAnim", &TavroAnimator::PlayAnim);
}

void TavroAnimator::PlayAnim() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) {
        TavroLog::Error("找不到动画控制器");
        return;
    }
    animator->Play(anim, layer, time);  // evaluates the state's curves at once
}
