/*
 * Looks up activity chapter rows, stuff levels and stage rewards, and keeps the player's progress
 * through those chapters. InitData comes first: it fills the row lists and the reward map, and
 * until then the lookups find nothing. Progress is not cached here; it is read from and written to
 * UPlayerUtils on each call, under a key prefix plus, for most values, a chapter id or stage
 * index.
 */
#include "data/ACChapterDataManager.h"

#include <algorithm>
#include <string>

#include "data/DataManagerLevel.h"
#include "data/PlayerPrefKey.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"
#include "framework/UDataManager.h"

void ACChapterDataManager::InitData() {
    baseAcChapterData = UDataManager::Find<UDataAcChapter>("", "");
    // Sorting by id lets GetBaseDataByChapterID try id - FIRST_ID as an index; rows with equal ids
    // keep their table order.
    std::stable_sort(baseAcChapterData.begin(), baseAcChapterData.end(),
                     [](const UDataAcChapter* a, const UDataAcChapter* b) { return a->id < b->id; });
    baseAcStuffLevelData = UDataManager::Find<UDataACStuffLvel>("", "");
    ParseSaveRewardData();
}

// Needs baseAcChapterData filled. Rows without reward text get no entry, so GetSaveRewardList logs
// and returns null for them.
void ACChapterDataManager::ParseSaveRewardData() {
    rewardDataList.clear();
    for (const UDataAcChapter* row : baseAcChapterData)
        if (!row->acSaveReward.empty()) rewardDataList[row->id] = row->ParseSaveReward();
}

UDataAcChapter* ACChapterDataManager::GetBaseDataByChapterID(int chapterID) const {
    int index = chapterID - FIRST_ID;
    if (index >= 0 && index < static_cast<int>(baseAcChapterData.size()) && baseAcChapterData[index]->id == chapterID)
        return baseAcChapterData[index];
    // Reached when ids have gaps: with only FIRST_ID and FIRST_ID + 2, the latter's index 2 is out
    // of range, and this scan finds it.
    for (UDataAcChapter* row : baseAcChapterData)
        if (row->id == chapterID) return row;
    return nullptr;
}

int ACChapterDataManager::GetACStuffLevel(int levelID, int stuffID) const {
    // Stuff outside 10070 to 10079 is level 1 without a log; a missing level row also gives 1, but
    // logs.
    if (stuffID < 10070 || stuffID > 10079) return 1;
    for (const UDataACStuffLvel* row : baseAcStuffLevelData)
        if (row->levelID == levelID) return row->GetStuffLevel(stuffID);
    TavroLog::Error("活动关卡原料等级不存在:", levelID);
    return 1;
}

// The pointer leads into rewardDataList, so another InitData invalidates it.
const std::vector<std::vector<ACBirthRewadData>>* ACChapterDataManager::GetSaveRewardList(int chapterID) const {
    auto it = rewardDataList.find(chapterID);
    if (it != rewardDataList.end()) return &it->second;
    TavroLog::Error("活动章节阶段奖励不存在:", chapterID);
    return nullptr;
}

UDataAcChapter* ACChapterDataManager::GetBaseData(const UDataLevel* levelData) const {
    return levelData ? GetBaseDataByChapterID(levelData->chapter) : nullptr;
}

UDataAcChapter* ACChapterDataManager::GetBaseData(int levelID) const {
    return GetBaseData(DataManagerLevel::Instance().GetLevelDataByLevelId(levelID));
}

namespace {
std::string PassKey(int acChapterID, bool isSave) {
    return (isSave ? PlayerPrefKey::PassACLevelSave : PlayerPrefKey::PassACLevelNormal) + std::to_string(acChapterID);
}
std::string RewardKey(int stageIndex) { return PlayerPrefKey::BirthReward + std::to_string(stageIndex); }
}  // namespace

// Only ever raises the record: with 7 saved, passing 5 changes nothing. SetPassLevel overwrites
// and can lower it.
void ACChapterDataManager::RecordPassLevel(int acChapterID, int levelID, bool isSave) {
    if (levelID > GetPassLevel(acChapterID, isSave)) UPlayerUtils::Save(PassKey(acChapterID, isSave), levelID);
}

int ACChapterDataManager::GetPassLevel(int acChapterID, bool isSave) {
    return UPlayerUtils::GetInt(PassKey(acChapterID, isSave), 0);
}

void ACChapterDataManager::SetPassLevel(int acChapterID, int levelID) {
    UPlayerUtils::Save(PassKey(acChapterID, false), levelID);
}

int ACChapterDataManager::GetPassLevelIndex(int acChapterID, bool isSave) {
    // Widened before subtracting so the difference cannot overflow int.
    return engine::Mathf::SaturateToInt(static_cast<long long>(GetPassLevel(acChapterID, isSave)) - BRITHLEVLEFRISTID);
}

bool ACChapterDataManager::IsGetBirthReward(int stageIndex) { return UPlayerUtils::GetInt(RewardKey(stageIndex), 0) == 1; }
void ACChapterDataManager::GetBirthReward(int stageIndex) { UPlayerUtils::Save(RewardKey(stageIndex), 1); }

// Stages 0 and 1 claimed gives 2; all four claimed gives 0, as does none.
int ACChapterDataManager::GetMaxBirthReward() {
    for (int stage = 0; stage < 4; ++stage)
        if (!IsGetBirthReward(stage)) return stage;
    return 0;
}

bool ACChapterDataManager::IsGetEgg() { return UPlayerUtils::GetInt(PlayerPrefKey::RecordGetBirEgg, 0) == 1; }
void ACChapterDataManager::SetGetEgg() { UPlayerUtils::Save(PlayerPrefKey::RecordGetBirEgg, 1); }

void ACChapterDataManager::SaveLastInAcChapterID(int chapterID) {
    UPlayerUtils::Save(PlayerPrefKey::LastInAcChapterID, chapterID);
}

int ACChapterDataManager::GetLastInAcChapterID(int defaultID) {
    return defaultID > 0 ? defaultID : UPlayerUtils::GetInt(PlayerPrefKey::LastInAcChapterID, 0);
}

void ACChapterDataManager::OpenACLevel(int acChapter, int curLevelID) {
    if (acChapter != FIRST_ID) return;
    RecordPassLevel(FIRST_ID, curLevelID, false);
    // Rounds down to a multiple of 5: level 13 records 13 as normal and 10 as save.
    RecordPassLevel(FIRST_ID, curLevelID - curLevelID % 5, true);
}
