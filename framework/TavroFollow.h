#pragma once
// TavroFollow: keeps its object on the flagged axes of a target's position (world when isGlobal,
// local otherwise), the other axes staying where the object started, and with isRot on the
// target's rotation. Without a target at start it disables itself; a target lost later logs
// "跟随目标为空" each frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class TavroFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    bool isGlobal = true;
    bool isRot = true;
    bool isPosX = true;
    bool isPosY = true;
    bool isPosZ = true;

    // The start step and one frame step at once.
    void SetFollow();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 pos_;
};
