/*
 * Links equipment rows to their table columns in two steps. DeclareColumns pairs each column name
 * with a member pointer, and InitValues passes the fields on under the same names. The two lists
 * are kept by hand, so a new field needs a line in both.
 */
#include "data/UDataEquip.h"

UDATA_REGISTER(UDataEquip);

void UDataEquip::DeclareColumns(UDataColumns<UDataEquip>& c) {
    c.Column("icon", &UDataEquip::icon)
        .Column("parts", &UDataEquip::parts)
        .Column("quality", &UDataEquip::quality)
        .Column("level", &UDataEquip::level)
        .Column("describe", &UDataEquip::describe)
        .Column("attack", &UDataEquip::attack)
        .Column("attackInc", &UDataEquip::attackInc)
        .Column("hp", &UDataEquip::hp)
        .Column("hpInc", &UDataEquip::hpInc)
        .Column("defence", &UDataEquip::defence)
        .Column("defenceInc", &UDataEquip::defenceInc)
        .Column("dodge", &UDataEquip::dodge)
        .Column("dodgeInc", &UDataEquip::dodgeInc)
        .Column("critChance", &UDataEquip::critChance)
        .Column("critChanceInc", &UDataEquip::critChanceInc);
}

// Passes on current field values, so it belongs after the cells are filled; earlier it would hand
// over the defaults. id and name are inherited and have no Column line above.
void UDataEquip::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("icon", icon);
    AddValue("parts", parts);
    AddValue("quality", quality);
    AddValue("level", level);
    AddValue("describe", describe);
    AddValue("attack", attack);
    AddValue("attackInc", attackInc);
    AddValue("hp", hp);
    AddValue("hpInc", hpInc);
    AddValue("defence", defence);
    AddValue("defenceInc", defenceInc);
    AddValue("dodge", dodge);
    AddValue("dodgeInc", dodgeInc);
    AddValue("critChance", critChance);
    AddValue("critChanceInc", critChanceInc);
}
