/*
 * Binds the seven own columns of an item to its fields and passes them on, together with the
 * inherited id and name, under the same keys. No cell is parsed here; values go through as the
 * table set them.
 */
#include "data/UDataItem.h"

UDATA_REGISTER(UDataItem);

void UDataItem::DeclareColumns(UDataColumns<UDataItem>& c) {
    c.Column("describe", &UDataItem::describe)
        .Column("icon", &UDataItem::icon)
        .Column("canBeUsed", &UDataItem::canBeUsed)
        .Column("sellPrice", &UDataItem::sellPrice)
        .Column("pileAmount", &UDataItem::pileAmount)
        .Column("value", &UDataItem::value)
        .Column("shopId", &UDataItem::shopId);
}

void UDataItem::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("describe", describe);
    AddValue("icon", icon);
    AddValue("canBeUsed", canBeUsed);
    AddValue("sellPrice", sellPrice);
    AddValue("pileAmount", pileAmount);
    AddValue("value", value);
    AddValue("shopId", shopId);
}
