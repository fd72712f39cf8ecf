#pragma once
// DataPayItem: one price entry of the pay configuration as the game data reads it (the price of
// a row for a quantity or a target level). The pay facade lives above the game data; its link
// (DataLinks::PayConfigItem) copies its own entry into this form and keeps the original in
// `source`, so a later call into the facade can hand the very entry back.
#include <cstdint>
#include <memory>
#include <string>

#include "data/UDealPayReason.h"

struct DataPayItem {
    int32_t id = 0;
    int32_t count = 0;  // quantity, or the target level for upgrades
    UDealPayReason reason = UDealPayReason::购买;
    int32_t priceInCoin = 0;  // coins of the current chapter
    int32_t priceInDiamond = 0;
    float priceInRMB = 0;
    int32_t chargeId = 0;  // store charge point; 0 or less when none
    std::shared_ptr<const void> source;  // the facade's own entry
};

// One store charge point as the game data reads it.
struct DataChargeItem {
    int32_t chargeId = 0;
    std::string productId;
    float price = 0;
};
