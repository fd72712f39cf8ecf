/*
 * Loads the normal and endless levels, sorts them once, and answers look-ups by scanning the
 * sorted lists. Init must therefore run before any row look-up. The tries and best scores are
 * separate: their static methods load the stored pair list on each call and keep nothing in
 * memory, so they work without Init.
 */
#include "data/DataManagerLevel.h"

#include <algorithm>

#include "data/PlayerPrefKey.h"
#include "data/PrefPairList.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

namespace {

template <class T>
void SortById(std::vector<T*>& rows) {
    // Stable, so rows with equal ids keep their table order and first-match look-ups stay
    // predictable.
    std::stable_sort(rows.begin(), rows.end(), [](const T* a, const T* b) { return a->id < b->id; });
}

// Collects pointers to the matching rows in their existing order; the list is new but the rows are
// shared, so a change to one shows everywhere.
template <class Pred>
std::vector<UDataLevel*> Select(const std::vector<UDataLevel*>& rows, Pred pred) {
    std::vector<UDataLevel*> out;
    for (UDataLevel* row : rows)
        if (pred(*row)) out.push_back(row);
    return out;
}

}  // namespace

void DataManagerLevel::Init() {
    data = UDataManager::Find<UDataLevel>("", "");
    SortById(data);
    endLessList = UDataManager::Find<UDataEndLessLevel>("", "");
    SortById(endLessList);
}

UDataLevel* DataManagerLevel::GetLevelDataByLevelId(int levelId) const {
    for (UDataLevel* row : data)
        if (row->level == levelId) return row;
    return nullptr;
}

std::vector<UDataLevel*> DataManagerLevel::FindAllChapterLevel(int chapterId) const {
    return Select(data, [chapterId](const UDataLevel& row) { return row.chapter == chapterId; });
}

std::vector<UDataLevel*> DataManagerLevel::FindAllLevelDtaBySection(int section) const {
    return Select(data, [section](const UDataLevel& row) { return row.section == section; });
}

std::vector<UDataLevel*> DataManagerLevel::FindAllLevelDtaByUpgradeSection(int section) const {
    return Select(data, [section](const UDataLevel& row) { return row.stuffSection == section; });
}

UDataEndLessLevel* DataManagerLevel::GetEndLessData(int levelId) const {
    for (UDataEndLessLevel* row : endLessList)
        if (row->level == levelId) return row;
    return nullptr;
}

int DataManagerLevel::GetCurACLevel(EnumManager::ActivityChapterID acChapterType, int LevelID) {
    // Level 307 of the birthday activity gives 7. The result is not range-checked, so 300 gives 0.
    return acChapterType == EnumManager::ActivityChapterID::生日派对 ? LevelID - 300 : 1;
}

std::array<int, 2> DataManagerLevel::GetCurACLevelStage(int cueLevelNum) {
    // For 7 the remainder is 2, so m is 7 + 3 = 10 and the stage is {6, 10}. The remainder of a
    // negative number is negative or zero in C++, hence the second case: -3 rounds up to 0.
    int rest = cueLevelNum % 5;
    int m = rest == 0 ? cueLevelNum : cueLevelNum + (rest > 0 ? 5 - rest : -rest);
    return {m - 4, m};
}

void DataManagerLevel::AddEndLessChallengeTime(int id, int times) {
    PrefPairList::Append(PlayerPrefKey::endLessChanllgeCnt, id, times);
}

int DataManagerLevel::GetEndlessChallengeTime(int levelID) {
    // Tries are appended one entry at a time, so all matching entries are added up. The wide sum
    // is clamped at the end, so it cannot wrap in the int result.
    long long sum = 0;
    PrefPairList list = PrefPairList::Load(PlayerPrefKey::endLessChanllgeCnt);
    for (const PrefPairList::Entry& entry : list.entries)
        if (entry.first == levelID) sum += entry.second;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

void DataManagerLevel::ClearChanllgeTime() { UPlayerUtils::Save(PlayerPrefKey::endLessChanllgeCnt, ""); }

std::string DataManagerLevel::GetEndLessScore() { return UPlayerUtils::GetString(PlayerPrefKey::endLessScore, ""); }

int DataManagerLevel::GetEndLessScore(int levelId) {
    PrefPairList list = PrefPairList::Load(PlayerPrefKey::endLessScore);
    const PrefPairList::Entry* entry = list.Find(levelId);
    return entry ? entry->second : 0;
}

void DataManagerLevel::SetEndLessScore(int levelId, int score) {
    PrefPairList list = PrefPairList::Load(PlayerPrefKey::endLessScore);
    const PrefPairList::Entry* best = list.Find(levelId);
    // A level without an entry counts as 0, so a first score of 0 or less is not stored.
    if ((best ? best->second : 0) >= score) return;
    bool found = false;
    // Runs on after a match so that duplicate entries of the level all end with the same score.
    for (PrefPairList::Entry& entry : list.entries) {
        if (entry.first != levelId) continue;
        entry.second = score;
        found = true;
    }
    // Adding an entry may move the vector's storage, so the pointer best must not be used from
    // here on.
    if (!found) list.entries.push_back({levelId, score});
    list.Save(PlayerPrefKey::endLessScore);
}
