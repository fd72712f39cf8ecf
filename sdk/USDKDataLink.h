#pragma once
// USDKDataLink: fills the game data's SDK links (data/DataLinks.h) with the SDK bridge's own calls.
// Runs from a static initialiser, so every program linking the bridge is wired; Fill may be called
// again to restore the links.
#include <memory>

#include "data/DataPayItem.h"
#include "sdk/UPay.h"
#include "sdk/pay/UPayConfigs.h"

class USDKDataLink {
public:
    static void Fill();
    // The facade's price entry in the game data's form, the original kept as its source.
    static std::shared_ptr<const DataPayItem> FromFacade(std::shared_ptr<const USDKUtils::UPayItem> entry);
    // The facade's own entry behind a game-data entry (null for null or a foreign entry).
    static std::shared_ptr<const USDKUtils::UPayItem> ToFacade(const std::shared_ptr<const DataPayItem>& entry);
};
