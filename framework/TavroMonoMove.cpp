/*
 * Scales moveSpeed by the frame time and hands the step to TavroSpaceSteps::Translate, so the
 * speed does not depend on the frame rate.
 */
#include "framework/TavroMonoMove.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(TavroMonoMove, engine::Component) {
    type.Field("moveSpeed", &TavroMonoMove::moveSpeed);
    type.Field("moveSpace", &TavroMonoMove::moveSpace);
}

void TavroMonoMove::Update() { TavroSpaceSteps::Translate(transform(), moveSpeed * engine::Time::DeltaTime(), moveSpace); }
