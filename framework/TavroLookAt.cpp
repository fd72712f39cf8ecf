/*
 * Takes the offset from its own object to the target each frame and lets
 * TavroSpaceSteps::LookRotation turn it into a rotation; Start settles the target first, and
 * SetLook runs both steps on demand.
 */
#include "framework/TavroLookAt.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Camera.h"
#include "framework/TavroSpace.h"

ENGINE_REGISTER(TavroLookAt, engine::Component) {
    type.Field("target", &TavroLookAt::target);
    type.Method("SetLook", &TavroLookAt::SetLook);
}

void TavroLookAt::Start() {
    if (!target)
        if (engine::Camera* camera = engine::Camera::main()) target = camera->transform();
    if (!target) SetEnabled(false);
}

void TavroLookAt::Update() {
    engine::Transform* to = target.get();
    if (!to) return;
    // Target minus own position: a target at (0, 0, 5) seen from (0, 0, 2) gives (0, 0, 3), which
    // is yaw 0.
    engine::Vector3 direction = to->position() - transform()->position();
    if (direction.Magnitude() <= 0) return;  // on the target: no direction to face
    transform()->SetRotation(TavroSpaceSteps::LookRotation(direction));
}

void TavroLookAt::SetLook() {
    Start();
    Update();
}
