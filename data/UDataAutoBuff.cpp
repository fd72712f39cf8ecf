/*
 * Binds the four columns of an idle boost row and publishes them by key together with id, which is
 * not bound here.
 */
#include "data/UDataAutoBuff.h"

UDATA_REGISTER(UDataAutoBuff);

void UDataAutoBuff::DeclareColumns(UDataColumns<UDataAutoBuff>& c) {
    c.Column("name", &UDataAutoBuff::name)
        .Column("BuffBuild", &UDataAutoBuff::BuffBuild)
        .Column("BuffType", &UDataAutoBuff::BuffType)
        .Column("BuffNum", &UDataAutoBuff::BuffNum);
}

void UDataAutoBuff::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("BuffBuild", BuffBuild);
    AddValue("BuffType", BuffType);
    AddValue("BuffNum", BuffNum);
}
