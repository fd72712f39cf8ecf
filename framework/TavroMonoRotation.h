#pragma once
// TavroMonoRotation: turns its object every frame, in rotSpace: with isAngle by rotAngle × frame
// time degrees about rotAxis, otherwise by the Euler angles rotSpeed × frame time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/TavroSpace.h"

class TavroMonoRotation : public engine::Component {
public:
    TavroSpace rotSpace = TavroSpace::Self;
    bool isAngle = false;
    engine::Vector3 rotSpeed;
    engine::Vector3 rotAxis{0, 1, 0};
    float rotAngle = 0;

protected:
    void Update() override;
};
