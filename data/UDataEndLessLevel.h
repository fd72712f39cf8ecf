#pragma once
// UDataEndLessLevel (ids 15001..15999): the extra rules of one endless level.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataEndLessLevel : public UDataBase {
public:
    static constexpr int MIN_ID = 15001;
    static constexpr int MAX_ID = 15999;

    // Column keys.
    static constexpr const char* level_关卡编号 = "level";
    static constexpr const char* openCondition_开启条件 = "openCondition";
    static constexpr const char* chanllengeCnt_挑战次数 = "chanllengeCnt";
    static constexpr const char* minTime_最短耐心 = "minTime";
    static constexpr const char* reduceTime_每次减少耐心 = "reduceTime";
    static constexpr const char* startReduce_开始减少顾客数 = "startReduce";
    static constexpr const char* invertCnt_减少间隔顾客数 = "invertCnt";
    static constexpr const char* startProp_初始概率 = "startProp";
    static constexpr const char* finialProp_最终概率 = "finialProp";
    static constexpr const char* propVal_概率变化 = "propVal";
    static constexpr const char* invertProp_概率间隔顾客数 = "invertProp";
    static constexpr const char* Icon_图标 = "Icon";

    int level = 0;           // UDataLevel::level of the endless level
    int openCondition = 0;   // chapter progress (highest passed level number) that opens it
    int chanllengeCnt = 0;   // tries a day before a challenge ticket is needed
    float minTime = 0;       // lowest customer patience, seconds
    float reduceTime = 0;    // patience taken away per step, seconds
    int startReduce = 0;     // customers after which patience starts to shrink
    int invertCnt = 0;       // customers per patience step (0 and -1 see the level rules)
    std::string startProp;   // ';' entries n_percent: starting chance of each order size
    std::string finialProp;  // ';' entries n_percent: the chances startProp moves towards
    float propVal = 0;       // change of each chance per step
    int invertProp = 0;      // customers per chance step
    std::string Icon;        // no reader

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataEndLessLevel>& c);
};
