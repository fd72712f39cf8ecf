/*
 * Registers the component and, in Start, switches the particle systems found below its object to
 * unscaled time, keeping references to them.
 */
#include "framework/USetParticleSysIgnoreTimeScale.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(USetParticleSysIgnoreTimeScale, engine::Component) {}

void USetParticleSysIgnoreTimeScale::Start() {
    particleChildren.clear();
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        ps->useUnscaledTime = true;
        particleChildren.emplace_back(ps);
    }
}
