#pragma once
// LevelDataSup: per-level progress: stars, win counts and best scores, the level's dish and
// customer lists, the dishes still waiting for their first-time hint, and the win target of the
// next star. Static and stateless; the state is in the store:
//
//   "PassLevelStar" + level row id   best stars (0-3), keyed by the row id (11000-11999)
//   "PassLevelCnt" + level number    times won, keyed by the level number
//   "LevelMaxScore" + level row id   best score
//   "SpecialLevelList" + chapter     PrefKeyValueMap level number → target entry index chosen by
//                                    the chapter map for three-star levels (read here)
//
// Targets: the level's "levelTarget" text comes through ServerDataManager (the server's override,
// or the table when there is none or no ServerDataManager). An index past the entries of a
// server-given list, a malformed server entry, or a stored index past the end takes the table
// row's entry at that index (its last entry when the index is past the table's too, logged).
// A null level reads as nothing stored and changes nothing.
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "data/UDataLevel.h"

class LevelDataSup {
public:
    static int GetPassLevelStar(const UDataLevel* level);
    // With isSave: stores star only when it beats the stored stars; without: always.
    static void SetPassLevelStar(const UDataLevel* level, int star, bool isSave);
    static int GetPassLevelCnt(const UDataLevel* level);
    // Stores times only when it is above 0.
    static void SetPassLevelCnt(const UDataLevel* level, int times);
    static int GetLevelMaxScore(const UDataLevel* level);
    // Stores only a higher score.
    static void SetLevelMaxScore(const UDataLevel* level, int score);

    // New lists of the dish / customer ids (bad pieces logged and left out).
    static std::vector<int> GetLevelFoodLib(const UDataLevel* levelData);
    static std::vector<int> GetLevelNPCLib(const UDataLevel* levelData);
    // Dishes of foodLib with isFirstGuide whose hint has not run yet, in foodLib order (a dish id
    // without a row is logged and skipped).
    static std::vector<int> GetGuideFoodList(const UDataLevel* levelData);
    static bool IsExistFoodGuide(const UDataLevel* levelData);

    // The target entry type_count for the next star: entry [stars] while stars < entries, else
    // entry [the map's stored index for the level].
    static std::string FindLevelTarget(const UDataLevel* leveldata);
    // The type of that entry (below 3 stars the type of FindLevelTarget, else of entry [stored
    // index]); None for a null level.
    static EnumManager::LevelWinCondition FindLevelWinTarget(const UDataLevel* leveldata);

    // The map's stored target index of a level ("SpecialLevelList" + chapter; 0 when none).
    static int SpecialLevelIndex(const UDataLevel* level);
};
