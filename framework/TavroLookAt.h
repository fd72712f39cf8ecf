#pragma once
// TavroLookAt: turns its object each frame to face a target (its +z towards the target, no roll).
// Without a target at start the main camera becomes it; with none it disables itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class TavroLookAt : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    // The start step and one frame step at once.
    void SetLook();

protected:
    void Start() override;
    void Update() override;
};
