#pragma once
// StuffSpecialSingleMuch (type 4): a tray of cups that its predecessor fills all at once (always
// accepted); GetNum() trays show, each taken on its own. No timers.
#include <string>

#include "level/stations/StuffItemBase.h"

class StuffSpecialSingleMuch : public StuffItemBase {
public:
    void OnInit() override;
    bool CheckBtnClick(int& ind, engine::Transform* tran) override;
    void OnMoveCallback(int ind) override;
    void OnLevelUpBackFun() override;
    void OnStuffLvUpEffectNext(const UDataStuff* sDt) override;

    StuffItemVO* AddNumStuff(const UDataStuff* stuffData, engine::Transform* numTrans, const std::string& bgImgName);
};
