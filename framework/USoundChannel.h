#pragma once
// USoundChannel: one voice of a sound group: an audio source on its own scene object, the prop it
// plays, an optional loop prop that follows the intro, and the fades over it.
//
// Modes: Idle -> Playing (Play); Playing -> FadingIn (FadeIn, which the group issues right after
// Play); Playing, FadingIn or Paused -> FadingOut; FadingIn -> Playing and FadingOut -> Idle when
// the fade ends; Playing, FadingIn, FadingOut <-> Paused (Pause / Resume to the remembered mode);
// -> Idle when the sound ends without a loop prop, on Stop, or when the group takes the channel.
//
// The end of a sound is the source no longer playing while the channel is not paused (a clip
// that does not loop has run out). Fades run on the real time since start, so they go on at time
// scale 0 and a fade interrupted by a pause completes on its first step after Resume when its
// time has passed. A fade's fraction is clamped to [0, 1], so a long frame never overshoots.
//
// Actions (intro finished, fade complete) are taken and cleared before they run, so an action may
// call back into the channel; Stop drops pending actions without running them.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine
class UDataSoundProp;

enum class USoundChannelMode { Idle = 0, Playing = 1, Paused = 2, FadingOut = 3, FadingIn = 4 };

class USoundChannel {
public:
    using Action = std::function<void()>;

    // The source is set to no play-on-start and disabled until a sound starts.
    explicit USoundChannel(engine::AudioSource* source);

    USoundChannelMode mode() const { return mode_; }
    engine::AudioSource* audio() const;
    engine::Transform* audioTransform() const;

    // The channel's own volume factor (1 at start); the source plays at Volume × prop volume.
    float Volume() const { return volume_; }
    // Stores the value; a Playing or Paused channel's source takes it at once, a fading one at
    // its next fade step.
    void SetVolume(float value);

    bool IsPlaying() const { return mode_ == USoundChannelMode::Playing; }
    bool Available() const { return mode_ == USoundChannelMode::Idle; }
    // Free to be taken over: holds nothing, or a prop that does not loop with no pending action.
    bool CanBeReused() const;
    // The prop whose clip is on the source now; null when idle.
    UDataSoundProp* PlayingSoundProp() const { return playingSoundProp_; }
    // The prop started by the last Play (the loop prop, if any, follows it).
    UDataSoundProp* intro() const { return intro_; }
    bool introPlayed() const { return introPlayed_; }

    // Starts intro at introOffset seconds. Placement: following a live transform (spatial, at
    // its position); else at position when a coordinate of it is above 0.1 (spatial); else flat
    // at the origin. Nothing happens, the mode unchanged, when intro is null, its clip cannot be
    // loaded or the source is gone. When intro ends, loop (if set) plays on, then
    // introFinishedCallback runs once.
    void Play(UDataSoundProp* intro, UDataSoundProp* loop = nullptr, float introOffset = 0,
              Action introFinishedCallback = nullptr, engine::Vector3 position = {0, 0, 0},
              engine::Transform* transformToFollow = nullptr);
    void Stop();
    void Pause();
    void Resume();
    // From Volume × prop volume to 0 over time, then Idle and completeCallback. Only when the
    // channel is not Idle; clears a pending intro-finished action.
    void FadeOut(float time, Action completeCallback = nullptr);
    // From 0 to Volume × prop volume over time, then Playing and completeCallback. Only when the
    // channel holds a prop.
    void FadeIn(float time, Action completeCallback = nullptr);

    // The per-frame step (called by the group).
    void Update();

private:
    void PlaySoundInternal(UDataSoundProp* prop, float offset);
    // True when the intro ended without a loop prop.
    bool UpdatePlaying();
    void UpdateFadingIn();
    void UpdateFadingOut();
    bool SourceEnded() const;
    float PropVolume() const;
    void SetSourceVolume(float value);
    // Real seconds since the current fade began.
    double FadeElapsed() const;
    static Action Take(Action& slot);

    USoundChannelMode mode_ = USoundChannelMode::Idle;
    USoundChannelMode modePrevPause_ = USoundChannelMode::Idle;
    UDataSoundProp* intro_ = nullptr;
    Action introFinishedCallback_;
    bool introPlayed_ = false;
    UDataSoundProp* loop_ = nullptr;
    Action fadeCompleteCallback_;
    double fadeInitialTime_ = 0;
    float fadeDuration_ = 0;
    float volume_ = 1;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::Transform> audioTransform_;
    UDataSoundProp* playingSoundProp_ = nullptr;
    engine::Ref<engine::Transform> transformToFollow_;
    bool sourcePaused_ = false;  // the source is paused by Pause (a paused source has not ended)
};
