/*
 * Binds the global settings columns, decodes the ranking rewards and prices the idle boosts.
 */
#include "data/UDataBaseConfig.h"

#include <cmath>

#include "data/UDataFormat.h"

UDATA_REGISTER(UDataBaseConfig);

void UDataBaseConfig::DeclareColumns(UDataColumns<UDataBaseConfig>& c) {
    c.Column("name", &UDataBaseConfig::name)
        .Column("autoRewardStr", &UDataBaseConfig::autoRewardStr)
        .Column("baseBuffCost", &UDataBaseConfig::baseBuffCost)
        .Column("buffCostC", &UDataBaseConfig::buffCostC);
}

void UDataBaseConfig::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("autoRewardStr", autoRewardStr);
    AddValue("baseBuffCost", baseBuffCost);
    AddValue("buffCostC", buffCostC);
}

std::vector<std::vector<ACBirthRewadData>> UDataBaseConfig::ParseAutoReward() const {
    std::vector<std::vector<ACBirthRewadData>> tiers;
    for (const auto& group :
         UDataFormat::ParseRewardGroups(autoRewardStr, {"UDataBaseConfig", id, autoRewardStr_排行奖励}, '|', ',')) {
        // A tier is created for each parsed group, even one without items, so the index in the
        // result remains the tier's position.
        auto& tier = tiers.emplace_back();
        for (const UDataReward& r : group) tier.push_back({r.itemId, r.count});
    }
    return tiers;
}

double UDataBaseConfig::BuffCost(int buffId) const {
    // The first boost has exponent 0 and costs baseBuffCost. With a growth of 2 and a base of 100,
    // id 24003 costs 2^2 × 100 = 400. The result is an unrounded double.
    return std::pow(static_cast<double>(buffCostC), buffId - 24001) * baseBuffCost;
}
