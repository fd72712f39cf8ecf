/*
 * Binds the customer table's columns to typed row members, then passes the row to AddValue under
 * the same keys.
 */
#include "data/UDataNPC.h"

UDATA_REGISTER(UDataNPC);

void UDataNPC::DeclareColumns(UDataColumns<UDataNPC>& c) {
    c.Column("prefab", &UDataNPC::prefab)
        .Column("waitTime", &UDataNPC::waitTime)
        .Column("angerTime", &UDataNPC::angerTime)
        .Column("ignoreAnger", &UDataNPC::ignoreAnger)
        .Column("waitAudio", &UDataNPC::waitAudio)
        .Column("enterAudio", &UDataNPC::enterAudio)
        .Column("eatAudio", &UDataNPC::eatAudio);
}

// id and name have no column declared above: both are inherited members, so they are only passed
// on here.
void UDataNPC::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("prefab", prefab);
    AddValue("waitTime", waitTime);
    AddValue("angerTime", angerTime);
    AddValue("ignoreAnger", ignoreAnger);
    AddValue("waitAudio", waitAudio);
    AddValue("enterAudio", enterAudio);
    AddValue("eatAudio", eatAudio);
}
