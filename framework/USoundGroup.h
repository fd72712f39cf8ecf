#pragma once
// USoundGroup: a named mixer group with a fixed pool of channels, each an audio source on its own
// child object "Channel <index>" of the group's object.
//
// A new sound takes a channel by GetFreeChannel: the first idle one; else the first reusable one
// playing a less important prop (lower priority), stopped; else the first reusable one of equal
// priority, stopped; else none and the sound is dropped. A looping sound, or one with a pending
// action, is never taken over. A paused group refuses Play, FadeIn and FadeOut (null) until
// ResumeAll; PlayPause plays anyway.
//
// The play operations return the channel taken, also when it then could not start the sound (a
// missing clip leaves it idle), or null.
#include <functional>
#include <memory>
#include <vector>

#include "framework/USoundChannel.h"

namespace engine {
class GameObject;
}

class USoundGroup {
public:
    using Action = USoundChannel::Action;

    // A group's channel count comes from a table: more than this is logged and capped.
    static constexpr int kMaxChannels = 64;
    // Makes count channel objects under owner (at most kMaxChannels).
    USoundGroup(engine::GameObject* owner, int count);

    float Volume() const { return volume_; }
    // Every channel takes the value.
    void SetVolume(float value);
    bool paused() const { return paused_; }

    USoundChannel* Play(UDataSoundProp* prop);
    USoundChannel* Play(UDataSoundProp* prop, Action callback);
    USoundChannel* Play(UDataSoundProp* prop, engine::Vector3 position);
    USoundChannel* Play(UDataSoundProp* prop, engine::Transform* transformToFollow);
    USoundChannel* Play(UDataSoundProp* intro, UDataSoundProp* loop, float introOffset, Action introFinishedCallback);
    USoundChannel* PlayPause(UDataSoundProp* prop);
    // Play with the action, then a fade-in over time. The action runs once: when the fade ends or
    // when the sound ends, whichever comes first.
    USoundChannel* FadeIn(UDataSoundProp* prop, float time, Action completeCallback = nullptr);
    // Fades out the first channel holding the prop.
    USoundChannel* FadeOut(UDataSoundProp* prop, float time, Action completeCallback = nullptr);

    void Stop(UDataSoundProp* prop);
    void StopAll();
    void Clear() { StopAll(); }
    void PauseAll();
    void ResumeAll();
    void FadeOutAll(float time);

    // Some channel is not idle.
    bool IsPlaying() const;
    // Some channel holds the prop (playing, paused or fading).
    bool IsPlayingSound(const UDataSoundProp* prop) const;
    USoundChannel* GetChannel(const UDataSoundProp* prop);
    USoundChannel* GetFirstPlayingChannel();
    std::vector<USoundChannel>& GetChannels() { return _channels; }
    const std::vector<USoundChannel>& GetChannels() const { return _channels; }

    USoundChannel* GetFreeChannel(const UDataSoundProp* prop);

    // The per-frame step: every channel in index order.
    void Update();

private:
    USoundChannel* PlayOn(UDataSoundProp* prop, UDataSoundProp* loop, float offset, Action callback,
                          engine::Vector3 position, engine::Transform* follow, bool ignorePause);

    std::vector<USoundChannel> _channels;  // fixed at construction
    float volume_ = 1;
    bool paused_ = false;
};
