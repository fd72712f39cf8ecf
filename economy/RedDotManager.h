#pragma once
// RedDotManager: the menus' red dots, each answered from stored progress. Holds no state; the
// screens show or hide their dot objects with the answers.
//
// Dots computed elsewhere: the recommended upgrade card's dot is
// StuffDataManager::CheckIsShowRedDot(current chapter).
#include "framework/TavroInstanceEasy.h"

class RedDotManager : public TavroInstanceEasy<RedDotManager> {
public:
    // The current chapter's endless level is open (its row exists and the chapter's passed level
    // reaches the row's openCondition) and today's tries are below the row's chanllengeCnt.
    bool CheckEndLessLevelRedPoint() const;
    // The section is open (the current chapter's passed level reaches the level number of the
    // first level row of that upgrade section) and one of its unlocked stations (openLevel up to
    // the passed level) has a stored level below its levelMax. A section that no level row names
    // never opens: false, logged.
    bool CheckLevelUpRedDot(int stuffSection) const;
    // One of today's tasks is complete with its reward not taken; or at least two complete tasks
    // have their rewards taken and the day's box is not. A type without a task row is logged
    // ("任务数值查找不到：" + type) and skipped. An empty day lights nothing.
    bool CheckDailyTaskRedDot() const;
    // A chapter waits to be seen ("HaveNewChapterOpen" above 0), or an open chapter whose opening
    // award is not taken has reached the stars and the passed level its next chapter asks for.
    bool CheckChapterRedPoint() const;
    // Unlocked dishes wait to be revealed in the recipe book ("FoodNewBlockList" holds an id).
    bool CheckBookUIRedDot() const;
};
