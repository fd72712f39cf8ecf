/*
 * Registers RectMask2D as a component with no fields of its own.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(RectMask2D, Component) {}

}  // namespace engine
