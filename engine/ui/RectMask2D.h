#pragma once
// RectMask2D: clips every graphic below it to its rect (intersected with any mask above it).
// Graphics entirely outside the clip are not drawn; pointer hits outside it are ignored.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
