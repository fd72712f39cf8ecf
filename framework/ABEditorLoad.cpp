/*
 * Registers the stub as a component type without any fields.
 */
#include "framework/ABEditorLoad.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(ABEditorLoad, engine::Component) {}
