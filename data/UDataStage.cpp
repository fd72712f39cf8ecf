/*
 * Binds the rescue-item columns to row members and lists them through AddValue; itemType and
 * itemEffect travel separately, though the first sets the unit of the second.
 */
#include "data/UDataStage.h"

UDATA_REGISTER(UDataStage);

// The key Icon has a capital here, in InitValues and in the header.
void UDataStage::DeclareColumns(UDataColumns<UDataStage>& c) {
    c.Column("itemDes", &UDataStage::itemDes)
        .Column("itemType", &UDataStage::itemType)
        .Column("itemEffect", &UDataStage::itemEffect)
        .Column("itemId", &UDataStage::itemId)
        .Column("Icon", &UDataStage::Icon)
        .Column("watchVideo", &UDataStage::watchVideo);
}

void UDataStage::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("itemDes", itemDes);
    AddValue("itemType", itemType);
    AddValue("itemEffect", itemEffect);
    AddValue("itemId", itemId);
    AddValue("Icon", Icon);
    AddValue("watchVideo", watchVideo);
}
