#pragma once
// StuffMuchSingle (types 2 and 7): a cooking station of several places, each on its slot node
// "Num_" + n with its own button, make and burn timers and burnt image. A ready place is taken
// with one tap; a second tap within the double-tap window (parametData.delStuffTime, per station,
// so two quick taps on two ready places count too) throws it away; a burnt place is thrown away
// with one tap. A discard flies to the trash in 0.3 s and then counts for the level.
//
// Type 7 differs only in how its predecessor fills it: every place not ready at once.
#include "level/stations/StuffItemBase.h"

class StuffMuchSingle : public StuffItemBase {
public:
    static constexpr float kDelFlyTime = 0.3f;

    float delTime = 0;  // engine time of the last single tap on a ready place; 0 after a double tap

    void OnInit() override;
    bool CheckBtnClick(int& ind, engine::Transform* trans) override;
    void OnMoveCallback(int ind) override;
    void OnLevelUpBackFun() override;
    void OnStuffLvUpEffectNext(const UDataStuff* sdt) override;

    StuffItemVO* AddLevelStuff(const UDataStuff* stuffData, engine::Transform* numTrans, const std::string& imgName);
    void NoticeGuide(const UDataStuff* stuffData, StuffItemVO* itemVO);
    bool CheckDel();
    void DelStuff(StuffItemVO* itemVO, engine::Transform* trans, int ind);
    void SetDelStuffFly(int ind, engine::Transform* trans);
    void ResetDel() { delTime = 0; }

private:
    // Opens a slot node: shown, its button, its slot; the slot's index.
    int OpenSlotNode(engine::Transform* node, const std::string& sprite);
};
