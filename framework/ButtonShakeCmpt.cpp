/*
 * Runs a looping shake on the object's rotation, tied to its being shown. OnEnable builds the
 * sequence if none is active and plays it, OnDisable pauses it, and RefreshData replaces it.
 */
#include "framework/ButtonShakeCmpt.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"

ENGINE_REGISTER(ButtonShakeCmpt, engine::Component) {
    type.Field("duration", &ButtonShakeCmpt::duration);
    type.Field("intervalTime", &ButtonShakeCmpt::intervalTime);
    type.Field("ShackX", &ButtonShakeCmpt::ShackX);
    type.Field("ShackY", &ButtonShakeCmpt::ShackY);
    type.Field("ShackZ", &ButtonShakeCmpt::ShackZ);
    type.Field("shakeRandomness", &ButtonShakeCmpt::shakeRandomness);
    type.Field("shakeVibrato", &ButtonShakeCmpt::shakeVibrato);
    type.Method("RefreshData", &ButtonShakeCmpt::RefreshData);
}

void ButtonShakeCmpt::Build(float randomness) {
    engine::Transform* t = transform();
    sequence_ = engine::Tweens::NewSequence()
                    .Append(engine::Tweens::DoShakeRotation(t, duration, engine::Vector3{ShackX, ShackY, ShackZ}, shakeVibrato, randomness))
                    .AppendInterval(intervalTime)
                    .SetLoops(-1)
                    .SetTarget(t);
}

void ButtonShakeCmpt::OnEnable() {
    // A sequence that is still active is resumed as built, so changed fields have no effect until
    // RefreshData.
    if (!sequence_.IsActive()) Build(shakeRandomness);
    sequence_.Play();
}

void ButtonShakeCmpt::OnDisable() { sequence_.Pause(); }

void ButtonShakeCmpt::RefreshData() {
    sequence_.Kill();
    // The old shake may have been cut off at a tilt; the angles are zeroed before the new one is
    // built.
    transform()->SetLocalEulerAngles({0, 0, 0});
    Build(90);
    sequence_.Play();
}
