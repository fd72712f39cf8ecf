#pragma once
// StuffSingleMuch (type 3): a row of cups that fill themselves. The number of cups follows the
// level of the station that feeds the row (its predecessor: the row whose nextStuff is this one);
// they stand at the children of "MovePos/pos" + level ("pos1" itself for one cup). A cup taken is
// refilled at once. A row without predecessor takes its own row in its place (logged).
#include <vector>

#include "level/stations/StuffItemBase.h"

class StuffSingleMuch : public StuffItemBase {
public:
    void OnInit() override;
    bool CheckBtnClick(int& ind, engine::Transform* tran) override;
    void OnMoveCallback(int ind) override;
    void OnLevelUpBackFun() override { ShowCHange(); }
    void OnStuffLvUpEffectNext(const UDataStuff* /*stuffData*/) override { ShowCHange(); }

    std::vector<engine::Transform*> CalculateCupPosTran(int level) const;
    StuffItemVO* AddNumStuff(const UDataStuff* stuffData, engine::Transform* numTrans);
    void StartReady();
    void ShowCHange();

private:
    const UDataStuff* Predecessor() const;
};
