#pragma once
// UDataStory (ids 17001..17999): one story page.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataStory : public UDataBase {
public:
    static constexpr int MIN_ID = 17001;
    static constexpr int MAX_ID = 17999;

    // Column keys.
    static constexpr const char* storyId_剧情ID = "storyId";
    static constexpr const char* iconName_角色图 = "iconName";
    static constexpr const char* describe_描述 = "describe";
    static constexpr const char* IconPos_图片位置 = "IconPos";
    static constexpr const char* record_记录 = "record";
    static constexpr const char* recordId_记录ID = "recordId";
    static constexpr const char* waitTime_等待时间 = "waitTime";
    static constexpr const char* nextStoryId_下一页 = "nextStoryId";
    static constexpr const char* openCondition_开启条件 = "openCondition";
    static constexpr const char* openNum_开启数值 = "openNum";
    static constexpr const char* guideId_引导ID = "guideId";
    static constexpr const char* audio_音效 = "audio";
    static constexpr const char* alpha_透明度 = "alpha";

    int storyId = 0;        // no reader
    std::string iconName;   // no reader
    std::string describe;   // no reader
    bool IconPos = false;   // no reader
    bool record = false;    // records recordId as seen and ends the story callback
    int recordId = 0;       // story id stored as seen
    float waitTime = 0;     // no reader
    int nextStoryId = 0;    // following page; 0: the story ends
    int openCondition = 0;  // no reader
    int openNum = 0;        // no reader
    int guideId = 0;        // tutorial step started at the end when the progress is below it
    std::string audio;      // no reader
    float alpha = 0;        // no reader

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataStory>& c);
};
