#pragma once
// UDataUIBuild (ids 25001..25999): one extra idle building with levels.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataUIBuild : public UDataBase {
public:
    static constexpr int MIN_ID = 25001;
    static constexpr int MAX_ID = 25999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* buffNum_加成 = "buffNum";
    static constexpr const char* levelCost_升级花费 = "levelCost";

    std::string name;       // localisation key of the name
    std::string buffNum;    // '_' per level, int income bonus
    std::string levelCost;  // '_' per level, mantissa;exponent

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataUIBuild>& c);
};
