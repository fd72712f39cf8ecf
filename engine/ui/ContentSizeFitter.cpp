/*
 * Resizes the object's own rect, axis by axis, to the size its providers declare.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    // Width goes first, so the height is asked for once the new width is set.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = LayoutSize::Declared(*rt, axis);
        // A negative size leaves the axis alone; zero is applied.
        if (size >= 0) rt->SetSizeWithCurrentAnchors(axis ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, size);
    }
}

ENGINE_REGISTER(ContentSizeFitter, Component) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    type.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
