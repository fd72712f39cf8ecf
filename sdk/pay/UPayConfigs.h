#pragma once
// The parsed pay configuration: the charge points (UChargeItem), the rows of each item
// (UPayConfigItem) and the whole file (UPayConfigs).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/pay/UPayItem.h"

namespace USDKUtils {

// One real-money charge point.
struct UChargeItem {
    int32_t cId = 0;
    float money = 0;
    std::string desc;
    bool isGift = false;
};

struct UPayConfigItem {
    int32_t itemId = 0;
    std::string content;  // the rows as written: "|" between rows, "_" between fields
    std::vector<std::shared_ptr<const UPayItem>> datas;  // sorted by UPayItem::CompareTo

    // Parses content into datas; money prices come from the charge points already loaded
    // (UPaymentConfigManager::GetCharge). A row that cannot be read whole keeps what was read and
    // is marked unusable.
    void Init();
};

struct UPayConfigs {
    std::vector<UPayConfigItem> items;
    std::vector<UChargeItem> charges;
};

}  // namespace USDKUtils
