#pragma once
// GameCommonLogicMgr: shared game rules read by several rooms: the chapter star sums, the
// screen shape and the item-use code sent with level logs. Stateless.
#include <utility>
#include <vector>

#include "data/EnumManager.h"

class GameCommonLogicMgr {
public:
    // Scene21 when |width / height - 2| <= 0.01, else Scene43 when |width / height - 4/3| <= 0.01,
    // else Normal; the device's screen in pixels, compared as floats. A zero height is Normal.
    static EnumManager::SceneRate GetSceneRate();

    // Stars earned over the chapter's non-special levels (0 for a chapter without levels).
    static int CalculateChapterStarNum(int chapterId);
    // 3 × the number of the chapter's non-special levels.
    static int CalculateChapterAllStarNum(int chapterId);
    // Item-use code: for each (item, count) in insertion order, the item's decimal text then the
    // count's, a single-character count with one "0" before it; the whole text read as a 32-bit
    // int, 0 when empty or when it does not fit (107×2 → 10702; 107×2, 108×12 → 0).
    static int CalculateGameItemUseCnt(const std::vector<std::pair<int, int>>& itemUseDic);
};
