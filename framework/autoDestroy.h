#pragma once
// autoDestroy: ends its object `life` seconds after each time it is shown: deactivates it when
// isHide, destroys it otherwise. The time counted is unscaled while the time scale is not 1 (so
// it runs out during a pause), scaled otherwise.
#include "engine/core/Component.h"

class autoDestroy : public engine::Component {
public:
    float life = 0;
    bool isHide = false;

    float curLife() const { return curLife_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float curLife_ = 0;
};
