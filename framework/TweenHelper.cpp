/*
 * Wraps the engine's scale and local-y tweens and sets the transform as each one's target, the key
 * by which KillTweens finds them. The single-number ScaleTo spreads its value over x, y and z and
 * goes through the vector form.
 */
#include "framework/TweenHelper.h"

#include "engine/core/Transform.h"
#include "engine/motion/Tweens.h"

engine::Tween TweenHelper::ScaleTo(engine::Transform* target, engine::Vector3 end, float duration) {
    return engine::Tweens::DoScale(target, end, duration).SetTarget(target);
}

engine::Tween TweenHelper::ScaleTo(engine::Transform* target, float end, float duration) {
    return ScaleTo(target, engine::Vector3{end, end, end}, duration);
}

engine::Tween TweenHelper::LocalMoveYTo(engine::Transform* target, float endValue, float duration, bool snapping) {
    return engine::Tweens::DoLocalMoveY(target, endValue, duration, snapping).SetTarget(target);
}

int TweenHelper::KillTweens(const engine::Object* target, bool complete) { return engine::Tweens::Kill(target, complete); }
