/*
 * Registers the sound group row class at start-up, maps its three own columns to members and
 * publishes five values per row.
 */
#include "framework/UDataSoundGroup.h"

UDATA_REGISTER(UDataSoundGroup);

void UDataSoundGroup::DeclareColumns(UDataColumns<UDataSoundGroup>& c) {
    c.Column("count", &UDataSoundGroup::count).Column("path", &UDataSoundGroup::path).Column("info", &UDataSoundGroup::info);
}

void UDataSoundGroup::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("count", count);
    AddValue("path", path);
    AddValue("info", info);
}
