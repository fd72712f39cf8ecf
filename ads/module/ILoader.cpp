/*
 * Keeps the ready, loading and failed lists of each pool as units move through preloading. A unit
 * enters Loadings by AddLoading; loadResult takes it out and either clears its failures or puts it
 * into Fails with a timer that removes it later. loadResult does not touch Readys, so a loaded
 * unit becomes ready by a separate addReady call. The lists compare pointers, so an equal copy of
 * a unit counts as another unit.
 */
#include "ads/module/ILoader.h"

#include <algorithm>

#include "ads/module/AdHelper.h"
#include "ads/module/Handler.h"
#include "ads/module/LoaderManager.h"
#include "ads/module/PushDataManager.h"

namespace ads {

ILoader::Lists& ILoader::Items() {
    // An empty configuration is not remembered: while the copy has no pools, each call copies
    // again.
    if (_items.empty()) _items = PushDataManager::copyAds();
    return _items;
}

const std::vector<AdDetailPtr>* ILoader::ListOf(const Lists& lists, AdType poolType) {
    auto it = lists.find(poolType);
    return it == lists.end() ? nullptr : &it->second;
}

bool ILoader::Contains(const Lists& lists, AdType poolType, const AdDetailPtr& unit) {
    const auto* list = ListOf(lists, poolType);
    return list && std::find(list->begin(), list->end(), unit) != list->end();
}

void ILoader::addReady(AdType poolType, const AdDetailPtr& unit) {
    if (!unit || !AdHelper::Instance().isPushItemHasPlayTimeToday(*unit)) return;
    auto& list = Readys[poolType];
    if (std::find(list.begin(), list.end(), unit) != list.end()) return;
    list.push_back(unit);
    // The stable sort keeps arrival order among equal ECPMs: a second unit of 5 added to a list of
    // 5 and 3 lands between them.
    std::stable_sort(list.begin(), list.end(),
                     [](const AdDetailPtr& a, const AdDetailPtr& b) { return a->mAdUnitECPM > b->mAdUnitECPM; });
}

bool ILoader::RemoveReady(AdType poolType, const AdDetailPtr& unit) {
    auto it = Readys.find(poolType);
    if (it == Readys.end()) return false;
    std::erase(it->second, unit);
    return !it->second.empty();
}

void ILoader::AddLoading(AdType poolType, const AdDetailPtr& unit) {
    auto& list = Loadings[poolType];
    if (std::find(list.begin(), list.end(), unit) == list.end()) list.push_back(unit);
}

void ILoader::loadResult(bool success, AdType poolType, const AdDetailPtr& unit) {
    if (!unit) return;
    std::erase(Loadings[poolType], unit);
    auto& fails = Fails[poolType];
    std::string key = FailKey(*unit);
    if (success) {
        LoadFailTimesMap.erase(key);
        LoaderManager::Log("{0}, 加载成功[{1}, {2}]， 清除失败次数", key, poolType, unit->mAdUnitType);
        std::erase(fails, unit);
        return;
    }
    // A unit without an entry starts at 0, so its first failure gives 1, and so does the first
    // failure after a success.
    int count = ++LoadFailTimesMap[key];
    LoaderManager::Log("{0}, 加载失败[{1}, {2}]， 当前失败次数为: {3}", key, poolType, unit->mAdUnitType, count);
    // A repeated failure adds a second entry and each timer erases one. Failures at 0 s and 10 s
    // with no success between them keep the unit listed until the second timer's action runs, at
    // about 40 s.
    fails.push_back(unit);
    GHandler::WaitForMillSeconds(kFailBlockMs, [poolType, unit] {
        auto& list = LoaderManager::mLoader().Fails[poolType];
        auto it = std::find(list.begin(), list.end(), unit);
        if (it == list.end()) return;
        LoaderManager::Log("[{0}, {1}]失败30s, 被移除失败列表", unit->mAdUnitType, unit->mAdUnitID);
        list.erase(it);
    });
}

bool ILoader::isInLoadings(AdType poolType, const AdDetailPtr& unit) const { return Contains(Loadings, poolType, unit); }
bool ILoader::isInFailList(AdType poolType, const AdDetailPtr& unit) const { return Contains(Fails, poolType, unit); }
bool ILoader::isInReadyList(AdType poolType, const AdDetailPtr& unit) const { return Contains(Readys, poolType, unit); }

int ILoader::getLoadFailTimes(const AdDetail& unit) const {
    auto it = LoadFailTimesMap.find(FailKey(unit));
    return it == LoadFailTimesMap.end() ? 0 : it->second;
}

std::string ILoader::FailKey(const AdDetail& unit) { return unit.mAdPlat + "_" + unit.mAdUnitID; }

}  // namespace ads
