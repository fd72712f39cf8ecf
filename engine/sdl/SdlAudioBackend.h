#pragma once
// SdlAudioBackend: voices played through SDL2_mixer.
//
// Open() starts SDL audio and the mixer; where no audio device exists (CI, a server) it returns
// null after one log line, and the caller keeps the recording sink. Clips (OGG or WAV) are decoded
// from their resource bytes once (Mix_LoadWAV_RW) and kept in the clip's backendData until the
// backend closes; a clip that cannot be decoded (or has no file) logs one warning and its voices
// do not start (Play returns 0). Each voice is one mixer channel; its volume is the voice volume
// times the master volume. A start time or a seek plays from that point of the decoded samples.
// Pitch is accepted and not applied (the mixer has no pitch control). Positions follow engine
// unscaled time, like the recording sink, and an ended voice is noticed in Tick.
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Null, with one log line, when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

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

    int activeVoiceCount() const { return int(voices_.size()); }
    // The mixer's volume (0..128) on the voice's channel, master volume included; -1 if ended.
    int MixerVolume(VoiceId voice) const;

    struct Decoded;
    struct Store;

private:
    SdlAudioBackend(int frequency, int channels, int bytesPerSample);
    std::shared_ptr<Decoded> Decode(const AudioClip& clip);
    // Starts the decoded clip from a time on a free channel; -1 if none.
    int Start(const std::shared_ptr<Decoded>& decoded, float fromSeconds, bool loop, std::unique_ptr<Mix_Chunk>& view);
    void ApplyVolume(int channel, float volume) const;

    struct Voice {
        std::shared_ptr<Decoded> decoded;
        std::unique_ptr<Mix_Chunk> view;  // the samples from the start point on
        int channel = -1;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double position = 0;  // seconds into the clip
    };

    int frequency_, channels_, bytesPerSample_;
    float master_ = 1;
    std::shared_ptr<Store> store_;
    std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
