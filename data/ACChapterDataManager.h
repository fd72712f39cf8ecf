#pragma once
// ACChapterDataManager: the activity chapter catalog (the birthday party, chapter 21001, with
// levels numbered from 301): the chapter rows, the fixed station levels per activity level and
// the stage rewards. So far the parts the start-up and the station levels need; the activity
// progress records come with the activity screens.
//
// Chapter c sits at index c − 21001 of baseAcChapterData (rows sorted by id); a look-up checks the
// index and the row's id, and searches when a gap in the ids moved the row.
#include <map>
#include <vector>

#include "data/DataClassManager.h"
#include "data/UDataACStuffLvel.h"
#include "data/UDataAcChapter.h"
#include "framework/TavroInstanceEasy.h"

class ACChapterDataManager : public TavroInstanceEasy<ACChapterDataManager> {
public:
    static constexpr int FIRST_ID = 21001;
    static constexpr int BRITHLEVLEFRISTID = 301;

    // Every activity chapter row, sorted by id.
    std::vector<UDataAcChapter*> baseAcChapterData;
    // Every station level row, table order (one per activity level).
    std::vector<UDataACStuffLvel*> baseAcStuffLevelData;
    // Activity chapter id → stages → rewards; chapters with an empty acSaveReward have no entry.
    std::map<int, std::vector<std::vector<ACBirthRewadData>>> rewardDataList;

    // Loads and sorts the chapter rows, loads the station level rows, parses the stage rewards.
    void InitData();
    void ParseSaveRewardData();

    // The row of activity chapter chapterID; null when there is none.
    UDataAcChapter* GetBaseDataByChapterID(int chapterID) const;
    // The level of an activity station (10070-10079) at activity level levelID, from the first
    // station level row of that level; any other station is at level 1. A level without a row is
    // logged and gives 1.
    int GetACStuffLevel(int levelID, int stuffID) const;
    // The stage reward lists of a chapter; null, logged, when it has none.
    const std::vector<std::vector<ACBirthRewadData>>* GetSaveRewardList(int chapterID) const;
};
