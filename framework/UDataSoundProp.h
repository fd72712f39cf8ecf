#pragma once
// UDataSoundProp: a row of the sound prop table: one named sound, the group that plays it, the
// sound set that preloads it, its clip file, looping, preloading, priority (larger is more
// important), own volume factor and 3D distances.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataSoundProp : public UDataBase {
public:
    std::string group;
    std::string scene;
    std::string sndName;
    bool loop = false;
    bool preload = false;
    int priority = 0;
    float volume = 0;
    int minDistance = 0;
    int maxDistance = 0;

    // Run time: the group's path + sndName, set when the sound configuration is loaded.
    std::string path;

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataSoundProp>& c);
};
