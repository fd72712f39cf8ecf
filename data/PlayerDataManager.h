#pragma once
// PlayerDataManager: player state shared by many screens. So far: the current chapter number,
// which the item-2 alias of the counters reads (DataManager).
class PlayerDataManager {
public:
    // Current chapter number, 1 at start; written only through ChapterDataManager::SetChapter,
    // which keeps ChapterDataManager's own current chapter equal to it. Activity chapters use
    // their ids (from 21001).
    static inline int curChapter = 1;
};
