#pragma once
// TapPoint: where a finger presses an object: the centre of its rect, or of its position seen
// through the camera when it has no rect, in reference units (the units Input takes). The layout
// is brought up to date first, so a rect moved this frame is pressed where it now stands. The
// test taps and the automatic player press at the same point.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// The object's tap point; none for no object.
std::optional<Vector2> TapPointOf(const GameObject* go);

}  // namespace engine
