#pragma once
// RiderFoodItem: a shop's food (a pooled "Rider/RiderFood"; free while hidden), flying into a
// rider's box or onto the train, shrinking as it goes, hidden when it lands.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class RiderItem;

class RiderFoodItem : public engine::Component {
public:
    static constexpr float kFlySeconds = 2.5f;
    static constexpr float kRiderScale = 0.3f, kTrainScale = 0.5f;

    engine::Ref<engine::Image> foodIcon;

    // Into the rider's box; then the rider leaves for local x riderEndPosX.
    void MoveFood(int buildIndex, int foodIndex, RiderItem* rider, float riderEndPosX);
    // To the world position (x, y, z) on the train; then moveCallBack (when given).
    void MoveFoodTrain(int buildIndex, float x, float y, float z, std::function<void()> moveCallBack);
};
