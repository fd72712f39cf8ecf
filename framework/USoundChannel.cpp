/*
 * Drives one audio source as a small state machine. Play puts a clip on the source; Update must
 * then run each frame to notice the clip's end, start the loop prop and step a fade. Both fade
 * steps run UpdatePlaying first, so a sound can end or pass to its loop prop in mid-fade. The
 * source can be destroyed while the channel lives, so methods reach it through audio() and handle
 * null.
 */
#include "framework/USoundChannel.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/UDataSoundProp.h"

USoundChannel::USoundChannel(engine::AudioSource* source) : audio_(source) {
    // A channel without a source stays Idle, since Play and both fades return early.
    if (!source) return;
    audioTransform_ = source->transform();
    source->playOnAwake = false;
    // Linear roll-off has no setting here: the engine's backends play every voice flat and keep
    // the spatial values (blend, distances) only for a backend that pans.
    source->SetEnabled(false);
}

engine::AudioSource* USoundChannel::audio() const { return engine::IsAlive(audio_.get()) ? audio_.get() : nullptr; }
engine::Transform* USoundChannel::audioTransform() const {
    return engine::IsAlive(audioTransform_.get()) ? audioTransform_.get() : nullptr;
}

USoundChannel::Action USoundChannel::Take(Action& slot) {
    Action taken = std::move(slot);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly to
    // make it test as empty.
    slot = nullptr;
    return taken;
}

float USoundChannel::PropVolume() const { return playingSoundProp_ ? playingSoundProp_->volume : 1.f; }

void USoundChannel::SetSourceVolume(float value) {
    if (auto* source = audio()) source->SetVolume(value);
}

double USoundChannel::FadeElapsed() const { return engine::Time::RealtimeSinceStartup() - fadeInitialTime_; }

void USoundChannel::SetVolume(float value) {
    volume_ = value;
    // During a fade the full level written here would be heard as a jump, so the next fade step
    // applies the new value instead.
    if (mode_ == USoundChannelMode::Playing || mode_ == USoundChannelMode::Paused) SetSourceVolume(value * PropVolume());
}

bool USoundChannel::CanBeReused() const {
    if (!playingSoundProp_) return true;
    // A pending action blocks reuse, because taking the channel over calls Stop, which would drop
    // the action unrun.
    return !playingSoundProp_->loop && !introFinishedCallback_ && !fadeCompleteCallback_;
}

bool USoundChannel::SourceEnded() const {
    engine::AudioSource* source = audio();
    // A missing source counts as ended, so a playing channel whose source was destroyed becomes
    // Idle at its next step.
    return !source || (!sourcePaused_ && !source->isPlaying());
}

// --- starting and stopping ----------------------------------------------------------------------

void USoundChannel::Play(UDataSoundProp* intro, UDataSoundProp* loop, float introOffset, Action introFinishedCallback,
                         engine::Vector3 position, engine::Transform* transformToFollow) {
    engine::AudioSource* source = audio();
    // Checked before any field is written, so a refused Play leaves the channel as it was.
    if (!intro || !source || !intro->GetAudioClip()) return;
    loop_ = loop;
    transformToFollow_ = transformToFollow;
    engine::Transform* placed = audioTransform();
    if (engine::IsAlive(transformToFollow)) {
        if (placed) placed->SetPosition(transformToFollow->position());
        source->spatialBlend = 1;
    } else if (position.x > 0.1f || position.y > 0.1f || position.z > 0.1f) {
        // One coordinate above 0.1 is enough: (0, 0.5, -5) is placed here, while (0.1, 0, -5)
        // plays flat at the origin.
        if (placed) placed->SetPosition(position);
        source->spatialBlend = 1;
    } else {
        if (placed) placed->SetPosition({0, 0, 0});
        source->spatialBlend = 0;
    }
    intro_ = intro;
    introFinishedCallback_ = std::move(introFinishedCallback);
    introPlayed_ = false;
    PlaySoundInternal(intro, introOffset);
    // Set here and not in PlaySoundInternal, so the loop prop can start during a fade without
    // ending that fade.
    mode_ = USoundChannelMode::Playing;
}

void USoundChannel::PlaySoundInternal(UDataSoundProp* prop, float offset) {
    playingSoundProp_ = prop;
    engine::AudioSource* source = audio();
    if (!source) return;
    if (source->enabled()) source->Stop();
    else source->SetEnabled(true);
    sourcePaused_ = false;
    std::shared_ptr<engine::AudioClip> clip = prop->GetAudioClip();
    // An offset at or past the clip's end falls back to 0: in a 3-second clip, offset 1 starts at
    // 1 and offset 3 starts at 0. This must come before the move below, which empties clip.
    const float start = clip && clip->length() > offset ? offset : 0.f;
    source->SetClip(std::move(clip));
    source->SetLoop(prop->loop);
    source->SetVolume(volume_ * prop->volume);
    source->SetPitch(1);
    source->dopplerLevel = 0;
    source->minDistance = float(prop->minDistance);
    source->maxDistance = float(prop->maxDistance);
    source->SetTime(start);
    source->Play();
}

