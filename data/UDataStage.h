#pragma once
// UDataStage (ids 16001..16999): one rescue item offered when a level is about to be lost.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataStage : public UDataBase {
public:
    static constexpr int MIN_ID = 16001;
    static constexpr int MAX_ID = 16999;

    // Column keys.
    static constexpr const char* itemDes_描述 = "itemDes";
    static constexpr const char* itemType_类型 = "itemType";
    static constexpr const char* itemEffect_效果 = "itemEffect";
    static constexpr const char* itemId_道具ID = "itemId";
    static constexpr const char* Icon_图标 = "Icon";
    static constexpr const char* watchVideo_视频次数 = "watchVideo";

    std::string itemDes;  // no reader
    int itemType = 0;     // eItemType
    int itemEffect = 0;   // seconds (type 1) or customers (type 2) added; type 3 clears the lose counter
    int itemId = 0;       // item consumed
    std::string Icon;     // sprite of the buy dialog
    int watchVideo = 0;   // rewarded videos that give it for free; 0: no video option

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataStage>& c);
};
