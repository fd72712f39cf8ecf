#pragma once
// URootsLayer: on each panel root, the highest drawing order in use on that root (the root
// counter of the drawing-order lift, see UVisualPanel).
#include <cstdint>

#include "engine/core/Component.h"

class URootsLayer : public engine::Component {
public:
    int32_t rootsLayer = 0;
};
