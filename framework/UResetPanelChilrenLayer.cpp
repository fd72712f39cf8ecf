/*
 * Registers the component type and exposes thisLayer under that name.
 */
#include "framework/UResetPanelChilrenLayer.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(UResetPanelChilrenLayer, engine::Component) {
    type.Field("thisLayer", &UResetPanelChilrenLayer::thisLayer);
}
