#pragma once
// DataManagerLevel: the levels and endless levels (each sorted by row id, so a look-up that takes
// the first match takes the lowest id), the activity level numbering, and the stored endless tries
// and best scores.
//
// Stored records (PrefPairList):
//   "endLessChanllgeCnt"  level_tries, one entry per try, never merged; emptied by the daily reset
//   "endLessScore"        level_score, the best score per level number
#include <array>
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "data/UDataEndLessLevel.h"
#include "data/UDataLevel.h"
#include "framework/TavroInstanceEasy.h"

class DataManagerLevel : public TavroInstanceEasy<DataManagerLevel> {
public:
    std::vector<UDataLevel*> data;
    std::vector<UDataEndLessLevel*> endLessList;

    // Loads both lists and sorts each by id.
    void Init();

    // First level whose level number is levelId; null if none.
    UDataLevel* GetLevelDataByLevelId(int levelId) const;
    // New lists of the levels of a chapter / map section / upgrade section, in `data` order.
    std::vector<UDataLevel*> FindAllChapterLevel(int chapterId) const;
    std::vector<UDataLevel*> FindAllLevelDtaBySection(int section) const;
    std::vector<UDataLevel*> FindAllLevelDtaByUpgradeSection(int section) const;
    const std::vector<UDataLevel*>& GetAllLevelData() const { return data; }
    // First endless row of level number levelId; null if none.
    UDataEndLessLevel* GetEndLessData(int levelId) const;

    // The 1-based number of a birthday level (LevelID − 300), 1 for any other activity.
    static int GetCurACLevel(EnumManager::ActivityChapterID acChapterType, int LevelID);
    // {m − 4, m}, m = cueLevelNum rounded up to a multiple of 5 (a multiple stays): the stage of
    // five activity levels holding the level (7 and 10 give {6, 10}).
    static std::array<int, 2> GetCurACLevelStage(int cueLevelNum);

    // Appends the entry id_times to "endLessChanllgeCnt".
    static void AddEndLessChallengeTime(int id, int times);
    // Sum of the tries of levelID; 0 when none.
    static int GetEndlessChallengeTime(int levelID);
    // Stores the empty text under "endLessChanllgeCnt".
    static void ClearChanllgeTime();
    // The raw "endLessScore" text ("" when absent).
    static std::string GetEndLessScore();
    // The score of the first entry of levelId; 0 when none.
    static int GetEndLessScore(int levelId);
    // Records a new best: nothing when the stored best is already ≥ score; else every entry of
    // levelId takes score, or levelId_score is appended when it has none.
    static void SetEndLessScore(int levelId, int score);
};
