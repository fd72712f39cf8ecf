#pragma once
// TavroUVAnim: scrolls the main texture offset of a material at offsetSpeed per second, each axis
// wrapped into [offsetMin, offsetMax] by steps of 1 (above max: -1; below min: +1). Axes with
// speed 0 are left alone. The material is the layout's animMaterial, else the renderer's shared
// one taken at start through SetMaterial (which also remembers its offset as defOffset and
// currOffset; a layout material starts both at (0, 0)). Since the material is shared, every
// object drawn with it scrolls. Without a renderer or a material the component disables itself;
// when destroyed it puts defOffset back.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"

class TavroUVAnim : public engine::Component {
public:
    std::shared_ptr<engine::Material> animMaterial;
    engine::Vector2 offsetSpeed{1, 1};
    engine::Vector2 offsetMin{-1, -1};
    engine::Vector2 offsetMax{1, 1};
    engine::Vector2 defOffset{0, 0};
    engine::Vector2 currOffset{0, 0};

    void SetMaterial(std::shared_ptr<engine::Material> m);
    // The wrap rule for one value.
    static float GetOffset(float value, float min, float max);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
