#pragma once
// UDataShop (ids 5000..5999): one shop entry (prices come from the pay configuration by id).
#include <string>
#include <vector>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataShop : public UDataBase {
public:
    static constexpr int MIN_ID = 5000;
    static constexpr int MAX_ID = 5999;

    // Column keys.
    static constexpr const char* name_名称 = "name";
    static constexpr const char* tag_页签 = "tag";
    static constexpr const char* costType_消耗类型 = "costType";
    static constexpr const char* price_价格 = "price";
    static constexpr const char* goodsId_商品 = "goodsId";
    static constexpr const char* goodsNum_商品数量 = "goodsNum";
    static constexpr const char* englishMoney_美元价格 = "englishMoney";
    static constexpr const char* specialTag_角标 = "specialTag";

    std::string name;          // localisation key of the title
    int tag = 0;               // shop tab
    int costType = 0;          // no reader
    int price = 0;             // no reader
    std::vector<int> goodsId;  // ',' item ids; the first decides icon, count and special cases
    int goodsNum = 0;          // no reader
    float englishMoney = 0;    // price shown with "$" in English
    int specialTag = 0;        // 0: no badge; n: its n-th badge

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataShop>& c);

    const std::string& rawGoodsId() const { return _s_goodsId; }

private:
    // Raw text of the column "goodsId"; kAbsentCell until the table sets it, so a row without
    // the column fails its table (InitValues throws) instead of reading as {0}.
    std::string _s_goodsId = kAbsentCell;
    static constexpr const char* kAbsentCell = "\x1f(absent)";
};
