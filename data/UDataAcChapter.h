#pragma once
// UDataAcChapter (ids 21001..21999): one activity chapter (21001: the birthday party).
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataAcChapter : public UDataBase {
public:
    static constexpr int MIN_ID = 21001;
    static constexpr int MAX_ID = 21999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* currencyType_货币类型 = "currencyType";
    static constexpr const char* acChapterLocal_本地化 = "acChapterLocal";
    static constexpr const char* acSaveReward_阶段奖励 = "acSaveReward";

    std::string name;            // no reader
    int currencyType = 0;        // item id of the activity's currency
    std::string acChapterLocal;  // no reader
    std::string acSaveReward;    // '|' per stage, ',' per item, '_' id and count

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataAcChapter>& c);

    // The stage boxes' rewards, one group per stage in stage order; an empty cell gives none.
    std::vector<std::vector<ACBirthRewadData>> ParseSaveReward() const;
};
