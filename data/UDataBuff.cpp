/*
 * Binds the buff columns to their fields and publishes the values by key. A new column needs a
 * field, a key constant, a Column call here and an AddValue line below.
 */
#include "data/UDataBuff.h"

UDATA_REGISTER(UDataBuff);

void UDataBuff::DeclareColumns(UDataColumns<UDataBuff>& c) {
    c.Column("memo", &UDataBuff::memo)
        .Column("ani", &UDataBuff::ani)
        .Column("status", &UDataBuff::status)
        .Column("triggerRate", &UDataBuff::triggerRate)
        .Column("attackAdd", &UDataBuff::attackAdd)
        .Column("defenceAdd", &UDataBuff::defenceAdd)
        .Column("speedAdd", &UDataBuff::speedAdd)
        .Column("dodgeAdd", &UDataBuff::dodgeAdd)
        .Column("critRate", &UDataBuff::critRate)
        .Column("isRemove", &UDataBuff::isRemove)
        .Column("cdTime", &UDataBuff::cdTime);
}

// Both id and name are published though neither is bound above; name is not declared in UDataBuff
// itself, so it is an inherited member.
void UDataBuff::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("memo", memo);
    AddValue("ani", ani);
    AddValue("status", status);
    AddValue("triggerRate", triggerRate);
    AddValue("attackAdd", attackAdd);
    AddValue("defenceAdd", defenceAdd);
    AddValue("speedAdd", speedAdd);
    AddValue("dodgeAdd", dodgeAdd);
    AddValue("critRate", critRate);
    AddValue("isRemove", isRemove);
    AddValue("cdTime", cdTime);
}
