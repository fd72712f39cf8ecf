#pragma once
// ParticleSystemScale: keeps an effect's size right on screens of different shapes. When it wakes
// it asks for the screen shape (GameCommonLogicMgr::GetSceneRate, through FrameworkLinks): 4:3
// screens pick scale43Val, 2:1 screens scale21Val, anything else scale169Val. It then multiplies,
// per axis, the local scale of its own transform and of every transform below it (inactive ones
// included) by the picked vector; each transform is scaled on its own, so nested objects compound.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ParticleSystemScale : public engine::Component {
public:
    engine::Vector3 scale21Val{1, 1, 1};
    engine::Vector3 scale43Val{1, 1, 1};
    engine::Vector3 scale169Val{1, 1, 1};

    // The vector for the current screen shape.
    engine::Vector3 PickedScale() const;

protected:
    void Awake() override;
};
