#pragma once
// ActivityWindowSup: what the activity's pre-level, result and leave windows share: the stage
// progress row read from their layout, the stage numbers of a level, and the retry of a level.
//
// Layout contract: a row object holds "Pro0".."Pro4", each an Image (the slot's icon) with a
// child "Text" (its level number).
#include <string>
#include <vector>

#include "data/UDataLevel.h"
#include "engine/core/Transform.h"
#include "kit/UIClassManager.h"

class UVisualPanel;

class ActivityWindowSup {
public:
    static constexpr int kBirthChapter = 21001;
    static constexpr int kStageSize = 5;
    static constexpr int kRetryDiamonds = 20;
    static constexpr int kDiamondItem = 1;

    // The five slots of the row; a missing slot is logged and left empty.
    static std::vector<UIClassManager::ActivityProgressUI> BindProgressRow(engine::Transform* row, const char* owner);
    // The level's activity number (row level − 300); 0, logged, without a row.
    static int LevelNumber(const UDataLevel* row);
    // First number of the stage of five holding number (6 for 7 and for 10).
    static int StageStart(int number);
    // The retry of the level on the result window or the leave warning (from names it in the
    // page log): a level that is not the first of its stage costs 20 diamonds; short of them the
    // out-of-diamonds offer opens and nothing else happens (false). Otherwise the window and the
    // level panel go and the level loads again (true).
    static bool TryAgain(int curBackIndex, UVisualPanel* window, const std::string& from);
};
