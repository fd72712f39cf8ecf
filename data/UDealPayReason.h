#pragma once
// UDealPayReason: why a price entry of the pay configuration applies. It belongs to the purchase
// framework, and is declared here, below it, because the game data passes it to the pay facade.
#include <cstdint>

enum class UDealPayReason : int32_t {
    升级 = 0,      // upgrade one level
    购买 = 1,      // buy a quantity
    一键满级 = 2,  // upgrade to the top at once
};
