#pragma once
// StoryDataManager: the story between levels, which is switched off: the check only runs its
// follow-up, and no story is ever found. The record of seen stories is kept in its shape:
// "storyStepCount", the story ids joined by ';' in the order they were recorded (a story seen
// again is recorded again).
#include <functional>
#include <string>

#include "data/UDataStory.h"
#include "framework/TavroInstanceEasy.h"

class StoryDataManager : public TavroInstanceEasy<StoryDataManager> {
public:
    static constexpr const char* kStoryKey = "storyStepCount";

    // Runs GuideFunc when given; no story is shown (false).
    bool CheckGameStory(int condition, std::function<void()> OnStoryEnd, std::function<void()> GuideFunc);
    UDataStory* FindStoryByOpenCondition(int condition) const {
        (void)condition;
        return nullptr;
    }
    bool CheckStoryIdIsComplete(int storyId) const;
    void RecorvedStoryId(int storyId);
};
