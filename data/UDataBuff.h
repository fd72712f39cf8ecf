/*
 * Declares the row type for buffs: its id range, the column keys and one typed field per key. The
 * fields start at zero or false, so a newly built row carries no bonus.
 */
#pragma once
// UDataBuff (ids 3000..3999): loaded, never read.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataBuff : public UDataBase {
public:
    static constexpr int MIN_ID = 3000;
    static constexpr int MAX_ID = 3999;

    // Column keys.
    static constexpr const char* memo_备注 = "memo";
    static constexpr const char* ani_动画 = "ani";
    static constexpr const char* status_状态 = "status";
    // Each key's text matches the string given to Column and AddValue in the source, which repeat
    // it as a literal; changing it here alone has no effect there.
    static constexpr const char* triggerRate_触发概率 = "triggerRate";
    static constexpr const char* attackAdd_攻击加成 = "attackAdd";
    static constexpr const char* defenceAdd_防御加成 = "defenceAdd";
    static constexpr const char* speedAdd_速度加成 = "speedAdd";
    static constexpr const char* dodgeAdd_闪避加成 = "dodgeAdd";
    static constexpr const char* critRate_暴击率 = "critRate";
    static constexpr const char* isRemove_可移除 = "isRemove";
    static constexpr const char* cdTime_冷却时间 = "cdTime";

    int memo = 0;
    int ani = 0;
    int status = 0;
    int triggerRate = 0;
    int attackAdd = 0;
    int defenceAdd = 0;
    int speedAdd = 0;
    int dodgeAdd = 0;
    int critRate = 0;
    // The only bool among int columns; Column takes a pointer to this member, so its type is part
    // of the binding.
    bool isRemove = false;
    int cdTime = 0;

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataBuff>& c);
};
