/*
 * Holds the stuff rows of the loaded table and answers lookups over them: by id through stuffDic,
 * and by section, group or chain link through scans of stuffData. Init has to run first, since
 * both containers are empty until then. The sprite getters pick art from the current level without
 * changing it, while the upgrade suggestion, and the red dot built on it, may unlock a stuff as
 * they look. The dish methods work from the levels' food lists and keep two saved id lists in
 * step.
 */
#include "data/StuffDataManager.h"

#include <algorithm>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerFood.h"
#include "data/DataManagerLevel.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefIdList.h"
#include "data/StuffDataSup.h"
#include "engine/core/Log.h"
#include "framework/TavroLog.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

namespace {

constexpr const char* kNoStuff = "原料数据获取失败:";

}  // namespace

// Clears the index before refilling it, so a second call invalidates the DataStuffVO pointers
// handed out by GetStuffVO and drops whatever was filled into the old entries. If two rows share
// an id, emplace keeps the first, while stuffData still lists both.
void StuffDataManager::Init() {
    stuffData = UDataManager::Find<UDataStuff>("", "");
    stuffDic.clear();
    for (UDataStuff* row : stuffData) {
        DataStuffVO vo;
        vo.stuff = row;
        stuffDic.emplace(row->id, std::move(vo));
    }
}

DataStuffVO* StuffDataManager::GetStuffVO(int id) {
    auto it = stuffDic.find(id);
    if (it != stuffDic.end()) return &it->second;
    TavroLog::Error("原料数据查找不到：", id);
    return nullptr;
}

UDataStuff* StuffDataManager::GetStuff(int id) {
    DataStuffVO* vo = GetStuffVO(id);
    return vo ? vo->stuff : nullptr;
}

std::vector<UDataStuff*> StuffDataManager::GetStuffDataListBySection(int section) const {
    std::vector<UDataStuff*> out;
    for (UDataStuff* row : stuffData)
        if (row->section == section) out.push_back(row);
    return out;
}

std::vector<UDataStuff*> StuffDataManager::GetStuffDataListByType(int type, int chapter) const {
    std::vector<UDataStuff*> out;
    for (UDataStuff* row : stuffData)
        if (row->section == chapter && row->StuffGroup() == type) out.push_back(row);
    return out;
}

UDataStuff* StuffDataManager::GetStuffDataByType(int type) const {
    for (UDataStuff* row : stuffData)
        if (row->StuffGroup() == type) return row;
    return nullptr;
}

std::string StuffDataManager::GetStuffLvSprite(const UDataStuff* data) const {
    if (!data) {
        TavroLog::Error(kNoStuff);
        return "";
    }
    return std::string(data->LvSpriteAt(StuffDataSup::GetStuffLv(data)));
}

std::string StuffDataManager::GetStuffGameBgSprite(const UDataStuff* data) const {
    if (!data) {
        TavroLog::Error(kNoStuff);
        return "";
    }
    return std::string(data->BgIconAt(StuffDataSup::GetStuffLv(data)));
}

std::string StuffDataManager::GetStuffGameRipeSprite(const UDataStuff* data) const {
    if (!data) {
        TavroLog::Error(kNoStuff);
        return "";
    }
    return std::string(data->RipeFoodIconAt(StuffDataSup::GetStuffLv(data)));
}

// An unknown id arrives as null: GetStuffVO logs the id, then the row overload logs once more and
// returns an empty string.
std::string StuffDataManager::GetStuffGameRipeSprite(int stuffId) { return GetStuffGameRipeSprite(GetStuff(stuffId)); }

std::string StuffDataManager::GetStuffLvLastSprite(const UDataStuff* data) const {
    if (!data) {
        TavroLog::Error(kNoStuff);
        return "";
    }
    if (data->StuffIcon.empty()) return "";
    return std::string(data->StuffIconAt(StuffDataSup::GetStuffLv(data)));
}

std::string StuffDataManager::GetStuffLvLastSprite(int stuffId) { return GetStuffLvLastSprite(GetStuff(stuffId)); }

