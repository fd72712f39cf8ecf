/*
 * Registers Mask with its showMaskGraphic field; the clipping is inherited.
 */
#include "engine/ui/Mask.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Mask, RectMask2D) { type.Field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace engine
