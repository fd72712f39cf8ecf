#include "data/ACChapterDataManager.h"

#include <algorithm>

#include "framework/TavroLog.h"
#include "framework/UDataManager.h"

void ACChapterDataManager::InitData() {
    baseAcChapterData = UDataManager::Find<UDataAcChapter>("", "");
    std::stable_sort(baseAcChapterData.begin(), baseAcChapterData.end(),
                     [](const UDataAcChapter* a, const UDataAcChapter* b) { return a->id < b->id; });
    baseAcStuffLevelData = UDataManager::Find<UDataACStuffLvel>("", "");
    ParseSaveRewardData();
}

void ACChapterDataManager::ParseSaveRewardData() {
    rewardDataList.clear();
    for (const UDataAcChapter* row : baseAcChapterData)
        if (!row->acSaveReward.empty()) rewardDataList[row->id] = row->ParseSaveReward();
}

UDataAcChapter* ACChapterDataManager::GetBaseDataByChapterID(int chapterID) const {
    int index = chapterID - FIRST_ID;
    if (index >= 0 && index < static_cast<int>(baseAcChapterData.size()) && baseAcChapterData[index]->id == chapterID)
        return baseAcChapterData[index];
    for (UDataAcChapter* row : baseAcChapterData)
        if (row->id == chapterID) return row;
    return nullptr;
}

int ACChapterDataManager::GetACStuffLevel(int levelID, int stuffID) const {
    if (stuffID < 10070 || stuffID > 10079) return 1;
    for (const UDataACStuffLvel* row : baseAcStuffLevelData)
        if (row->levelID == levelID) return row->GetStuffLevel(stuffID);
    TavroLog::Error("活动关卡原料等级不存在:", levelID);
    return 1;
}

const std::vector<std::vector<ACBirthRewadData>>* ACChapterDataManager::GetSaveRewardList(int chapterID) const {
    auto it = rewardDataList.find(chapterID);
    if (it != rewardDataList.end()) return &it->second;
    TavroLog::Error("活动章节阶段奖励不存在:", chapterID);
    return nullptr;
}
