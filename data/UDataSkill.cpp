/*
 * Binds the booster table's columns to typed members and lists the row through AddValue, without
 * computing or checking a value in between.
 */
#include "data/UDataSkill.h"

UDATA_REGISTER(UDataSkill);

// Each member pointer carries its type, so effectVal and icon are bound as float, the other
// numbers as int, and levelExp as plain text. Changing a member's type in the header changes the
// binding here without an edit.
void UDataSkill::DeclareColumns(UDataColumns<UDataSkill>& c) {
    c.Column("maxLevel", &UDataSkill::maxLevel)
        .Column("namePic", &UDataSkill::namePic)
        .Column("describe", &UDataSkill::describe)
        .Column("effectVal", &UDataSkill::effectVal)
        .Column("levelOpen", &UDataSkill::levelOpen)
        .Column("levelExp", &UDataSkill::levelExp)
        .Column("initTime", &UDataSkill::initTime)
        .Column("hurtRate", &UDataSkill::hurtRate)
        .Column("addHp", &UDataSkill::addHp)
        .Column("buffId", &UDataSkill::buffId)
        .Column("buffTarget", &UDataSkill::buffTarget)
        .Column("bufferRound", &UDataSkill::bufferRound)
        .Column("buffRatio", &UDataSkill::buffRatio)
        .Column("icon", &UDataSkill::icon)
        .Column("itemId", &UDataSkill::itemId)
        .Column("skillType", &UDataSkill::skillType);
}

// id and name come from the base class; the other keys repeat the list above, so a renamed column
// changes in both.
void UDataSkill::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("maxLevel", maxLevel);
    AddValue("namePic", namePic);
    AddValue("describe", describe);
    AddValue("effectVal", effectVal);
    AddValue("levelOpen", levelOpen);
    AddValue("levelExp", levelExp);
    AddValue("initTime", initTime);
    AddValue("hurtRate", hurtRate);
    AddValue("addHp", addHp);
    AddValue("buffId", buffId);
    AddValue("buffTarget", buffTarget);
    AddValue("bufferRound", bufferRound);
    AddValue("buffRatio", buffRatio);
    AddValue("icon", icon);
    AddValue("itemId", itemId);
    AddValue("skillType", skillType);
}
