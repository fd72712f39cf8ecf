/*
 * Computes a stuff's level and slot count from one of two sources, chosen by IsActivity: the saved
 * counters or the activity table. Reading through GetStuffInitLv can write, since an unlockable
 * stuff is raised on the spot. A raise goes through SetStuffLv, which stores the level and then
 * lets FlushStuffNum add slots.
 */
#include "data/StuffDataSup.h"

#include <algorithm>
#include <string>

#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Math.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"

namespace {

bool IsActivity(const UDataStuff* data) { return data->stuffLevelType != 0; }

// The answer follows curLevelD, so the same stuff can report another level once the current level
// changes.
int ActivityLevel(const UDataStuff* data) {
    return ACChapterDataManager::Instance().GetACStuffLevel(ChapterDataManager::Instance().curLevelD, data->id);
}

std::string NumKey(const UDataStuff* data) { return StuffDataSup::kStuffNum + std::to_string(data->id); }

bool Check(const UDataStuff* data) {
    if (data) return true;
    TavroLog::Error("原料数据获取失败:");
    return false;
}

}  // namespace

int StuffDataSup::GetStuffLv(const UDataStuff* data) {
    if (!Check(data)) return 0;
    if (IsActivity(data)) return ActivityLevel(data);
    return DataManager::getLevel(data->id, 0);
}

int StuffDataSup::GetStuffInitLv(const UDataStuff* data) {
    if (!Check(data)) return 0;
    if (IsActivity(data)) return ActivityLevel(data);
    int stored = DataManager::getLevel(data->id, 0);
    if (stored > 0) return stored;
    // An openLevel of 0 or less skips the chapter test, so such a stuff unlocks on first use.
    if (data->openLevel > 0 && ChapterDataManager::GetChapterLevel(PlayerDataManager::curChapter) < data->openLevel)
        return 0;
    SetStuffLv(data);
    return 1;
}

void StuffDataSup::SetStuffLv(const UDataStuff* data) {
    if (!Check(data) || IsActivity(data)) return;
    int level = DataManager::getLevel(data->id, 0);
    // Returning here also skips FlushStuffNum, so a stuff at its top level gains no more slots.
    if (level >= data->levelMax) return;
    DataManager::setLevel(data->id, level + 1);
    FlushStuffNum(data);
}

int StuffDataSup::GetStuffNum(const UDataStuff* data) {
    if (!Check(data)) return 0;
    if (IsActivity(data)) return std::min(ActivityLevel(data), data->countMax);
    return UPlayerUtils::GetInt(NumKey(data), 0);
}

void StuffDataSup::SetStuffNum(const UDataStuff* data, int num) {
    if (!Check(data)) return;
    UPlayerUtils::Save(NumKey(data), num);
}

void StuffDataSup::FlushStuffNum(const UDataStuff* data) {
    if (!Check(data)) return;
    int slots = GetStuffNum(data);
    // With 2 slots, countMax 3 and addNum 2 the result is 4, and later calls leave it there. The
    // sum is made in long long so it cannot overflow before it is clamped to int.
    if (slots < data->countMax) SetStuffNum(data, engine::Mathf::SaturateToInt(static_cast<long long>(slots) + std::max(data->addNum, 1)));
}
