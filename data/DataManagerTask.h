#pragma once
// DataManagerTask: the daily tasks.
#include <vector>

#include "data/UDataTask.h"

class DataManagerTask {
public:
    static inline std::vector<UDataTask*> taskList;

    static void Init();
    // First task row whose taskType is the value; null if none.
    static UDataTask* FindTaskDataByType(int taskId);
    static const std::vector<UDataTask*>& FindAllTaskData() { return taskList; }
};
