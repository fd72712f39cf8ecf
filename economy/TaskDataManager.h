#pragma once
// TaskDataManager: the day's three daily tasks and their stored progress.
//
// Stored: "DailyTaskData" (the day's task types joined by '_', in drawing order),
// "DailyTaskCollectData" (type;progress entries joined by '|'), "DailyTaskTypeAward" (type;1 for a
// reward taken), "DailyTaskBoxAward" (1 once the day's box is taken).
#include <vector>

#include "framework/TavroInstanceEasy.h"

class UDataTask;

enum class TaskType : int {
    NONE = 0,
    Level_Gold = 1,
    Level_Favor = 2,
    Level_Order = 3,
    Skill_DoubleGold = 4,
    Skill_Time = 5,
    Skill_Pot = 6,
    Skill_Second = 7,
    Challenge = 8,
    LevelUpTimes = 9,
};

class TaskDataManager : public TavroInstanceEasy<TaskDataManager> {
public:
    // A new day: clears the records and draws three distinct task types from the task table. With
    // fewer than three distinct types in the table it logs "无法随机出全部数据" and stores none.
    void RandomTaskData();
    // Adds cnt to the type's progress when the type is one of today's; otherwise nothing.
    void AddDailyTaskData(TaskType taskType, int cnt);
    // The type's progress; 0 when none.
    int CheckDialyTaskIsCompent(TaskType taskType) const;
    // The task's progress reached its target (a target of 0 at once); false for no row.
    bool IsTaskComplete(const UDataTask* task) const;
    // Replaces one of today's types with a type that is none of today's; returns the new type, 0
    // (logged) for a type of 0 or less or when the table has no other type to offer.
    int ChangeDailyTask(int dailyType);
    // Whether the task table holds a type that could replace dailyType (one that is none of
    // today's); false for a type of 0 or less.
    bool CanChangeDailyTask(int dailyType) const;
    // Today's task types in order.
    static std::vector<int> TodayTypes();
};
