#include "level/stations/StuffSingle.h"


void StuffSingle::OnInit() {
    AddBtnClick(trans, 0);
    SetSingleData();
}

void StuffSingle::SetSingleData() {
    ShowLevelNodes([this](engine::Transform* node, bool current) {
        if (!current) return;
        StuffItemVO* slot = NewSlot();
        // A single dish station pools its dish images too, or its dish could never be served.
        for (size_t k = 0; k < bindVO->stuffKeys.size(); ++k) AddItemObject(slot, node, k, false);
        slot->SetStuffActive(0, false, true);
    });
}
