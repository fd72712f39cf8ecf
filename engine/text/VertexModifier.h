#pragma once
// Mesh effects: each modifier gets the whole vertex list of a built mesh and may change, add or
// remove vertices (an outline adds copies). Modifiers run in list order, each on the output of
// the previous one; empty functions are skipped.
#include <functional>
#include <vector>

#include "engine/text/UIVertex.h"

namespace engine {

using VertexModifier = std::function<void(std::vector<UIVertex>&)>;

inline void ApplyModifiers(std::vector<UIVertex>& vertices, const std::vector<VertexModifier>& modifiers) {
    for (const auto& modifier : modifiers)
        if (modifier) modifier(vertices);
}

}  // namespace engine
