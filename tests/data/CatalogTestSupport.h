#pragma once
// Test support for the catalogs: the links the game data has into the rooms above it, filled as
// the boot fills them (idle start-up, the pay facade's price entries).
#include <memory>

#include "data/DataLinks.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoRankDataManager.h"
#include "sdk/UPay.h"

namespace catalogs_test {

inline std::shared_ptr<const DataPayItem> FromFacade(std::shared_ptr<const USDKUtils::UPayItem> entry) {
    if (!entry) return nullptr;
    auto item = std::make_shared<DataPayItem>();
    item->id = entry->id;
    item->count = entry->count;
    item->reason = entry->reason;
    item->priceInCoin = entry->priceInCoin;
    item->priceInDiamond = entry->priceInDiamond;
    item->priceInRMB = entry->priceInRMB;
    item->chargeId = entry->chargeId;
    item->source = entry;
    return item;
}

inline void LinkUpperRooms() {
    DataLinks::autoBuildInit = [] { AutoBuildDataManager::Instance().Init(); };
    DataLinks::autoRankReadLoaclName = [] { AutoRankDataManager::Instance().ReadLoaclName(); };
    DataLinks::autoRankParseReward = [] { AutoRankDataManager::Instance().ParseRewardData(); };
    DataLinks::payConfigItem = [](int itemId, int count, UDealPayReason reason, bool forceMath) {
        return FromFacade(USDKUtils::UPay::GetPayConfigItem(itemId, count, reason, forceMath));
    };
}

}  // namespace catalogs_test
