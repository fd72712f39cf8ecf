/*
 * Colours a label by passing its whole vertex range to UFontEffect in one call, so the gradient
 * spans all lines instead of restarting per character.
 */
#include "framework/Gradient.h"

#include "engine/core/TypeRegistry.h"
#include "framework/UFontEffect.h"

ENGINE_REGISTER(Gradient, engine::Component) {
    type.Field("topColor", &Gradient::topColor);
    type.Field("bottomColor", &Gradient::bottomColor);
}

void Gradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (!isActiveAndEnabled()) return;
    UFontEffect::ApplyGradient(vertices, 0, vertices.size(), bottomColor, topColor);
}
