#pragma once
// CoinFly: the flight of a coin pile's coins to a target (the level's target icon). The coins
// start one after another, kInterval apart, each flying on its own (FlyAnim); the k-th coin to
// arrive is put back at the k-th recorded place, and the end action runs once, when the last
// coin has arrived. A pile without coins, or a flight without a target, ends at once.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class CoinFly : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> goldTranList;
    std::vector<engine::Vector3> coinPosList;
    std::vector<engine::Ref<engine::Transform>> particleList;
    std::function<void()> OnCoinFlyEnd;
    int goldCnt = 0;  // coins arrived in the current flight

    void InitCoinFlyData(std::vector<engine::Ref<engine::Transform>> coinTranList, std::vector<engine::Vector3> coinPos,
                         std::vector<engine::Ref<engine::Transform>> particles);
    void StartCoinFly(engine::Transform* endTran, std::function<void()> onFlyEnd);
    // One coin arrived.
    void OnFlyEnd(engine::Transform* coin);

    static constexpr float kInterval = 0.1f;  // seconds between two coins' starts

private:
    engine::Routine PlayCoinFlyAnim(engine::Ref<engine::Transform> endTran);
    void EndFlight();
};
