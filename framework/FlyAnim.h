#pragma once
// FlyAnim: flies its object to a target transform, closing frame time × 4 of the remaining
// distance each frame (so it slows down near the target; the factor is clamped to 1, so a long
// frame lands on the target instead of overshooting). Within 0.1 of the target it stops,
// deactivates its own object and calls OnMoveEnd with its own transform. Coins use it to fly to
// the counter.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class FlyAnim : public engine::Component {
public:
    using MoveEnd = std::function<void(engine::Transform*)>;

    engine::Ref<engine::Transform> targetTran;
    MoveEnd OnMoveEnd;
    bool isStart = true;

    // Stores both and starts.
    void InitTargetTran(engine::Transform* target, MoveEnd onMoveEnd);

    static constexpr float kSpeed = 4;
    static constexpr float kArriveDistance = 0.1f;

protected:
    void Update() override;
};
