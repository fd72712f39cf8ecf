/*
 * Picks the press point of an object in reference units, from its rect if it has one, otherwise
 * from its world position.
 */
#include "engine/ui/TapPoint.h"

#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

std::optional<Vector2> TapPointOf(const GameObject* go) {
    if (!go) return std::nullopt;
    // Has to come before the rect is read.
    Drawing::RefreshLayout();
    if (auto* rt = RectTransform::Of(go)) return RectTransformUtility::LocalToReferencePoint(*rt, rt->rect().center());
    return Camera::MainView().WorldToReference(go->transform()->position());
}

}  // namespace engine
