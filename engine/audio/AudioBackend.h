#pragma once
// AudioBackend: where voices sound. One backend is installed at a time: the recording sink by
// default (and in every test), the SDL mixer backend in the window build.
//
// A voice is one playing of one clip. Ids are unique across backends, so an id kept from a
// replaced backend never names another voice. Calls with an unknown or ended id do nothing.
// Volumes given to a voice are before the master volume (AudioListener::volume), which the
// backend applies itself. Tick runs once per frame, at the start of the frame (input phase).
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float startTime = 0;  // seconds into the clip
    float panStereo = 0;
    float spatialBlend = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // 0 when the voice could not start.
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, float seconds) = 0;
    // Started and neither ended nor stopped; a paused voice is active.
    virtual bool IsActive(VoiceId voice) const = 0;
    // Seconds into the clip (within the current pass for a looping voice).
    virtual float Position(VoiceId voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void Tick() {}

    // The installed backend (a recording sink until one is set).
    static AudioBackend& Get();
    // Installs a backend (null: a fresh recording sink); voices of the old one end with it.
    static void Set(std::unique_ptr<AudioBackend> backend);

protected:
    static VoiceId NewVoiceId();
};

}  // namespace engine
