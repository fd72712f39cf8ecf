/*
 * Keeps the list of seen stories as one saved string, which RecorvedStoryId extends and
 * CheckStoryIdIsComplete searches. CheckGameStory leaves that record alone and never calls
 * OnStoryEnd.
 */
#include "screens/StoryDataManager.h"

#include "data/UDataFormat.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"

bool StoryDataManager::CheckGameStory(int condition, std::function<void()> OnStoryEnd, std::function<void()> GuideFunc) {
    (void)condition;
    (void)OnStoryEnd;
    if (GuideFunc) GuideFunc();
    return false;
}

bool StoryDataManager::CheckStoryIdIsComplete(int storyId) const {
    if (storyId <= 0) return false;
    const std::string record = UPlayerUtils::GetString(kStoryKey, "");
    if (record.empty()) return false;
    // Whole ids are compared, not text: in "1;12;3" story 2 is not found, although the character 2
    // occurs.
    for (std::string_view part : UDataFormat::Split(record, ';')) {
        int id = 0;
        if (UDataFormat::TryInt(part, id) && id == storyId) return true;
    }
    return false;
}

void StoryDataManager::RecorvedStoryId(int storyId) {
    if (storyId <= 0) {
        TavroLog::Error("需要记录的剧情id错误：", storyId);
        return;
    }
    std::string record = UPlayerUtils::GetString(kStoryKey, "");
    // The separator goes only between ids, so an empty record becomes "4" and then "4;9".
    if (!record.empty()) record += ';';
    record += std::to_string(storyId);
    UPlayerUtils::Save(kStoryKey, record);
}
