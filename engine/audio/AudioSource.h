#pragma once
// AudioSource: plays clips on an object through the installed AudioBackend.
//
// Play starts the clip from time() (0 unless set while stopped), replacing what the source was
// playing; PlayOneShot adds an independent voice at volume * volumeScale that ignores loop and
// is not replaced by Play (Stop, Pause and UnPause cover it too). isPlaying: some voice of the
// source is active and the source is not paused. Changes of volume, mute, pitch and loop reach
// the voices at once. Disabling the source or deactivating its object stops it; playOnAwake plays
// the clip each time the source becomes active and enabled. The spatial settings are kept as
// values for a backend that pans; the recording sink ignores them.
// Registered fields: "clip" (resource name), "loop", "volume", "pitch", "mute", "playOnAwake",
// "spatialBlend", "panStereo", "minDistance", "maxDistance", "dopplerLevel", "spread", "priority".
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    bool playOnAwake = true;
    float spatialBlend = 0;  // 0 flat, 1 fully positional
    float panStereo = 0;
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;
    float spread = 0;
    int priority = 128;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Stops the source when it changes the clip.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Logs a warning without a clip.
    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip of the main voice; setting it while stopped sets where Play starts.
    float time() const;
    void SetTime(float seconds);

    ~AudioSource() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
    void StopAll();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    float startTime_ = 0;
    VoiceId main_ = 0;  // 0: no voice, so nothing to ask the backend (it knows no voice 0)
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
