/*
 * Rewrites a label's vertex list in place, first recolouring it and then putting shifted copies in
 * front of it. ModifyMesh drives the steps: LineGradient finds where each text line starts and
 * hands its vertex range to ApplyGradient, while AppendCopy supplies the outline and shadow
 * layers. The gradient has to come first, because it finds a line by counting six vertices per
 * code point from the front of the list, which holds only before copies are added.
 */
#include "framework/UFontEffect.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"

ENGINE_REGISTER(UFontEffect, engine::Component) {
    type.Field("isGradient", &UFontEffect::isGradient);
    type.Field("topColor", &UFontEffect::topColor);
    type.Field("bottomColor", &UFontEffect::bottomColor);
    type.Field("isOutLine", &UFontEffect::isOutLine);
    type.Field("outLineColor", &UFontEffect::outLineColor);
    type.Field("outLineDistance", &UFontEffect::outLineDistance);
    type.Field("isShadow", &UFontEffect::isShadow);
    type.Field("shadowColor", &UFontEffect::shadowColor);
    type.Field("shadowDistance", &UFontEffect::shadowDistance);
}

namespace {

// Copies of vertices [0, n) shifted by d in colour c, appended.
void AppendCopy(std::vector<engine::UIVertex>& out, const std::vector<engine::UIVertex>& src, engine::Vector2 d,
                engine::Color c) {
    for (const engine::UIVertex& v : src) {
        engine::UIVertex copy = v;
        copy.position.x += d.x;
        copy.position.y += d.y;
        // Replaces the vertex colour whole, alpha included, so a gradient does not show in the
        // copies.
        copy.color = c;
        out.push_back(copy);
    }
}

}  // namespace

void UFontEffect::ApplyGradient(std::vector<engine::UIVertex>& vertices, size_t first, size_t last, engine::Color bottom,
                                engine::Color top) {
    last = std::min(last, vertices.size());
    if (first >= last) return;
    float ymin = vertices[first].position.y, ymax = ymin;
    for (size_t i = first; i < last; ++i) {
        ymin = std::min(ymin, vertices[i].position.y);
        ymax = std::max(ymax, vertices[i].position.y);
    }
    const float height = ymax - ymin;
    for (size_t i = first; i < last; ++i) {
        // With heights from 10 to 30, a vertex at 15 gets t = 0.25, a quarter of the way from
        // bottom to top.
        const float t = height > 0 ? std::clamp((vertices[i].position.y - ymin) / height, 0.f, 1.f) : 0.f;
        vertices[i].color = engine::Color::Lerp(bottom, top, t);
    }
}

void UFontEffect::LineGradient(std::vector<engine::UIVertex>& vertices) {
    lineCount.assign(1, 0);
    text.clear();
    engine::Text* label = GetComponent<engine::Text>();
    const std::u32string cps = label ? engine::DecodeUtf8(label->text) : std::u32string();
    if (label) label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    size_t lineStart = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] != U'\n') continue;
        lineCount.push_back(int(i + 1));
        text.push_back(engine::EncodeUtf8(cps.substr(lineStart, i - lineStart)));
        lineStart = i + 1;
    }
    // A text ending in a line feed adds an empty last line here, so text and lineCount stay the
    // same length.
    text.push_back(engine::EncodeUtf8(cps.substr(std::min(lineStart, cps.size()))));
    for (size_t k = 0; k < lineCount.size(); ++k) {
        // For "ab\ncd" lineCount is {0, 3}, so the lines cover vertices 0 to 17 and 18 to the end;
        // the line feed's six slots count towards the first line.
        const size_t first = size_t(lineCount[k]) * 6;
        const size_t last = k + 1 < lineCount.size() ? size_t(lineCount[k + 1]) * 6 : vertices.size();
        ApplyGradient(vertices, first, last, bottomColor, topColor);
    }
}

void UFontEffect::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (!isActiveAndEnabled()) return;
    if (isGradient) LineGradient(vertices);
    if (isOutLine) {
        const std::vector<engine::UIVertex> original = vertices;
        vertices.clear();
        vertices.reserve(original.size() * 5);
        const engine::Vector2 d = outLineDistance;
        AppendCopy(vertices, original, {0, d.y}, outLineColor);
        AppendCopy(vertices, original, {0, -d.y}, outLineColor);
        AppendCopy(vertices, original, {d.x, 0}, outLineColor);
        AppendCopy(vertices, original, {-d.x, 0}, outLineColor);
        // The original goes in last to be drawn over its copies; 6 vertices have become 30, and a
        // shadow then makes them 60.
        vertices.insert(vertices.end(), original.begin(), original.end());
    }
    if (isShadow) {
        const std::vector<engine::UIVertex> original = vertices;
        vertices.clear();
        vertices.reserve(original.size() * 2);
        AppendCopy(vertices, original, shadowDistance, shadowColor);
        vertices.insert(vertices.end(), original.begin(), original.end());
    }
}
