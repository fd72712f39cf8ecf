#include "level/LevelLinks.h"

#include "framework/RoomLink.h"

LevelLinks::Links& LevelLinks::Get() {
    static Links links;
    return links;
}

void LevelLinks::AddDailyTaskData(int taskType, int count) {
    if (RoomLink::Present(static_cast<bool>(Get().addDailyTaskData), "TaskDataManager::AddDailyTaskData"))
        Get().addDailyTaskData(taskType, count);
}

void LevelLinks::MenuShow() {
    if (RoomLink::Present(static_cast<bool>(Get().menuShow), "MenuUI::Show")) Get().menuShow();
}
