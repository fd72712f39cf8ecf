#pragma once
// LevelLinks: what level play calls in the rooms above it, which it may not include:
//
//   addDailyTaskData   TaskDataManager::Instance().AddDailyTaskData(type, count)   (economy)
//   menuShow           MenuUI::Show(), the chapter map                            (screens)
//
// Each room fills its links from a static initialiser (economy/EconomyLevelLink.cpp, and the
// screens' own), so every program that links the room is wired before main. The links are wiring,
// not state: resets keep them. An empty link is reported once per run and then does nothing.
#include <functional>

class LevelLinks {
public:
    struct Links {
        std::function<void(int taskType, int count)> addDailyTaskData;
        std::function<void()> menuShow;
    };
    static Links& Get();

    static void AddDailyTaskData(int taskType, int count);
    static void MenuShow();
};