UDataStuff* StuffDataManager::FindRecommondStuffId(int chapterId) {
    UDataStuff* kept = nullptr;
    int keptLevel = 0;
    for (UDataStuff* row : GetStuffDataListBySection(chapterId)) {
        // The id test comes before GetStuffInitLv because that call can unlock a stuff, and rows
        // outside the range must not be changed by this search.
        if (row->id <= kRecommendAbove || row->id >= kRecommendBelow) continue;
        int level = StuffDataSup::GetStuffInitLv(row);
        if (level < 1 || level >= row->levelMax) continue;
        // Rows with level and priority (2, 1), (1, 7), (1, 3) end with the third: level 1 beats 2,
        // then priority 3 beats 7. A full tie keeps the earlier row.
        if (!kept || level < keptLevel || (level == keptLevel && row->priority < kept->priority)) {
            kept = row;
            keptLevel = level;
        }
    }
    return kept;
}

bool StuffDataManager::CheckIsShowRedDot(int chapterId) {
    UDataStuff* suggestion = FindRecommondStuffId(chapterId);
    if (!suggestion) return false;
    // While the counter is not 1 the price is not looked up, so a missing price entry is logged
    // only after the video is used.
    if (UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchTimes, 0) != 1) return true;
    int toLevel = DataManager::getPayParam(suggestion, UDealPayReason::升级, 1);
    auto price = DataManager::getPayItemCustom(suggestion, UDealPayReason::升级, toLevel);
    if (!price) {
        TavroLog::Error("升级价格不存在:", suggestion->id, toLevel);
        return false;
    }
    // The coin price takes precedence: when both prices are positive, only the chapter currency is
    // compared.
    if (price->priceInCoin > 0)
        return DataManager::getCount(ChapterDataManager::Instance().GetChapterMoneyType()) >= price->priceInCoin;
    if (price->priceInDiamond > 0) return DataManager::getCount(1) >= price->priceInDiamond;
    return true;
}

UDataStuff* StuffDataManager::FindCurStuffLastStuff(int stuffId) const {
    if (stuffId <= 0) return nullptr;
    for (UDataStuff* row : stuffData)
        if (row->nextStuff == stuffId) return row;
    return nullptr;
}

void StuffDataManager::CheckHaveNewFoodDeLock(const UDataLevel* levelData) {
    if (!levelData) return;
    PrefIdList unlocked = PrefIdList::Load(PlayerPrefKey::FoodDeBlockingList);
    PrefIdList fresh = PrefIdList::Load(PlayerPrefKey::FoodNewBlockList);
    bool changed = false;
    for (int foodId : levelData->FoodIds()) {
        const UDataFood* food = DataManagerFood::Instance().GetFood(foodId);
        if (!food || !food->desplay || unlocked.Contains(foodId)) continue;
        // Adding the id at once also stops a dish listed twice in the same level from being
        // handled again.
        unlocked.ids.push_back(foodId);
        if (!fresh.Contains(foodId)) fresh.ids.push_back(foodId);
        changed = true;
    }
    // Both lists are written only after an addition, so a level whose dishes are already known
    // causes no save.
    if (!changed) return;
    unlocked.Save(PlayerPrefKey::FoodDeBlockingList);
    fresh.Save(PlayerPrefKey::FoodNewBlockList);
}

int StuffDataManager::CalculateFoodDeLockLevel(int foodId) {
    const UDataFood* food = DataManagerFood::Instance().GetFood(foodId);
    if (!food) return 0;
    int openLevel = 0;
    if (!food->stuff.empty())
        if (const UDataStuff* first = GetStuff(food->stuff.front())) openLevel = first->openLevel;
    for (const UDataLevel* level : DataManagerLevel::Instance().GetAllLevelData()) {
        std::vector<int> foods = level->FoodIds();
        if (std::find(foods.begin(), foods.end(), foodId) == foods.end()) continue;
        // The first level holding the dish decides, even if its number is not positive; later
        // levels are not tried. With the dish in levels numbered 0 and 12, in that order, the
        // result is the first stuff's openLevel, not 12.
        return level->level > 0 ? level->level : openLevel;
    }
    return openLevel;
}
