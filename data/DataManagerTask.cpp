/*
 * Loads the task rows and finds one by its taskType, not by its id; a miss returns null without a
 * log line.
 */
#include "data/DataManagerTask.h"

#include "engine/core/ResetRegistry.h"
#include "framework/UDataManager.h"

namespace {
ENGINE_ON_RESET(DataManagerTask) { DataManagerTask::taskList.clear(); }
}  // namespace

void DataManagerTask::Init() { taskList = UDataManager::Find<UDataTask>("", ""); }

UDataTask* DataManagerTask::FindTaskDataByType(int taskId) {
    for (UDataTask* row : taskList)
        if (row->taskType == taskId) return row;
    return nullptr;
}
