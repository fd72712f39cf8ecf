/*
 * Builds one small rotation per frame, from an axis and angle or from Euler angles, and lets
 * TavroSpaceSteps::Rotate apply it in the chosen space.
 */
#include "framework/TavroMonoRotation.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(TavroMonoRotation, engine::Component) {
    type.Field("rotSpace", &TavroMonoRotation::rotSpace);
    type.Field("isAngle", &TavroMonoRotation::isAngle);
    type.Field("rotSpeed", &TavroMonoRotation::rotSpeed);
    type.Field("rotAxis", &TavroMonoRotation::rotAxis);
    type.Field("rotAngle", &TavroMonoRotation::rotAngle);
}

void TavroMonoRotation::Update() {
    float dt = engine::Time::DeltaTime();
    // With rotAngle 90 and a frame of 0.02 s the turn is 1.8 degrees.
    engine::Quaternion q = isAngle ? engine::Quaternion::AngleAxis(rotAngle * dt, rotAxis) : engine::Quaternion::Euler(rotSpeed * dt);
    TavroSpaceSteps::Rotate(transform(), q, rotSpace);
}
