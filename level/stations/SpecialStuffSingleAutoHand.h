#pragma once
// SpecialStuffSingleAutoHand (type 8): a machine the player starts with a tap (refused while it
// runs); when its make timer ends it hands the product to its successor by itself. The slot then
// keeps showing the product until the next start.
#include "level/stations/StuffSingleAutoHand.h"

class SpecialStuffSingleAutoHand : public StuffSingleAutoHand {
public:
    void OnInit() override;
    void OnMoveCallback(int /*ind*/) override {}

protected:
    void OnFoodMackEnd() override;
};
