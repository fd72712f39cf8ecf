/*
 * Sums the turn in euler_ and writes all three angles each frame, so rotations set elsewhere after
 * Start are overwritten.
 */
#include "framework/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(Rotate, engine::Component) {}

void Rotate::Start() { euler_ = transform()->eulerAngles(); }

void Rotate::Update() {
    euler_.y += engine::Time::DeltaTime() * kDegreesPerSecond;
    transform()->SetEulerAngles(euler_);
}
