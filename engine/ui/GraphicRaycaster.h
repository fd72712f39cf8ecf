#pragma once
// GraphicRaycaster: makes the graphics of its canvas pointer targets. A canvas without an
// enabled one draws but receives no pointer events. Canvas adds one in Awake.
#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {};

}  // namespace engine
