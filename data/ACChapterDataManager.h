#pragma once
// ACChapterDataManager: the activity chapter catalog (the birthday party, chapter 21001, with
// levels numbered from 301): the chapter rows, the fixed station levels per activity level and
// the stage rewards, and the player's progress through it.
//
// Stored records (ints; flags are 1):
//   "PassACLevelNormal" + chapter id   highest activity level number passed (0 when absent)
//   "PassACLevelSave" + chapter id     checkpoint: level number of the last stage start reached
//   "BirthReward" + stage index 0-3    that stage's gift box was claimed
//   "RecordGetBirEgg"                  the egg prize was claimed
//   "LastInAcChapterID"                normal chapter to return to on leaving the activity
//
// Chapter c sits at index c − 21001 of baseAcChapterData (rows sorted by id); a look-up checks the
// index and the row's id, and searches when a gap in the ids moved the row.
#include <map>
#include <vector>

#include "data/DataClassManager.h"
#include "data/UDataACStuffLvel.h"
#include "data/UDataAcChapter.h"
#include "data/UDataLevel.h"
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
    // The row of the level's chapter; null for a null level or a chapter without a row.
    UDataAcChapter* GetBaseData(const UDataLevel* levelData) const;
    // The row of the chapter of the level numbered levelID; null when either is missing.
    UDataAcChapter* GetBaseData(int levelID) const;
    // The level of an activity station (10070-10079) at activity level levelID, from the first
    // station level row of that level; any other station is at level 1. A level without a row is
    // logged and gives 1.
    int GetACStuffLevel(int levelID, int stuffID) const;
    // The stage reward lists of a chapter; null, logged, when it has none.
    const std::vector<std::vector<ACBirthRewadData>>* GetSaveRewardList(int chapterID) const;

    // ---- progress
    // Stores levelID as passed level (checkpoint with isSave) only when above the stored one.
    static void RecordPassLevel(int acChapterID, int levelID, bool isSave);
    static int GetPassLevel(int acChapterID, bool isSave);
    // Overwrites the passed level (not the checkpoint): back to the start of a stage.
    static void SetPassLevel(int acChapterID, int levelID);
    // GetPassLevel − 301 (−301 when nothing is passed).
    static int GetPassLevelIndex(int acChapterID, bool isSave);
    static bool IsGetBirthReward(int stageIndex);
    static void GetBirthReward(int stageIndex);
    // First unclaimed stage box among 0-3; 0 when all four are claimed.
    static int GetMaxBirthReward();
    static bool IsGetEgg();
    static void SetGetEgg();
    static void SaveLastInAcChapterID(int chapterID);
    // defaultID when above 0, else the stored chapter.
    static int GetLastInAcChapterID(int defaultID);
    // Test opening, only for chapter 21001: passed level curLevelID, checkpoint curLevelID rounded
    // down to a multiple of 5 (both raise-only).
    static void OpenACLevel(int acChapter, int curLevelID);
};
