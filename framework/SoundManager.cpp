#include "framework/SoundManager.h"

#include "framework/USoundManager.h"

void SoundManager::SwitchTrack(std::string SoundManager::*field, float fade, const std::string& soundName) {
    std::string& current = this->*field;
    if (soundName.empty()) {
        if (current.empty()) return;
        // The singleton lives for the process, so the action may keep it. Stopping the sound (a
        // new name on the track) drops the action with the rest of its channel.
        std::string fading = current;
        USoundManager::FadeOut(current, fade, [this, field, fading] {
            if (this->*field == fading) (this->*field).clear();
        });
        return;
    }
    if (!current.empty()) USoundManager::Stop(current);
    USoundManager::FadeIn(soundName, fade);
    current = soundName;
}

void SoundManager::PlayBgSound(const std::string& soundName) { SwitchTrack(&SoundManager::bgSoundName, bgSoundFadeTime, soundName); }
void SoundManager::PlayGuideSound(const std::string& soundName) { SwitchTrack(&SoundManager::guideAudioName, fadeTime, soundName); }
void SoundManager::PlayRoleAudio(const std::string& soundName) { SwitchTrack(&SoundManager::roleAudio, roleFadeIn, soundName); }

void SoundManager::PlayStuffAudio(const std::string& audioName) {
    if (audioName.empty()) return;
    ++stuffAudioDic[audioName];
    USoundManager::PlayUnlessPlaying(audioName);
}

void SoundManager::RemoveStuffAudio(const std::string& audioName) {
    if (audioName.empty()) return;
    auto it = stuffAudioDic.find(audioName);
    if (it == stuffAudioDic.end()) return;
    if (--it->second > 0) return;
    stuffAudioDic.erase(it);
    USoundManager::Stop(audioName);  // stops only the channels holding it: none when it is not playing
}

void SoundManager::RemoveAllStuffAudio() {
    if (stuffAudioDic.empty()) return;
    for (auto& [name, count] : stuffAudioDic) USoundManager::Stop(name);
    stuffAudioDic.clear();
}

void SoundManager::ClearStuffAudioDic() { stuffAudioDic.clear(); }
