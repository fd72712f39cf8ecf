/*
 * Moves an object towards a target by a share of the remaining distance per frame. A flight starts
 * through InitTargetTran or from the layout fields, as isStart is true by default; without a live
 * target Update just waits.
 */
#include "framework/FlyAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(FlyAnim, engine::Component) {
    type.Field("targetTran", &FlyAnim::targetTran);
    type.Field("isStart", &FlyAnim::isStart);
}

void FlyAnim::InitTargetTran(engine::Transform* target, MoveEnd onMoveEnd) {
    targetTran = target;
    OnMoveEnd = std::move(onMoveEnd);
    isStart = true;
}

void FlyAnim::Update() {
    engine::Transform* target = targetTran.get();
    if (!isStart || !target) return;
    engine::Transform* self = transform();
    // A 0.05 s frame covers 0.2 of the remaining way; from 0.25 s on the step is 1.
    float step = engine::Mathf::Clamp01(engine::Time::DeltaTime() * kSpeed);
    engine::Vector3 to = target->position();
    self->SetPosition(engine::Vector3::Lerp(self->position(), to, step));
    if (engine::Vector3::Distance(self->position(), to) > kArriveDistance) return;
    // Cleared before the action runs, so that a flight started inside it stays started.
    isStart = false;
    gameObject()->SetActive(false);
    if (OnMoveEnd) {
        MoveEnd done = OnMoveEnd;  // the action may start a new flight
        done(self);
    }
}
