#pragma once
// StuffSingle (type 1): a dispenser that never runs out. Its node holds one variant per upgrade
// level ("LV_" + level); the variant of the station's level shows, with one slot that is always
// ready. An upgrade builds the new level's variant and appends its slot; taps keep addressing
// slot 0.
#include "level/stations/StuffItemBase.h"

class StuffSingle : public StuffItemBase {
public:
    void OnInit() override;
    void OnLevelUpBackFun() override { SetSingleData(); }
    void SetSingleData();
};
