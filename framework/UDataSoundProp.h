#pragma once
// UDataSoundProp: a row of the sound prop table: one named sound, the group that plays it, the
// sound set that preloads it, its clip file, looping, preloading, priority (larger is more
// important), own volume factor and 3D distances.
//
// Besides its columns a prop carries its clip at run time: GetAudioClip loads it on demand (and
// adopts a finished background load), LoadAsync starts a background load, ClearAudioClip lets go.
#include <memory>
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

namespace engine {
class AudioClip;
}

class UDataSoundProp : public UDataBase {
public:
    // A background clip load, polled by GetAudioClip and never waited on.
    struct Request {
        bool isDone = false;
        std::shared_ptr<engine::AudioClip> asset;  // null when the resource is missing
    };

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
    // Run time: the loaded clip, or null.
    std::shared_ptr<engine::AudioClip> mAudioClip;
    // Run time: the pending background load, or null.
    std::shared_ptr<Request> request;

    // The clip, loaded now from path when neither a clip nor a finished background load is at
    // hand (a pending load is then dropped). Null when the resource is missing, with the error
    // "找不到声音: " + path while USoundManager::IsLog is on.
    std::shared_ptr<engine::AudioClip> GetAudioClip();
    // Starts a background load unless a clip or a load is already there.
    void LoadAsync();
    // Drops the clip reference and any pending load.
    void ClearAudioClip();

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataSoundProp>& c);
};
