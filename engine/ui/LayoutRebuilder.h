#pragma once
// LayoutRebuilder: applies the size fitters and layout groups, parents before children (on each
// object the fitter first, then its layout group).
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Every active layout in the loaded scenes (the Draw phase runs this each frame).
    static void RebuildAll();
    // The layouts of root and below it, now (to read sizes right after filling a list).
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
