#pragma once
// UDataFood (ids 9000..9999): one dish.
#include <string>
#include <vector>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataFood : public UDataBase {
public:
    static constexpr int MIN_ID = 9000;
    static constexpr int MAX_ID = 9999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* foodDescribe_描述 = "foodDescribe";
    static constexpr const char* stuff_原料 = "stuff";
    static constexpr const char* stuff_gold_额外金币原料 = "stuff_gold";
    static constexpr const char* complex_复杂度 = "complex";
    static constexpr const char* foodIcon_图标 = "foodIcon";
    static constexpr const char* desplay_图鉴显示 = "desplay";
    static constexpr const char* foodScale_缩放 = "foodScale";
    static constexpr const char* isFirstGuide_首次引导 = "isFirstGuide";

    std::string name;           // localisation key of the dish name
    std::string foodDescribe;   // localisation key of the dish description
    std::vector<int> stuff;     // ',' station ids in making order (first: base station)
    std::string stuff_gold;     // ',' further stations whose goldNum adds to the dish's value
    int complex = 0;            // complexity; orders are ranked by its sum
    std::string foodIcon;       // sprite of the dish
    bool desplay = false;       // shown in the recipe book
    float foodScale = 0;        // scale of the dish sprite in the order bubble
    bool isFirstGuide = false;  // the in-level hint guides the first order of this dish

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataFood>& c);

    // The stations of stuff_gold (empty: none; bad pieces logged and left out).
    std::vector<int> StuffGoldIds() const;
    // The recipe's raw text, as the table wrote it.
    const std::string& rawStuff() const { return _s_stuff; }

private:
    // Raw text of the column "stuff"; kAbsentCell until the table sets it, so a row without
    // the column fails its table (InitValues throws) instead of reading as {0}.
    std::string _s_stuff = kAbsentCell;
    static constexpr const char* kAbsentCell = "\x1f(absent)";
};