void USoundChannel::Stop() {
    if (engine::AudioSource* source = audio()) {
        source->Stop();
        source->SetEnabled(false);
        source->SetClip(nullptr);
    }
    // The state is cleared even when the source is gone, so the channel can be free again. volume_
    // is kept for the next sound.
    sourcePaused_ = false;
    mode_ = USoundChannelMode::Idle;
    intro_ = nullptr;
    introFinishedCallback_ = nullptr;
    loop_ = nullptr;
    fadeCompleteCallback_ = nullptr;
    playingSoundProp_ = nullptr;
    transformToFollow_ = nullptr;
}

void USoundChannel::Pause() {
    engine::AudioSource* source = audio();
    // Pausing twice must not store Paused in modePrevPause_, or Resume could not leave that mode.
    if (!source || mode_ == USoundChannelMode::Idle || mode_ == USoundChannelMode::Paused) return;
    modePrevPause_ = mode_;
    source->Pause();
    sourcePaused_ = true;
    mode_ = USoundChannelMode::Paused;
}

void USoundChannel::Resume() {
    if (mode_ != USoundChannelMode::Paused) return;
    mode_ = modePrevPause_;
    if (engine::AudioSource* source = audio()) source->UnPause();
    sourcePaused_ = false;
}

// --- fades --------------------------------------------------------------------------------------

void USoundChannel::FadeOut(float time, Action completeCallback) {
    // A Paused channel may fade out too. sourcePaused_ stays true, so its silent source is not
    // taken for an ended one and the fade runs its full time.
    if (mode_ == USoundChannelMode::Idle || !audio()) return;
    SetSourceVolume(volume_ * PropVolume());
    fadeDuration_ = time;
    fadeInitialTime_ = engine::Time::RealtimeSinceStartup();
    fadeCompleteCallback_ = std::move(completeCallback);
    introFinishedCallback_ = nullptr;
    mode_ = USoundChannelMode::FadingOut;
}

void USoundChannel::FadeIn(float time, Action completeCallback) {
    if (!audio() || !playingSoundProp_) return;
    SetSourceVolume(0);
    fadeDuration_ = time;
    fadeInitialTime_ = engine::Time::RealtimeSinceStartup();
    fadeCompleteCallback_ = std::move(completeCallback);
    mode_ = USoundChannelMode::FadingIn;
}

// --- per-frame steps ----------------------------------------------------------------------------

void USoundChannel::Update() {
    switch (mode_) {
        case USoundChannelMode::Playing: UpdatePlaying(); break;
        case USoundChannelMode::FadingOut: UpdateFadingOut(); break;
        case USoundChannelMode::FadingIn: UpdateFadingIn(); break;
        case USoundChannelMode::Idle:
        case USoundChannelMode::Paused: break;
    }
}

bool USoundChannel::UpdatePlaying() {
    engine::Transform* follow = transformToFollow_.get();
    if (engine::IsAlive(follow))
        if (engine::Transform* placed = audioTransform()) placed->SetPosition(follow->position());
    bool endedWithoutLoop = false;
    if (!introPlayed_ && SourceEnded()) {
        // From here on, the end of the loop prop is left to the check at the bottom and is not
        // treated as a second intro end.
        introPlayed_ = true;
        // Taken before Stop, which would clear it.
        Action finished = Take(introFinishedCallback_);
        if (loop_) {
            PlaySoundInternal(loop_, 0);
        } else {
            Stop();
            endedWithoutLoop = true;
        }
        // Runs once the loop prop is on the source or the channel is Idle. The action may start
        // another sound on this channel, so the mode is read again below.
        if (finished) finished();
    }
    if (mode_ != USoundChannelMode::Idle && SourceEnded()) Stop();
    return endedWithoutLoop;
}

void USoundChannel::UpdateFadingIn() {
    UpdatePlaying();
    // The sound ended during the step, or an action it ran moved the channel on.
    if (mode_ != USoundChannelMode::FadingIn) return;
    double elapsed = FadeElapsed();
    // A duration of 0 fails this test, so there is no division by 0 and the fade completes on its
    // first step. With 0.5 s of 2 s passed, volume 0.8 and prop volume 0.5, the level is 0.2 × 0.5
    // = 0.1.
    if (elapsed < fadeDuration_) {
        SetSourceVolume(engine::Mathf::Lerp(0.f, volume_, float(elapsed / fadeDuration_)) * PropVolume());
        return;
    }
    SetSourceVolume(volume_ * PropVolume());
    // The mode changes before the action runs, so a fade that the action starts is not
    // overwritten.
    mode_ = USoundChannelMode::Playing;
    if (Action complete = Take(fadeCompleteCallback_)) complete();
}

void USoundChannel::UpdateFadingOut() {
    UpdatePlaying();
    // When the sound ran out during the step, Stop has already dropped the fade action, and it
    // does not run.
    if (mode_ != USoundChannelMode::FadingOut) return;
    double elapsed = FadeElapsed();
    if (elapsed < fadeDuration_) {
        SetSourceVolume(engine::Mathf::Lerp(volume_, 0.f, float(elapsed / fadeDuration_)) * PropVolume());
        return;
    }
    SetSourceVolume(0);
    // Taken before Stop, which clears it, and run after, so the action finds the channel Idle and
    // can start a new sound on it.
    Action complete = Take(fadeCompleteCallback_);
    Stop();
    if (complete) complete();
}
