#pragma once
// ScaleAnim: a there-and-back pulse of the local scale. It remembers the scale it was created
// with; SetTranScaleAnim(invertScale, time) tweens to invertScale over time, then back to the
// remembered scale over the same time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ScaleAnim : public engine::Component {
public:
    void SetTranScaleAnim(engine::Vector3 invertScale, float time);

protected:
    void Awake() override;

private:
    engine::Vector3 initScale_{1, 1, 1};
};
