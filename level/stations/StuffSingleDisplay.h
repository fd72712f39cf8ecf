#pragma once
// StuffSingleDisplay (type 6): decoration that follows the station level ("LV_" + level shown).
// No button, no slot; as a successor it refuses every product. A machine of this kind may feed a
// row of cups, whose number follows its level.
#include "level/stations/StuffItemBase.h"

class StuffSingleDisplay : public StuffItemBase {
public:
    void OnInit() override { ShowLevelNodes(); }
    void OnLevelUpBackFun() override { ShowLevelNodes(); }
};
