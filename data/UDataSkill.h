#pragma once
// UDataSkill (ids 2000..2999): one booster chosen before a level.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataSkill : public UDataBase {
public:
    static constexpr int MIN_ID = 2000;
    static constexpr int MAX_ID = 2999;

    // Column keys.
    static constexpr const char* maxLevel_最高等级 = "maxLevel";
    static constexpr const char* namePic_图标 = "namePic";
    static constexpr const char* describe_描述 = "describe";
    static constexpr const char* effectVal_效果值 = "effectVal";
    static constexpr const char* levelOpen_开启关卡 = "levelOpen";
    static constexpr const char* levelExp_等级经验 = "levelExp";
    static constexpr const char* initTime_初始时间 = "initTime";
    static constexpr const char* hurtRate_伤害比例 = "hurtRate";
    static constexpr const char* addHp_加血 = "addHp";
    static constexpr const char* buffId_BuffID = "buffId";
    static constexpr const char* buffTarget_Buff目标 = "buffTarget";
    static constexpr const char* bufferRound_Buff回合 = "bufferRound";
    static constexpr const char* buffRatio_Buff比例 = "buffRatio";
    static constexpr const char* icon_图标值 = "icon";
    static constexpr const char* itemId_道具ID = "itemId";
    static constexpr const char* skillType_道具类型 = "skillType";

    int maxLevel = 0;      // no reader
    std::string namePic;   // sprite of the booster icon
    std::string describe;  // no reader
    float effectVal = 0;   // effect by skillType
    int levelOpen = 0;     // chapter progress needed before it can be chosen
    std::string levelExp;  // no reader
    int initTime = 0;      // no reader
    int hurtRate = 0;      // no reader
    int addHp = 0;         // no reader
    int buffId = 0;        // no reader
    int buffTarget = 0;    // no reader
    int bufferRound = 0;   // no reader
    int buffRatio = 0;     // no reader
    float icon = 0;        // no reader
    int itemId = 0;        // item consumed when used; its count shows on the button
    int skillType = 0;     // SkillType

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataSkill>& c);
};
