#pragma once
// SoundManager: the game's long-running sounds over USoundManager: three single tracks switched by
// name with a fade (background music, the tutorial's guide voice, a customer's voice) and the
// looping station sounds, counted by users so that stations share one sound and it stops only
// when the last of them lets go. One-off effects are played with USoundManager::Play directly.
//
// Switching a track: to "" fades the current sound out and empties the track's name once the
// fade has ended (nothing when no name is recorded); to a name cuts the current sound at once
// and fades the new one in (the same name restarts it from the beginning). A name the mixer does
// not know still becomes the track's name, and a station count still counts it.
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/TavroInstanceEasy.h"
#include "framework/UDataBase.h"

class SoundManager : public TavroInstanceEasy<SoundManager> {
public:
    float bgSoundFadeTime = 1;  // seconds
    std::string bgSoundName;
    float fadeTime = 0.5f;  // guide voice, seconds
    std::string guideAudioName;
    float roleFadeIn = 0.5f;  // customer voice, seconds
    std::string roleAudio;
    // Station sound prop name -> number of current users.
    std::unordered_map<std::string, int, UDataBase::TextHash, std::equal_to<>> stuffAudioDic;

    void PlayBgSound(const std::string& soundName);
    void PlayGuideSound(const std::string& soundName);
    void PlayRoleAudio(const std::string& soundName);

    // One more user; starts the sound when it is not playing (also when its channel was lost).
    void PlayStuffAudio(const std::string& audioName);
    // One user less; at zero the name is forgotten and the sound stopped. Uncounted: nothing.
    void RemoveStuffAudio(const std::string& audioName);
    // Stops every counted sound that plays and forgets all counts.
    void RemoveAllStuffAudio();
    // Forgets all counts, stopping nothing.
    void ClearStuffAudioDic();

private:
    // The track switch shared by the three tracks; field is the track's name.
    void SwitchTrack(std::string SoundManager::*field, float fade, const std::string& soundName);
};
