#pragma once
// RiderItem: a delivery rider of the idle street (a pooled "Rider/riderItem"; free while hidden).
// It drives along its lane to a shop's stop, waits there while the shop's food flies into its box,
// then drives off the road's end and hides. Animation only: nothing it does is stored.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

class RiderItem : public engine::Component {
public:
    static constexpr int kKinds = 4;  // "rider1" to "rider4"
    static constexpr float kDriveSeconds = 5, kLeaveSeconds = 2.5f;

    // ---- layout
    engine::Ref<engine::Image> riderIcon;
    std::vector<engine::Ref<engine::Transform>> truckBoxTra;  // where food is loaded, per kind

    // ---- state
    int curRiderInex = 1;  // the kind, 1 to 4

    // The world position of this kind's box.
    engine::Vector3 curTruckPos() const;
    // Kind `rider` drives to local x buildPos, then the screen's RiderArriveCall(buildIndex).
    void MoveBuild(int rider, int buildIndex, float buildPos);
    // Drives to local x endPosX, then hides.
    void MoveEnd(float endPosX);
};
