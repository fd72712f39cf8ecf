/*
 * Keeps a pool of sound channels, each with an audio source on its own child object, and picks one
 * for each sound. The Play overloads lead into PlayOn, which checks the pause flag, gets a channel
 * from GetFreeChannel and starts the prop there. Later calls find a sound again by comparing the
 * prop pointer its channel holds. Callers receive pointers into _channels, so that vector must not
 * grow after construction. Update has to run each frame for sounds to end and fades to advance.
 */
#include "framework/USoundGroup.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/UDataSoundProp.h"

USoundGroup::USoundGroup(engine::GameObject* owner, int count) {
    if (count > kMaxChannels) {
        engine::Debug::LogError("USoundGroup: " + std::to_string(count) + " channels asked; capped at " +
                                std::to_string(kMaxChannels));
        count = kMaxChannels;
    }
    // A negative count would convert to a huge size_t, so 0 is reserved instead, and the loop
    // below then makes no channels.
    _channels.reserve(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = engine::GameObject::Create("Channel " + std::to_string(i), owner ? owner->transform() : nullptr);
        auto* source = child->AddComponent<engine::AudioSource>();
        _channels.emplace_back(source);
    }
}

void USoundGroup::SetVolume(float value) {
    volume_ = value;
    for (auto& c : _channels) c.SetVolume(value);
}

// Tries an idle channel first, then one with a lower-priority prop, then one of equal priority.
// Within a pass the first match wins: with priorities 2, 1 and 0 playing and a new prop of 2, the
// channel at 1 is taken if it can be reused. A higher priority is not cut off.
USoundChannel* USoundGroup::GetFreeChannel(const UDataSoundProp* prop) {
    for (auto& c : _channels)
        if (c.Available()) return &c;
    for (auto& c : _channels)
        if (c.PlayingSoundProp() && c.PlayingSoundProp()->priority < prop->priority && c.CanBeReused()) {
            // CanBeReused has ruled out pending actions, so this Stop drops none.
            c.Stop();
            return &c;
        }
    for (auto& c : _channels)
        if (c.PlayingSoundProp() && c.PlayingSoundProp()->priority == prop->priority && c.CanBeReused()) {
            c.Stop();
            return &c;
        }
    return nullptr;
}

USoundChannel* USoundGroup::PlayOn(UDataSoundProp* prop, UDataSoundProp* loop, float offset, Action callback,
                                   engine::Vector3 position, engine::Transform* follow, bool ignorePause) {
    if (!prop || (paused_ && !ignorePause)) return nullptr;
    USoundChannel* channel = GetFreeChannel(prop);
    if (channel) channel->Play(prop, loop, offset, std::move(callback), position, follow);
    // Non-null means a channel was found; it is still Idle if the clip could not be loaded.
    return channel;
}

USoundChannel* USoundGroup::Play(UDataSoundProp* prop) { return PlayOn(prop, nullptr, 0, nullptr, {}, nullptr, false); }
USoundChannel* USoundGroup::Play(UDataSoundProp* prop, Action callback) {
    return PlayOn(prop, nullptr, 0, std::move(callback), {}, nullptr, false);
}
USoundChannel* USoundGroup::Play(UDataSoundProp* prop, engine::Vector3 position) {
    return PlayOn(prop, nullptr, 0, nullptr, position, nullptr, false);
}
USoundChannel* USoundGroup::Play(UDataSoundProp* prop, engine::Transform* transformToFollow) {
    return PlayOn(prop, nullptr, 0, nullptr, {}, transformToFollow, false);
}
USoundChannel* USoundGroup::Play(UDataSoundProp* intro, UDataSoundProp* loop, float introOffset, Action introFinishedCallback) {
    return PlayOn(intro, loop, introOffset, std::move(introFinishedCallback), {}, nullptr, false);
}
// Passes ignorePause, so it can start a sound after PauseAll. That channel is not Paused, and
// ResumeAll leaves it as it is.
USoundChannel* USoundGroup::PlayPause(UDataSoundProp* prop) { return PlayOn(prop, nullptr, 0, nullptr, {}, nullptr, true); }

USoundChannel* USoundGroup::FadeIn(UDataSoundProp* prop, float time, Action completeCallback) {
    if (!prop || paused_) return nullptr;
    if (!completeCallback) {
        // With no action pending, a non-looping sound can still give up its channel during the
        // fade.
        USoundChannel* channel = Play(prop);
        if (channel) channel->FadeIn(time);
        return channel;
    }
    // The one action serves as the intro-finished and the fade-complete action; whichever end
    // comes first runs it, the other finds it spent.
    auto pending = std::make_shared<Action>(std::move(completeCallback));
    // Both copies of this lambda must see the same spent state, hence the shared pointer. A
    // 1-second clip under a 2-second fade ends first and runs the action as its intro end.
    Action once = [pending] {
        if (!*pending) return;
        Action run = std::move(*pending);
        *pending = nullptr;
        run();
    };
    USoundChannel* channel = Play(prop, once);
    if (channel) channel->FadeIn(time, once);
    return channel;
}

USoundChannel* USoundGroup::FadeOut(UDataSoundProp* prop, float time, Action completeCallback) {
    if (!prop || paused_) return nullptr;
    for (auto& c : _channels)
        if (c.PlayingSoundProp() == prop) {
            // The action can be moved because the loop returns at the first match; other channels
            // with the same prop play on.
            c.FadeOut(time, std::move(completeCallback));
            return &c;
        }
    return nullptr;
}

void USoundGroup::Stop(UDataSoundProp* prop) {
    // Idle channels hold a null prop, so a null argument would match them.
    if (!prop) return;
    for (auto& c : _channels)
        if (c.PlayingSoundProp() == prop) c.Stop();
}

void USoundGroup::StopAll() {
    for (auto& c : _channels) c.Stop();
}

void USoundGroup::PauseAll() {
    paused_ = true;
    for (auto& c : _channels) c.Pause();
}

void USoundGroup::ResumeAll() {
    paused_ = false;
    for (auto& c : _channels) c.Resume();
}

void USoundGroup::FadeOutAll(float time) {
    for (auto& c : _channels) c.FadeOut(time);
}

// Paused and fading channels count too, unlike in GetFirstPlayingChannel, which accepts just the
// Playing mode.
bool USoundGroup::IsPlaying() const {
    for (auto& c : _channels)
        if (!c.Available()) return true;
    return false;
}

bool USoundGroup::IsPlayingSound(const UDataSoundProp* prop) const {
    for (auto& c : _channels)
        if (prop && c.PlayingSoundProp() == prop) return true;
    return false;
}

USoundChannel* USoundGroup::GetChannel(const UDataSoundProp* prop) {
    for (auto& c : _channels)
        if (prop && c.PlayingSoundProp() == prop) return &c;
    return nullptr;
}

USoundChannel* USoundGroup::GetFirstPlayingChannel() {
    for (auto& c : _channels)
        if (c.IsPlaying()) return &c;
    return nullptr;
}

void USoundGroup::Update() {
    // Actions run inside this loop and may call back into the group, so such calls must not resize
    // _channels.
    for (auto& c : _channels) c.Update();
}
