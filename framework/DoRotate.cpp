/*
 * Turns an object for as long as it is enabled. Awake records the resting angles, OnEnable starts
 * the tween from them, and OnDisable restores them so that the next showing begins at the same
 * place.
 */
#include "framework/DoRotate.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/MotionFields.h"
#include "engine/motion/Tweens.h"
#include "framework/TweenHelper.h"

ENGINE_REGISTER(DoRotate, engine::Component) {
    type.Field("RotateV3", &DoRotate::RotateV3);
    type.Field("time", &DoRotate::time);
    type.Field("IsLoop", &DoRotate::IsLoop);
    type.Field("_looptype", &DoRotate::_looptype);
    type.Field("isUnscaled", &DoRotate::isUnscaled);
    type.Field("ease", &DoRotate::ease);
}

void DoRotate::Awake() { initEuler_ = transform()->localEulerAngles(); }

void DoRotate::OnEnable() {
    // The end value is absolute: a resting z of 30 with a RotateV3 z of 360 runs to 390.
    engine::Tween t = engine::Tweens::DoLocalRotate(transform(), initEuler_ + RotateV3, time, engine::RotateMode::FastBeyond360)
                          .SetEase(ease)
                          .SetUpdate(isUnscaled);
    if (IsLoop) t.SetLoops(-1, _looptype);
}

void DoRotate::OnDisable() {
    // Killed before the angles are restored, or a running tween could write over them.
    TweenHelper::KillTweens(transform(), false);
    transform()->SetLocalEulerAngles(initEuler_);
}
