/*
 * Fills a shop row in two steps: typed columns are bound to their members, while goodsId arrives
 * as raw text that InitValues checks and splits into ids.
 */
#include "data/UDataShop.h"

#include <stdexcept>

UDATA_REGISTER(UDataShop);

void UDataShop::DeclareColumns(UDataColumns<UDataShop>& c) {
    c.Column("name", &UDataShop::name)
        .Column("tag", &UDataShop::tag)
        .Column("costType", &UDataShop::costType)
        .Column("price", &UDataShop::price)
        .Column("goodsNum", &UDataShop::goodsNum)
        .Column("englishMoney", &UDataShop::englishMoney)
        .Column("specialTag", &UDataShop::specialTag);
    c.RawText("goodsId", &UDataShop::_s_goodsId);
}

void UDataShop::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("tag", tag);
    AddValue("costType", costType);
    AddValue("price", price);
    // Must stay ahead of the parse, which would take the marker for an id list; std::string
    // compares the text, not the pointer.
    if (_s_goodsId == kAbsentCell)
        throw std::runtime_error("the column \"goodsId\" is missing (row " + std::to_string(id) + ")");
    AddValue("_s_goodsId", _s_goodsId);
    goodsId = ParseToIntArray(_s_goodsId);
    AddValue("goodsNum", goodsNum);
    AddValue("englishMoney", englishMoney);
    AddValue("specialTag", specialTag);
}
