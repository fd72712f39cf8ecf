#pragma once
// DoRotate: turns its object by RotateV3 (Euler degrees, the full angle: 360 is a whole turn)
// from the local angles it was created with, each time it is shown; endless when IsLoop. Hiding
// it kills its transform's tweens and puts the angles back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"

class DoRotate : public engine::Component {
public:
    engine::Vector3 RotateV3;
    float time = 1;
    bool IsLoop = false;
    engine::LoopType _looptype = engine::LoopType::Restart;
    bool isUnscaled = false;
    engine::Ease ease = engine::Ease::OutQuad;  // the tween library's default

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector3 initEuler_;
};
