/*
 * Registers the raycaster as a component type without fields of its own.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(GraphicRaycaster, Component) {}

}  // namespace engine
