#pragma once
// DynamicChargeItem: one purchasable pack of a server-defined offer. Declared with the game data
// because the data layer keeps the offer (DataClassManager::ServerGiftData) and the SDK bridge,
// which fills it, sits above the data layer.
#include <string>
#include <vector>

#include "data/UDataReward.h"

struct DynamicChargeItem {
    std::string skuId;               // product id
    std::vector<UDataReward> items;  // rewards of the pack
    std::string imgUrl;              // address of its picture
};
