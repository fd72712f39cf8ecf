/*
 * Ties the gift table's columns to row members and hands the same set, plus the inherited id, to
 * AddValue.
 */
#include "data/UDataPushGift.h"

UDATA_REGISTER(UDataPushGift);

// name is redeclared in this class, so &UDataPushGift::name fills that member, not the inherited
// one.
void UDataPushGift::DeclareColumns(UDataColumns<UDataPushGift>& c) {
    c.Column("PushGiftBuyCount", &UDataPushGift::PushGiftBuyCount)
        .Column("PushGiftAPrice", &UDataPushGift::PushGiftAPrice)
        .Column("PushLocalKey", &UDataPushGift::PushLocalKey)
        .Column("name", &UDataPushGift::name)
        .Column("isVideoGift", &UDataPushGift::isVideoGift);
}

void UDataPushGift::InitValues() {
    AddValue("id", id);
    AddValue("PushGiftBuyCount", PushGiftBuyCount);
    AddValue("PushGiftAPrice", PushGiftAPrice);
    AddValue("PushLocalKey", PushLocalKey);
    AddValue("name", name);
    AddValue("isVideoGift", isVideoGift);
}
