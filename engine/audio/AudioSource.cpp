/*
 * Turns the state of one source into calls on the installed backend. A source has at most one main
 * voice, replaced by Play, and a list of one-shot voices beside it. Setters store the value first
 * and then push it to the voices already started, so later voices and current ones agree. The
 * backend ends voices without telling the source, so kept ids may be stale; they are checked with
 * IsActive where that matters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

AudioSource::~AudioSource() { StopAll(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its voice playing and the start time untouched.
    if (clip == clip_) return;
    auto& backend = AudioBackend::Get();
    if (main_) backend.Stop(main_);
    main_ = 0;
    startTime_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    auto& backend = AudioBackend::Get();
    if (main_) backend.SetLoop(main_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    auto& backend = AudioBackend::Get();
    if (main_) backend.SetVolume(main_, Effective(1));
    // A one-shot keeps its own scale so its volume can be recomputed: volume 0.5 and scale 0.5
    // give 0.25, and mute gives 0.
    for (auto& s : oneShots_) backend.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    auto& backend = AudioBackend::Get();
    if (main_) backend.SetPitch(main_, pitch);
    for (auto& s : oneShots_) backend.SetPitch(s.voice, pitch);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    // Pushes the volumes again with the new mute state, which Effective reads, so mute_ must be
    // set first. volume_ itself keeps its value for unmuting.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!clip_) {
        Debug::LogWarning("AudioSource on " + (gameObject() ? gameObject()->Path() : std::string("?")) + ": Play without a clip");
        return;
    }
    auto& backend = AudioBackend::Get();
    if (main_) backend.Stop(main_);
    VoiceRequest r{clip_, Effective(1), pitch_, loop_, startTime_, panStereo, spatialBlend};
    main_ = backend.Play(r);
    // A start time serves one Play: after SetTime(2) on a stopped source, the first Play starts at
    // 2 and the next at 0.
    startTime_ = 0;
    if (paused_) {  // Play restarts a paused source, one-shots included
        paused_ = false;
        for (auto& s : oneShots_) backend.SetPaused(s.voice, false);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource on " + (gameObject() ? gameObject()->Path() : std::string("?")) + ": PlayOneShot without a clip");
        return;
    }
    auto& backend = AudioBackend::Get();
    // Drops finished one-shots here so the list does not grow with each sound played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsActive(s.voice); });
    VoiceRequest r{std::move(clip), Effective(volumeScale), pitch_, false, 0, panStereo, spatialBlend};
    // Id 0 means the voice did not start, so there is nothing to keep.
    if (VoiceId id = backend.Play(r)) oneShots_.push_back({id, volumeScale});
}

// Leaves startTime_ alone, unlike Stop, so a start time set on a stopped source survives a disable
// and applies to the next Play.
void AudioSource::StopAll() {
    auto& backend = AudioBackend::Get();
    if (main_) backend.Stop(main_);
    main_ = 0;
    for (auto& s : oneShots_) backend.Stop(s.voice);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Stop() {
    StopAll();
    startTime_ = 0;
}

void AudioSource::Pause() {
    paused_ = true;
    auto& backend = AudioBackend::Get();
    if (main_) backend.SetPaused(main_, true);
    for (auto& s : oneShots_) backend.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    auto& backend = AudioBackend::Get();
    if (main_) backend.SetPaused(main_, false);
    for (auto& s : oneShots_) backend.SetPaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    auto& backend = AudioBackend::Get();
    // Pruning changes the list inside a const method, which is why oneShots_ is mutable.
    // Afterwards a non-empty list means an active one-shot.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsActive(s.voice); });
    return (main_ && backend.IsActive(main_)) || !oneShots_.empty();
}

float AudioSource::time() const {
    auto& backend = AudioBackend::Get();
    // With no active main voice this gives the place where the next Play will start, which is 0
    // after a clip has run out.
    return main_ && backend.IsActive(main_) ? backend.Position(main_) : startTime_;
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(0.f, seconds);
    auto& backend = AudioBackend::Get();
    // A live voice is moved at once; otherwise the time is stored for Play. Negative times have
    // become 0 by now.
    if (main_ && backend.IsActive(main_)) backend.Seek(main_, seconds);
    else startTime_ = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { StopAll(); }

ENGINE_REGISTER(AudioSource, Component) {
    type.ReadOnly("clip", [](AudioSource& s, const Json& j, ReadContext&) {
        if (j.is_null()) return s.SetClip(nullptr), true;
        if (!j.is_string()) return false;
        // A name that is not found loads as null, so the source ends up without a clip, yet the
        // value still counts as read.
        s.SetClip(AudioClip::Load(j.get<std::string>()));
        return true;
    });
    type.Property<bool>("loop", &AudioSource::loop, &AudioSource::SetLoop);
    type.Property<float>("volume", &AudioSource::volume, &AudioSource::SetVolume);
    type.Property<float>("pitch", &AudioSource::pitch, &AudioSource::SetPitch);
    type.Property<bool>("mute", &AudioSource::mute, &AudioSource::SetMute);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("panStereo", &AudioSource::panStereo);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
    type.Field("dopplerLevel", &AudioSource::dopplerLevel);
    type.Field("spread", &AudioSource::spread);
    type.Field("priority", &AudioSource::priority);
    // The copy shares the same clip object; its voices are its own.
    type.CopyExtra([](const AudioSource& s, AudioSource& d, const CopyMap&) { d.SetClip(s.clip()); });
}

}  // namespace engine
