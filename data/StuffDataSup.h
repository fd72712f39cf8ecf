#pragma once
// StuffDataSup: the upgrade level and the slot count of every station and ingredient. Normal
// stuff keeps them in the store ("DataManagerL" + id through DataManager's counters, read here
// with default 0; "StuffNum" + id); activity stuff (stuffLevelType ≠ 0) takes its level from the
// activity table for the current level (ChapterDataManager::curLevelD) and is never upgraded.
// The per-level progress is LevelDataSup.
#include "data/UDataStuff.h"

class StuffDataSup {
public:
    // Current level: normal → stored level, 0 when absent; activity → the activity level.
    static int GetStuffLv(const UDataStuff* data);
    // Level used when a station is set up or listed: activity → the activity level; a stored
    // level above 0 as it is; 0 (locked, nothing stored) while the current chapter's passed level
    // is below the stuff's openLevel; otherwise the stuff is unlocked here (SetStuffLv) and the
    // result is 1.
    static int GetStuffInitLv(const UDataStuff* data);
    // Raises a normal stuff's level by one while below levelMax (DataManager::setLevel, listeners
    // notified), then adds its slots (FlushStuffNum). Nothing for activity stuff.
    static void SetStuffLv(const UDataStuff* data);
    // Slots: normal → stored "StuffNum" + id (0 when absent); activity → the activity level, at
    // most countMax.
    static int GetStuffNum(const UDataStuff* data);
    static void SetStuffNum(const UDataStuff* data, int num);
    // While the slots are below countMax, adds max(addNum, 1) once (so a stuff may end above
    // countMax when addNum is larger than the gap).
    static void FlushStuffNum(const UDataStuff* data);

    static constexpr const char* kStuffNum = "StuffNum";
};
