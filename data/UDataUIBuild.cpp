/*
 * Binds the building table's columns to row fields; name is redeclared by this class, so it is
 * bound here too.
 */
#include "data/UDataUIBuild.h"

UDATA_REGISTER(UDataUIBuild);

void UDataUIBuild::DeclareColumns(UDataColumns<UDataUIBuild>& c) {
    c.Column("name", &UDataUIBuild::name)
        .Column("buffNum", &UDataUIBuild::buffNum)
        .Column("levelCost", &UDataUIBuild::levelCost);
}

void UDataUIBuild::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("buffNum", buffNum);
    AddValue("levelCost", levelCost);
}
