#pragma once
// StuffSingleAutoHand (type 5): cooks what it is given and hands it on by itself when its make
// timer ends (to its successor, or as a topping to its dish station); a product no station takes
// is lost, and the station starts empty again.
#include "level/stations/StuffItemBase.h"

class StuffSingleAutoHand : public StuffItemBase {
public:
    void OnInit() override;
    void OnMoveCallback(int ind) override;
    void OnLevelUpBackFun() override;
    void OnStuffLvUpEffectNext(const UDataStuff* stuffData) override;

protected:
    // The one slot with its make timer on the station node; shared with type 8.
    void BuildAutoSlot();
    virtual void OnFoodMackEnd();
};
