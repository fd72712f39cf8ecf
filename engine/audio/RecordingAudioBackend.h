#pragma once
// RecordingAudioBackend: the silent backend of headless runs and tests. It records every call and
// plays voices in engine time: each frame a voice that is not paused advances by
// Time::UnscaledDeltaTime() times its pitch, and a voice without loop ends (recorded as "End")
// once its clip's length has passed, so isPlaying turns false and "not audible any more" shows.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
    // "Play", "Stop", "Pause", "Resume", "Volume", "Pitch", "Loop", "Seek", "End", "MasterVolume"
    std::string op;
    VoiceId voice = 0;
    std::string clip;  // the clip's name
    float volume = 0;  // the voice's volume at the call (the master volume for "MasterVolume")
    bool loop = false;
    float value = 0;   // pitch, seek time
};

class RecordingAudioBackend : public AudioBackend {
public:
    // The installed backend if it is a recording sink, else null.
    static RecordingAudioBackend* Active();

    const std::vector<AudioCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    int PlayCount(std::string_view clip) const;
    // A voice of the clip is active, not paused, and sounds above zero volume (master included).
    bool IsAudible(std::string_view clip) const;
    int activeVoiceCount() const { return int(voices_.size()); }
    float masterVolume() const { return master_; }

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, float seconds) override;
    bool IsActive(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void Tick() override;

private:
    struct Voice {
        std::string clip;
        float length = 0;
        float volume = 1, pitch = 1;
        bool loop = false, paused = false;
        double elapsed = 0;
    };
    void Record(const char* op, VoiceId id, const Voice& v, float value = 0);

    std::map<VoiceId, Voice> voices_;
    std::vector<AudioCall> calls_;
    float master_ = 1;
};

}  // namespace engine
