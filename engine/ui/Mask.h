#pragma once
// Mask: clips its children to its rect, like RectMask2D (the clip is always rectangular here).
// With showMaskGraphic off, the mask object's own graphic is not drawn but still takes pointers.
#include "engine/ui/RectMask2D.h"

namespace engine {

class Mask : public RectMask2D {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
