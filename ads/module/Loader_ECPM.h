#pragma once
// Loader_ECPM: loads each pool's units in configuration order (ECPM, highest first), a batch at
// a time, while fewer than 3 units of the pool are ready or loading (none, for Banner and
// OpenScreen). A unit is skipped while it is ready, loading or blocked after a failure, when it
// has no plays left today (banners excepted), and for the rest of the run once it failed its
// retry limit in a row (2 for "huaweiad", else the pool's "retryTimes_", default 3).
#include "ads/module/ILoader.h"

namespace ads {

class Loader_ECPM : public ILoader {
public:
    static constexpr int kCacheCount = 3;

    std::vector<AdDetailPtr> getNextLoadItems(AdType poolType) override;
    AdDetailPtr getNextReadyAd(AdType poolType) override;
    bool NeedCacheNext(AdType poolType) override;
    bool CheckCanLoadAd(AdType poolType) override;
    void printStatus(AdType poolType) override;

    bool checkIsFailTimeLimit(AdType poolType, const AdDetailPtr& item);
    int getBatchSize(AdType poolType);
    bool checkCanLoad(AdType poolType, const AdDetailPtr& item);

private:
    const std::vector<AdDetailPtr>* ConfiguredUnits(AdType poolType);
};

}  // namespace ads
