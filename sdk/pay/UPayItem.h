#pragma once
// The pay configuration's rows: UPayItem (one price row of an item: what it costs in coins,
// diamonds, materials or money, and what it grants), its material prices (UInternalItem) and its
// rewards (UPayRewardInfo). Rows are parsed by UPayConfigItem::Init (sdk/pay/UPayConfigs.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UDealPayReason.h"

namespace USDKUtils {

// One material price: itemId taken Count times.
struct UInternalItem {
    int32_t itemId = 0;
    int32_t Count = 0;
};

enum class UPayRewardType : int32_t {
    添加物品 = 1,  // add count to the item's count (a negative count takes)
    升级物品 = 2,  // raise the item's level to count
    保存键值 = 3,  // store value under the settings key
};

struct UPayRewardInfo {
    UPayRewardType type = static_cast<UPayRewardType>(0);
    int32_t itemId = -1;
    int32_t count = -1;
    std::string key;
    std::string value;

    // "type$itemId$count$key$value"; null for an empty text, fewer than five fields or a number
    // that is no integer (logged).
    static std::optional<UPayRewardInfo> Parse(const std::string& data);
};

struct UPayItem {
    int32_t id = -2;
    int32_t isBuy = 0;  // the UDealPayReason the row answers
    int32_t count = 0;  // count bought, or the target level
    int32_t priceInCoin = 0;
    int32_t priceInDiamond = 0;
    std::shared_ptr<std::vector<UInternalItem>> priceInFragments;  // null: no material price
    float priceInRMB = -1;  // the charge point's money; -1 without a charge point
    int32_t priceInLess = 0;
    int32_t chargeId = 0;
    std::string giveReward;
    // Set while reading when the row names a charge point the configuration lacks, or does not
    // read whole (a field that is no integer, too few fields, a negative price): such a row cannot
    // be bought (the facade answers code 3), rather than being free.
    bool missingCharge = false;
    bool unreadable = false;

    UDealPayReason reason() const { return static_cast<UDealPayReason>(isBuy); }
    bool Unusable() const { return missingCharge || unreadable; }
    bool HasFragments() const { return priceInFragments && !priceInFragments->empty(); }

    // The rewards of giveReward ("*"-separated), unreadable entries left out (logged).
    std::vector<UPayRewardInfo> GetRewards() const;
    // Grants every reward in order, all in one durable step of the settings store.
    void GiveReward() const;
    // Ascending by reason, then by count.
    int CompareTo(const UPayItem& other) const;
    std::string ToString() const;
};

}  // namespace USDKUtils
