/*
 * Binds the two own columns of the row to its fields, and passes those fields with the inherited
 * id and name to AddValue.
 */
#include "data/UDataEnum.h"

UDATA_REGISTER(UDataEnum);

void UDataEnum::DeclareColumns(UDataColumns<UDataEnum>& c) {
    c.Column("enumID", &UDataEnum::enumID)
        .Column("stuffModelType", &UDataEnum::stuffModelType);
}

void UDataEnum::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("enumID", enumID);
    AddValue("stuffModelType", stuffModelType);
}
