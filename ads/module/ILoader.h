#pragma once
// ILoader: the preloading state of every pool: configured units (Items), ready units (sorted by
// ECPM, highest first), units loading, units whose last load failed (each blocked for 30 s) and
// the consecutive load failures of each unit in this run. The selection rules are the subclass's
// (Loader_ECPM). Units are shared with the configuration; membership is by identity.
#include <map>
#include <string>
#include <vector>

#include "ads/module/AdDetail.h"
#include "ads/module/AdType.h"

namespace ads {

class ILoader {
public:
    using Lists = std::map<AdType, std::vector<AdDetailPtr>>;
    static constexpr int kFailBlockMs = 30000;

    virtual ~ILoader() = default;

    virtual std::vector<AdDetailPtr> getNextLoadItems(AdType poolType) = 0;
    virtual AdDetailPtr getNextReadyAd(AdType poolType) = 0;
    virtual bool NeedCacheNext(AdType poolType) = 0;
    virtual bool CheckCanLoadAd(AdType poolType) = 0;
    virtual void printStatus(AdType poolType) = 0;

    // The configured units per pool: copied from the configuration on the first read that finds
    // the view empty, then kept.
    Lists& Items();
    Lists Readys;
    Lists Fails;
    Lists Loadings;
    // By failure key (platform + "_" + unit id).
    std::map<std::string, int> LoadFailTimesMap;

    // Only a unit with plays left today; a unit already ready is not added twice.
    void addReady(AdType poolType, const AdDetailPtr& unit);
    // True when units remain; false also when the pool has no ready list.
    bool RemoveReady(AdType poolType, const AdDetailPtr& unit);
    void AddLoading(AdType poolType, const AdDetailPtr& unit);
    // A load answer (or timeout) for the unit: leaves loading; success clears its failures and
    // its fail-list entries, failure counts one and blocks it for 30 s.
    void loadResult(bool success, AdType poolType, const AdDetailPtr& unit);

    bool isInLoadings(AdType poolType, const AdDetailPtr& unit) const;
    bool isInFailList(AdType poolType, const AdDetailPtr& unit) const;
    bool isInReadyList(AdType poolType, const AdDetailPtr& unit) const;
    int getLoadFailTimes(const AdDetail& unit) const;
    static std::string FailKey(const AdDetail& unit);

protected:
    static bool Contains(const Lists& lists, AdType poolType, const AdDetailPtr& unit);
    static const std::vector<AdDetailPtr>* ListOf(const Lists& lists, AdType poolType);

    Lists _items;
};

}  // namespace ads
