#pragma once
// UDataSoundGroup: a row of the sound group table: one mixer group, its channel count and the
// resource folder prefix of its clips (joined to a prop's file name without a separator).
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataSoundGroup : public UDataBase {
public:
    int count = 0;
    std::string path;
    std::string info;  // description only

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataSoundGroup>& c);
};
