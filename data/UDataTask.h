#pragma once
// UDataTask (ids 19001..19999): one daily task.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataTask : public UDataBase {
public:
    static constexpr int MIN_ID = 19001;
    static constexpr int MAX_ID = 19999;

    // Column keys.
    static constexpr const char* describe_描述 = "describe";
    static constexpr const char* taskIcon_图标 = "taskIcon";
    static constexpr const char* taskType_任务类型 = "taskType";
    static constexpr const char* taskNum_任务数量 = "taskNum";
    static constexpr const char* costDiamond_更换钻石 = "costDiamond";
    static constexpr const char* awardNum_奖励数量 = "awardNum";

    std::string describe;  // localisation key of the text; {0} is taskNum
    std::string taskIcon;  // sprite of the task icon
    int taskType = 0;      // task kind; progress is counted per kind
    int taskNum = 0;       // count needed
    int costDiamond = 0;   // diamonds to swap the task
    int awardNum = 0;      // current chapter currency given on completion

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataTask>& c);
};
