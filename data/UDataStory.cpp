/*
 * Binds the story-page columns to row members and lists them through AddValue; following the pages
 * is left to the code that reads nextStoryId.
 */
#include "data/UDataStory.h"

UDATA_REGISTER(UDataStory);

// storyId, recordId and nextStoryId fill their own members and leave the inherited id alone.
// IconPos is bound as bool, not as a coordinate.
void UDataStory::DeclareColumns(UDataColumns<UDataStory>& c) {
    c.Column("storyId", &UDataStory::storyId)
        .Column("iconName", &UDataStory::iconName)
        .Column("describe", &UDataStory::describe)
        .Column("IconPos", &UDataStory::IconPos)
        .Column("record", &UDataStory::record)
        .Column("recordId", &UDataStory::recordId)
        .Column("waitTime", &UDataStory::waitTime)
        .Column("nextStoryId", &UDataStory::nextStoryId)
        .Column("openCondition", &UDataStory::openCondition)
        .Column("openNum", &UDataStory::openNum)
        .Column("guideId", &UDataStory::guideId)
        .Column("audio", &UDataStory::audio)
        .Column("alpha", &UDataStory::alpha);
}

// Values go out as they were bound: a nextStoryId of 0 is passed on as 0, not turned into a
// missing entry.
void UDataStory::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("storyId", storyId);
    AddValue("iconName", iconName);
    AddValue("describe", describe);
    AddValue("IconPos", IconPos);
    AddValue("record", record);
    AddValue("recordId", recordId);
    AddValue("waitTime", waitTime);
    AddValue("nextStoryId", nextStoryId);
    AddValue("openCondition", openCondition);
    AddValue("openNum", openNum);
    AddValue("guideId", guideId);
    AddValue("audio", audio);
    AddValue("alpha", alpha);
}
