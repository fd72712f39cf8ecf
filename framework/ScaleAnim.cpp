/*
 * Chains two tweens, the second started by the completion of the first, ending at the scale stored
 * in Awake.
 */
#include "framework/ScaleAnim.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/TweenHelper.h"

ENGINE_REGISTER(ScaleAnim, engine::Component) {}

void ScaleAnim::Awake() { initScale_ = transform()->localScale(); }

void ScaleAnim::SetTranScaleAnim(engine::Vector3 invertScale, float time) {
    engine::Transform* t = transform();
    // Copied so the callback need not read this component.
    engine::Vector3 back = initScale_;
    TweenHelper::ScaleTo(t, invertScale, time).OnComplete([t, back, time] { TweenHelper::ScaleTo(t, back, time); });
}
