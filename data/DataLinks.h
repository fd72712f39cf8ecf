#pragma once
// DataLinks: what the game data calls in the rooms above it. The game data may not include
// them, so each room fills its link when the game starts (the boot), and tests fill them by hand:
//
//   payConfigItem          USDKUtils::UPay::GetPayConfigItem (the pay facade's price entry)
//   autoBuildInit          AutoBuildDataManager::Instance().Init()        (idle restaurant)
//   autoRankReadLoaclName  AutoRankDataManager::Instance().ReadLoaclName()
//   autoRankParseReward    AutoRankDataManager::Instance().ParseRewardData()
//
// An empty link is reported once per run by its caller and then does nothing. A process reset
// empties every link.
#include <functional>
#include <memory>

#include "data/DataPayItem.h"

class DataLinks {
public:
    using PayConfigItem =
        std::function<std::shared_ptr<const DataPayItem>(int itemId, int count, UDealPayReason reason, bool forceMath)>;
    using Step = std::function<void()>;

    static inline PayConfigItem payConfigItem;
    static inline Step autoBuildInit;
    static inline Step autoRankReadLoaclName;
    static inline Step autoRankParseReward;

    // Logs "<name> 未连接" once per run for an empty link; true when the link is set.
    static bool Check(bool linked, const char* name);
};
