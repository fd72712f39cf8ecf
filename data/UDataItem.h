#pragma once
// UDataItem (ids -100..999): one item; item counters use the same ids.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataItem : public UDataBase {
public:
    static constexpr int MIN_ID = -100;
    static constexpr int MAX_ID = 999;

    // Column keys.
    static constexpr const char* describe_描述 = "describe";
    static constexpr const char* icon_图标 = "icon";
    static constexpr const char* canBeUsed_可使用 = "canBeUsed";
    static constexpr const char* sellPrice_售价 = "sellPrice";
    static constexpr const char* pileAmount_堆叠数 = "pileAmount";
    static constexpr const char* value_价值 = "value";
    static constexpr const char* shopId_商店ID = "shopId";

    std::string describe;    // localisation key of the description
    std::string icon;        // sprite of the item icon
    bool canBeUsed = false;  // no reader
    float sellPrice = 0;     // no reader
    int pileAmount = 0;      // no reader
    int value = 0;           // no reader
    int shopId = 0;          // no reader

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataItem>& c);
};
