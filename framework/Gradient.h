#pragma once
// Gradient: one vertical colour gradient over the whole label on its object: bottomColor at the
// lowest vertex to topColor at the highest (bottomColor everywhere for a label of zero height).
// Nothing happens while the component is not active and enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

class Gradient : public engine::Component, public engine::IMeshModifier {
public:
    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::Black();

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};
