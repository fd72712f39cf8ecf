#pragma once
// UDataAutoBuff (ids 24001..24999): one idle boost bought with idle income.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataAutoBuff : public UDataBase {
public:
    static constexpr int MIN_ID = 24001;
    static constexpr int MAX_ID = 24999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* BuffBuild_建筑 = "BuffBuild";
    static constexpr const char* BuffType_类型 = "BuffType";
    static constexpr const char* BuffNum_数值 = "BuffNum";

    std::string name;   // no reader
    int BuffBuild = 0;  // building position + 1; 0: all buildings
    int BuffType = 0;   // 1: income multiple; other: upgrade cost factor
    float BuffNum = 0;  // value of the boost

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataAutoBuff>& c);
};
