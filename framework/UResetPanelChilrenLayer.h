#pragma once
// UResetPanelChilrenLayer: on an object inside a panel, a fixed drawing order the object gets
// before the panel's first lift (on its canvas, else its renderer, else a new canvas). The lift
// applies it once and removes the marker.
#include <cstdint>

#include "engine/core/Component.h"

class UResetPanelChilrenLayer : public engine::Component {
public:
    int32_t thisLayer = 0;
};
