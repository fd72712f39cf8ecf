#pragma once
// PraduUvAnimation: scrolls the main texture of the renderer's own material copies (taken when it
// wakes, each given the tiling (fTilingX, fTilingY)). Each frame while isEnable, one step:
//   fDurationTime = 0: offset += speed × frame time;
//   fDurationTime > 0: offset += speed × scrollCurve(game time / fDurationTime), per frame and not
//                      scaled by the frame time (past the curve's end it holds its last value);
//   fDurationTime < 0: logs "'fDurationTime' is wrong!" and does nothing.
// Then every material's offset = start offset + offset. With isEnable false the component
// disables itself; setting it true enables it again.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/ui/Material.h"

class PraduUvAnimation : public engine::Component {
public:
    float fTilingX = 1, fTilingY = 1;
    float fStartOffsetX = 0, fStartOffsetY = 0;
    float fScrollSpeedX = 0, fScrollSpeedY = 0;
    float fDurationTime = 0;
    engine::AnimationCurve scrollCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float offsetX = 0, offsetY = 0;
    std::vector<std::shared_ptr<engine::Material>> mats;

    bool isEnable() const { return _isEnable; }
    void SetIsEnable(bool value);
    // One step now.
    void UpdateFrame();

protected:
    void Awake() override;
    void Update() override;

private:
    bool _isEnable = true;
};
