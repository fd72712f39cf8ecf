#pragma once
// UDataBaseConfig (ids 26001..26999): the global settings (only the first row is used).
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataBaseConfig : public UDataBase {
public:
    static constexpr int MIN_ID = 26001;
    static constexpr int MAX_ID = 26999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* autoRewardStr_排行奖励 = "autoRewardStr";
    static constexpr const char* baseBuffCost_基础Buff价格 = "baseBuffCost";
    static constexpr const char* buffCostC_Buff价格增长 = "buffCostC";

    std::string name;           // no reader
    std::string autoRewardStr;  // '|' per tier, ',' per item, '_' id and count
    int baseBuffCost = 0;       // price of the first idle boost (24001)
    float buffCostC = 0;        // growth of the boost price per boost id

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataBaseConfig>& c);

    // The idle ranking tiers' rewards, one group per tier ('|' tiers, ',' items, '_' id and count).
    std::vector<std::vector<ACBirthRewadData>> ParseAutoReward() const;
    // Price of idle boost buffId: buffCostC^(buffId − 24001) × baseBuffCost.
    double BuffCost(int buffId) const;
};
