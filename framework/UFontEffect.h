#pragma once
// UFontEffect: mesh effects for the label on its object, run after the label's geometry is built,
// in this order:
//   gradient  (isGradient) each line of the label's text gets its own vertical colour gradient,
//             bottomColor at the line's lowest vertex to topColor at its highest; the label's
//             vertical overflow becomes Overflow (never cut at the bottom). Lines are cut at line
//             feeds; a line's vertices are six per code point from its first character, clamped
//             to the vertices there are; a line of zero height takes bottomColor.
//   outline   (isOutLine) four copies in outLineColor under the geometry, shifted by +y, -y, +x
//             and -x of outLineDistance (5 x the vertices);
//   shadow    (isShadow) one copy of everything so far in shadowColor, shifted by shadowDistance,
//             under it (2 x the vertices).
// Nothing happens while the component is not active and enabled.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

class UFontEffect : public engine::Component, public engine::IMeshModifier {
public:
    bool isGradient = false;
    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::Black();
    // Rebuilt at each mesh build: the code point index of each line's first character, and the
    // lines of the label's text.
    std::vector<int> lineCount;
    std::vector<std::string> text;

    bool isOutLine = false;
    engine::Color outLineColor = engine::Color::Black();
    engine::Vector2 outLineDistance{0, 0};

    bool isShadow = false;
    engine::Color shadowColor = engine::Color::Black();
    engine::Vector2 shadowDistance{1, -1};

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;

    // Colours vertices [first, last) from bottom (lowest y) to top (highest y).
    static void ApplyGradient(std::vector<engine::UIVertex>& vertices, size_t first, size_t last, engine::Color bottom,
                              engine::Color top);

private:
    void LineGradient(std::vector<engine::UIVertex>& vertices);
};
