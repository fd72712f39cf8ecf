/*
 * Holds the advert configuration in one static Data record that the methods here read or change.
 * Adding units only appends them, so sort() has to run after the last addition for the lists to be
 * in ECPM order. The lookups then rely on that order, and play limits are checked against the
 * counts AdHelper keeps. The reset replaces the whole record.
 */
#include "ads/module/PushDataManager.h"

#include <algorithm>

#include "ads/module/AdHelper.h"
#include "ads/module/LogHelper.h"
#include "engine/core/ResetRegistry.h"
#include "framework/UNumberText.h"

namespace ads {
namespace {

struct Data {
    std::map<int, AdCoverParam> convertParams;
    PushDataManager::Pools adMap;
    std::map<AdType, std::string> mPosControl;
};

Data& D() {
    static Data d;
    return d;
}

}  // namespace

void PushDataManager::addConvertItem(const AdCoverParam& param) { D().convertParams[param.position] = param; }

void PushDataManager::addAdPoolDatas(AdType poolType, const std::vector<AdDetailPtr>& units, const std::string& posControl) {
    auto& list = D().adMap[poolType];
    list.insert(list.end(), units.begin(), units.end());
    D().mPosControl[poolType] = posControl;
}

void PushDataManager::sort() {
    for (auto& [pool, list] : D().adMap) {
        // The comparison reads through both pointers, so a pool must hold no null unit. Units with
        // ECPM 5, 9, 5 become 9, 5, 5, with the two fives in the order they were added.
        std::stable_sort(list.begin(), list.end(),
                         [](const AdDetailPtr& a, const AdDetailPtr& b) { return a->mAdUnitECPM > b->mAdUnitECPM; });
        LogHelper::logI("广告池[" + AdTypeName(pool) + "]的排序为： ");
        for (auto& unit : list) LogHelper::logI("\t" + unit->ToString());
    }
}

// The pointer leads into the map itself: it survives the adding of other positions, shows new
// values when its own position is added again, and ends with the reset.
const AdCoverParam* PushDataManager::findConvertParam(int position) {
    auto it = D().convertParams.find(position);
    return it == D().convertParams.end() ? nullptr : &it->second;
}

std::string PushDataManager::getPosStr(AdType type) {
    auto it = D().mPosControl.find(type);
    return it == D().mPosControl.end() ? std::string() : std::string(UNumberText::Trim(it->second));
}

AdDetailPtr PushDataManager::findAdDetail(AdType poolType, const std::optional<std::string>& plat,
                                          const std::optional<std::string>& unit) {
    if (!plat || !unit) return nullptr;
    auto it = D().adMap.find(poolType);
    if (it == D().adMap.end()) return nullptr;
    // When a pool lists the same platform and unit id twice, the earlier entry wins, which after
    // sort() is the one with the higher ECPM.
    for (auto& item : it->second)
        if (item->mAdPlat == *plat && item->mAdUnitID == *unit) return item;
    return nullptr;
}

int PushDataManager::findAdDetailIndex(AdType poolType, const AdDetailPtr& unit) {
    auto it = D().adMap.find(poolType);
    if (it == D().adMap.end()) return -1;
    // Compares pointers, so a separate record with equal fields is not found.
    auto found = std::find(it->second.begin(), it->second.end(), unit);
    return found == it->second.end() ? -1 : int(found - it->second.begin());
}

bool PushDataManager::checkCanPlayToday(int pos, AdType poolType) {
    auto it = D().adMap.find(poolType);
    if (it == D().adMap.end() || it->second.empty()) return false;
    auto& helper = AdHelper::Instance();
    // Only the AD pool is limited by position; for other pools pos has no effect. With a limit of
    // 3, two plays today pass and the third play closes the position.
    if (poolType == AdType::AD) {
        const AdCoverParam* param = findConvertParam(pos);
        if (!param) return false;
        if (helper.GetAdPlayedTimesToDayAtPosition(pos) >= param->maxPlayTimeOneDay) return false;
    }
    for (auto& unit : it->second)
        if (helper.isPushItemHasPlayTimeToday(*unit)) return true;
    return false;
}

bool PushDataManager::HasData() { return !D().adMap.empty(); }

PushDataManager::Pools PushDataManager::copyAds() { return D().adMap; }

const PushDataManager::Pools& PushDataManager::mAdMap() { return D().adMap; }
const std::map<int, AdCoverParam>& PushDataManager::mConvertParams() { return D().convertParams; }

ENGINE_ON_RESET(AdsPushDataManager) { D() = Data{}; }

}  // namespace ads
