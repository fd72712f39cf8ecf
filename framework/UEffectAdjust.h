#pragma once
// UEffectAdjust: feeds effect shaders the object's placement. When it starts it takes the topmost
// transform of its hierarchy and the material of the renderer on its object (the shared one with
// isShareMat, else the renderer's own copy; nothing without a renderer). Each time the object is
// about to be drawn, every material gets "_Position" = the object's world position and
// "_Scale" = the topmost transform's world scale, both with w = 0.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Material.h"

class UEffectAdjust : public engine::Component {
public:
    bool isShareMat = true;
    std::vector<std::shared_ptr<engine::Material>> mats;
    engine::Ref<engine::Transform> mTransRoot;
    engine::Ref<engine::Transform> trans;

protected:
    void Start() override;
    void OnWillRender() override;
};
