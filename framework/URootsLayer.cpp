/*
 * Registers the component type with rootsLayer as its named field.
 */
#include "framework/URootsLayer.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(URootsLayer, engine::Component) { type.Field("rootsLayer", &URootsLayer::rootsLayer); }
