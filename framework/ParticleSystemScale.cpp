/*
 * Multiplies the local scales of a whole subtree once, in Awake, by a vector chosen from the
 * screen-shape code that FrameworkLinks returns.
 */
#include "framework/ParticleSystemScale.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/FrameworkLinks.h"

ENGINE_REGISTER(ParticleSystemScale, engine::Component) {
    type.Field("scale21Val", &ParticleSystemScale::scale21Val);
    type.Field("scale43Val", &ParticleSystemScale::scale43Val);
    type.Field("scale169Val", &ParticleSystemScale::scale169Val);
}

engine::Vector3 ParticleSystemScale::PickedScale() const {
    switch (FrameworkLinks::SceneRate()) {
        case 2: return scale43Val;  // SceneRate::Scene43
        case 1: return scale21Val;  // SceneRate::Scene21
        default: return scale169Val;
    }
}

void ParticleSystemScale::Awake() {
    const engine::Vector3 k = PickedScale();
    for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
        const engine::Vector3 s = t->localScale();
        // With a factor of 2, a parent and child that both start at 1 each end at local scale 2,
        // so the child shows at 4.
        t->SetLocalScale({s.x * k.x, s.y * k.y, s.z * k.z});
    }
}
