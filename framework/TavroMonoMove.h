#pragma once
// TavroMonoMove: moves its object every frame by moveSpeed (units per second) × frame time, along
// its own axes or the world's (moveSpace).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/TavroSpace.h"

class TavroMonoMove : public engine::Component {
public:
    engine::Vector3 moveSpeed;
    TavroSpace moveSpace = TavroSpace::Self;

protected:
    void Update() override;
};
