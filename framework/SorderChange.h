#pragma once
// SorderChange: a developer helper that lists or clears the drawing orders of the renderers below
// its object (inactive ones included). Particle systems are renderers of their own and so count
// in both lists.
#include "engine/core/Component.h"

class SorderChange : public engine::Component {
public:
    // Logs "Renderer_" / "ParticleSystem_" / "Canvas_" + object name + "_" + order for each one
    // whose order is not 0; a kind without any member logs "Renderer组件为空", "particle组件为空"
    // or "canvasList组件为空".
    void FindSorder();
    // Sets the order of every renderer and particle system below to 0 (canvases keep theirs),
    // with the same two empty-kind messages.
    void ChangerSorder();
};
