#pragma once
// UDataAuto (ids 23001..23999): one idle building.
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataAuto : public UDataBase {
public:
    static constexpr int MIN_ID = 23001;
    static constexpr int MAX_ID = 23999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* openLevel_开启关卡 = "openLevel";
    static constexpr const char* psName_备注 = "psName";
    static constexpr const char* beneLevelCost_收益升级花费 = "beneLevelCost";
    static constexpr const char* beneLevelAdd_收益花费增长 = "beneLevelAdd";
    static constexpr const char* beneBaseCount_基础收益 = "beneBaseCount";
    static constexpr const char* timeLevelCost_时间升级花费 = "timeLevelCost";
    static constexpr const char* timeLevelAdd_时间花费增长 = "timeLevelAdd";
    static constexpr const char* timeBaseCount_基础时间 = "timeBaseCount";
    static constexpr const char* timeReduce_时间减少 = "timeReduce";
    static constexpr const char* LevelAchieve_等级成就 = "LevelAchieve";

    std::string name;          // localisation key; the sprite is "Img_" + name
    int openLevel = 0;         // opens once the highest passed level number reaches it
    std::string psName;        // no reader
    float beneLevelCost = 0;   // cost of the first income upgrade
    float beneLevelAdd = 0;    // growth of the income upgrade cost per level
    float beneBaseCount = 0;   // base income per second
    int timeLevelCost = 0;     // cost of the first time upgrade
    float timeLevelAdd = 0;    // growth of the time upgrade cost per level
    int timeBaseCount = 0;     // base collection time, seconds
    float timeReduce = 0;      // share of the base time removed per time level
    std::string LevelAchieve;  // ';' entries level_type_benefit

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataAuto>& c);

    // The level achievements of LevelAchieve (';' entries level_type_benefit); an entry that does
    // not read is logged and left out.
    std::vector<AutoAchieveData> ParseLevelAchieve() const;
};
