#include "level/stations/SpecialStuffSingleAutoHand.h"

#include "level/LevelStuffMgr.h"

void SpecialStuffSingleAutoHand::OnInit() {
    AddBtnClick(trans, 0);
    BuildAutoSlot();
}

void SpecialStuffSingleAutoHand::OnFoodMackEnd() {
    OnMoveCallback(0);
    StuffBindVO* next = nullptr;
    if (stuffMgr) stuffMgr->StuffClick(bindVO, 0, nullptr, next, true);
    // The product left: the slot still shows it, but it is no longer waiting to be taken.
    if (StuffItemVO* slot = bindVO->GetItemVO(0)) slot->ProductHandedOn();
}
