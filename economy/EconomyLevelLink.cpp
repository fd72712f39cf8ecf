// Fills level play's links into the economy (level/LevelLinks.h). Runs from a static initialiser,
// so every program linking the economy is wired.
#include "economy/TaskDataManager.h"
#include "level/LevelLinks.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    LevelLinks::Get().addDailyTaskData = [](int type, int count) {
        TaskDataManager::Instance().AddDailyTaskData(static_cast<TaskType>(type), count);
    };
    return true;
}();
}  // namespace
