#include "framework/UDataSoundProp.h"

UDATA_REGISTER(UDataSoundProp);

void UDataSoundProp::DeclareColumns(UDataColumns<UDataSoundProp>& c) {
    c.Column("group", &UDataSoundProp::group)
        .Column("scene", &UDataSoundProp::scene)
        .Column("sndName", &UDataSoundProp::sndName)
        .Column("loop", &UDataSoundProp::loop)
        .Column("preload", &UDataSoundProp::preload)
        .Column("priority", &UDataSoundProp::priority)
        .Column("volume", &UDataSoundProp::volume)
        .Column("minDistance", &UDataSoundProp::minDistance)
        .Column("maxDistance", &UDataSoundProp::maxDistance);
}

void UDataSoundProp::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("group", group);
    AddValue("scene", scene);
    AddValue("sndName", sndName);
    AddValue("loop", loop);
    AddValue("preload", preload);
    AddValue("priority", priority);
    AddValue("volume", volume);
    AddValue("minDistance", minDistance);
    AddValue("maxDistance", maxDistance);
}
