/*
 * Describes a row with one integer and one text column; a key constant, its Column binding and its
 * AddValue key spell the same name, so change them together.
 */
#pragma once
// UDataEnum (ids 12000..12999): loaded, never read.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataEnum : public UDataBase {
public:
    static constexpr int MIN_ID = 12000;
    static constexpr int MAX_ID = 12999;

    // Column keys.
    static constexpr const char* enumID_枚举ID = "enumID";
    static constexpr const char* stuffModelType_工位类型 = "stuffModelType";

    int enumID = 0;
    std::string stuffModelType;

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataEnum>& c);
};
