/*
 * Decides which units of a pool are loaded next and which ready unit is shown. NeedCacheNext
 * weighs the units ready and loading against the pool's limit, getNextLoadItems then walks the
 * configured units and collects those checkCanLoad admits, and getNextReadyAd hands out the first
 * ready one. The unit lists and failure counts come from ILoader; nothing here changes them, so
 * the caller has to report loads and results.
 */
#include "ads/module/Loader_ECPM.h"

#include <algorithm>

#include "ads/module/AdHelper.h"
#include "ads/module/DataHelper.h"
#include "ads/module/LoaderManager.h"

namespace ads {

const std::vector<AdDetailPtr>* Loader_ECPM::ConfiguredUnits(AdType poolType) {
    const auto* list = ListOf(Items(), poolType);
    // A missing pool and an empty list both give null, so callers need a single test.
    return list && !list->empty() ? list : nullptr;
}

bool Loader_ECPM::NeedCacheNext(AdType poolType) {
    if (!ConfiguredUnits(poolType)) return false;
    size_t count = 0;
    if (const auto* ready = ListOf(Readys, poolType)) count += ready->size();
    if (const auto* loading = ListOf(Loadings, poolType)) count += loading->size();
    // Examples: one ready and one loading unit make 2, below 3, so an ordinary pool wants more;
    // for Banner a single loading unit is already enough.
    if (poolType == AdType::OpenScreen || poolType == AdType::Banner) return count == 0;
    return count < size_t(kCacheCount);
}

std::vector<AdDetailPtr> Loader_ECPM::getNextLoadItems(AdType poolType) {
    std::vector<AdDetailPtr> items;
    const auto* units = ConfiguredUnits(poolType);
    if (!units) return items;
    // The max matters because a negative setting cast to size_t would become a huge batch; now it
    // gives 0 and no items. The batch is not cut to the room left: with 2 units cached and a batch
    // of 3, the pool can reach 5.
    size_t batch = size_t(std::max(0, getBatchSize(poolType)));
    for (const auto& unit : *units) {
        if (items.size() >= batch) break;
        if (checkCanLoad(poolType, unit)) items.push_back(unit);
    }
    if (!items.empty()) LoaderManager::Log(AdTypeName(poolType) + " 存在可请求广告 " + items.front()->mAdUnitID);
    else LoaderManager::Log(AdTypeName(poolType) + " 广告池暂时没有可以缓存的广告");
    return items;
}

AdDetailPtr Loader_ECPM::getNextReadyAd(AdType poolType) {
    const auto* ready = ListOf(Readys, poolType);
    // The front is the unit with the highest ECPM only as long as the ready list is kept in that
    // order.
    return ready && !ready->empty() ? ready->front() : nullptr;
}

bool Loader_ECPM::CheckCanLoadAd(AdType poolType) {
    const auto* units = ConfiguredUnits(poolType);
    if (!units) return false;
    for (const auto& unit : *units)
        if (checkCanLoad(poolType, unit)) return true;
    return false;
}

bool Loader_ECPM::checkIsFailTimeLimit(AdType poolType, const AdDetailPtr& item) {
    int limit = item->mAdPlat == "huaweiad" ? 2 : DataHelper::GetInt("retryTimes_" + std::to_string(ToInt(poolType)), 3);
    // True means the unit may still be loaded, despite the name. With a limit of 3, counts of 0, 1
    // and 2 pass and 3 is refused.
    return getLoadFailTimes(*item) < limit;
}

int Loader_ECPM::getBatchSize(AdType poolType) {
    return DataHelper::GetInt("batchSize_" + std::to_string(ToInt(poolType)), 3);
}

bool Loader_ECPM::checkCanLoad(AdType poolType, const AdDetailPtr& item) {
    if (!item) return false;
    // Banners skip the daily play count and remain loadable after their plays.
    if (poolType != AdType::Banner && !AdHelper::Instance().isPushItemHasPlayTimeToday(*item)) return false;
    if (isInFailList(poolType, item) || isInLoadings(poolType, item) || isInReadyList(poolType, item)) return false;
    return checkIsFailTimeLimit(poolType, item);
}

void Loader_ECPM::printStatus(AdType poolType) {
    for (int i = 0; i < 3; ++i) LoaderManager::Log("");
    LoaderManager::Log(">>>>>>>>>> 广告池 {0} 的当前状态开始 <<<<<<<<<<", poolType);
    const auto* units = ConfiguredUnits(poolType);
    if (!units) {
        LoaderManager::Log("广告池 {0}没有广告配置数据", poolType);
    } else {
        for (const auto& unit : *units) {
            // The order decides the line printed: ready first, then loading. Everything else lands
            // in the last branch, including a unit not tried yet, which shows 0 failures.
            if (isInReadyList(poolType, unit))
                LoaderManager::Log("[{0}, {1}, {2}] 缓存成功", unit->mAdPlat, unit->mAdUnitID, unit->mAdUnitECPM);
            else if (isInLoadings(poolType, unit))
                LoaderManager::Log("[{0}, {1}, {2}] 缓存中", unit->mAdPlat, unit->mAdUnitID, unit->mAdUnitECPM);
            else
                LoaderManager::Log("[{0}, {1}, {2}] 失败: {3}, 失败列表? {4}", unit->mAdPlat, unit->mAdUnitID,
                                   unit->mAdUnitECPM, getLoadFailTimes(*unit), isInFailList(poolType, unit));
        }
        if (!getNextReadyAd(poolType)) LoaderManager::Log("广告池{0}没有加载好的广告位", poolType);
    }
    LoaderManager::Log(">>>>>>>>>> 广告池 {0} 的当前状态结束 <<<<<<<<<<", poolType);
    for (int i = 0; i < 3; ++i) LoaderManager::Log("");
}

}  // namespace ads
