#pragma once
// UPaymentConfigManager: the pay configuration, loaded once at the SDK start from "CFG/" (the
// channel's own file "UDatapayConfig-v<channel id>", else "UDatapayConfig-v<channel symbol>", else
// "UDatapayConfig"), and its lookups. Read-only after the load.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/UDealPayReason.h"
#include "sdk/pay/UPayConfigs.h"

namespace USDKUtils {

class UPaymentConfigManager {
public:
    static constexpr const char* CFG_NAME = "UDatapayConfig";

    // Picks the file and loads it (a missing one is logged; lookups then answer null).
    static void Initialize();
    // Loads a configuration text over what is loaded: charge points first, then the items.
    static void Load(const std::string& content);
    // Null for an empty text or one that is no JSON object.
    static std::optional<UPayConfigs> Parse(const std::string& content);

    static const UPayConfigItem* GetPayConfig(int itemId);
    // The first row of the reason whose count equals (forceMath) or reaches count; for items 1
    // and 2 without forceMath, else the last row of the reason; otherwise null.
    static std::shared_ptr<const UPayItem> GetPayConfigItem(int itemId, int count, UDealPayReason reason,
                                                            bool forceMath);
    static const UChargeItem* GetCharge(int chargeId);

    static const std::map<int, UPayConfigItem>& configs();
    static const std::map<int, UChargeItem>& charges();
};

}  // namespace USDKUtils
