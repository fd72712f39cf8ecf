#pragma once
// TavroSpace: the space a per-frame move or turn is given in (World, or the object's own axes),
// and the transform steps the motion components share (the engine's Transform offers placement
// only). Numbers as stored in layouts: World 0, Self 1.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

enum class TavroSpace { World = 0, Self = 1 };

namespace TavroSpaceSteps {

// Moves by delta: world axes, or the object's own (rotated) axes.
inline void Translate(engine::Transform* t, engine::Vector3 delta, TavroSpace space) {
    if (space == TavroSpace::Self) delta = t->rotation() * delta;
    t->SetPosition(t->position() + delta);
}

// Turns by q: about world axes, or about the object's own axes.
inline void Rotate(engine::Transform* t, engine::Quaternion q, TavroSpace space) {
    t->SetRotation(space == TavroSpace::Self ? t->rotation() * q : q * t->rotation());
}

// The rotation whose forward (+z) points along direction, up kept towards world +y (no roll).
inline engine::Quaternion LookRotation(engine::Vector3 direction) {
    float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    float yaw = std::atan2(direction.x, direction.z) * engine::kRad2Deg;
    float pitch = -std::atan2(direction.y, horizontal) * engine::kRad2Deg;
    return engine::Quaternion::Euler({pitch, yaw, 0});
}

}  // namespace TavroSpaceSteps
