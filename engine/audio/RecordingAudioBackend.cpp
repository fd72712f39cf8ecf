/*
 * Simulates playback with a map of live voices and a log of calls. Play adds a voice, and Stop or
 * the end of its clip in Tick removes it, so being in the map is what makes a voice active. Calls
 * for ids not in the map return without a log entry. The log is separate from the voices and grows
 * until ClearCalls.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

RecordingAudioBackend* RecordingAudioBackend::Active() { return dynamic_cast<RecordingAudioBackend*>(&AudioBackend::Get()); }

void RecordingAudioBackend::Record(const char* op, VoiceId id, const Voice& v, float value) {
    // Copies the clip name and the current volume and loop into the entry, so it stays valid after
    // the voice is erased. Setters therefore change the voice before recording it.
    calls_.emplace_back(op, id, v.clip, v.volume, v.loop, value);
}

int RecordingAudioBackend::PlayCount(std::string_view clip) const {
    int n = 0;
    for (auto& c : calls_) n += c.op == "Play" && c.clip == clip;
    return n;
}

bool RecordingAudioBackend::IsAudible(std::string_view clip) const {
    for (auto& [id, v] : voices_)
        if (v.clip == clip && !v.paused && v.volume * master_ > 0) return true;
    return false;
}

VoiceId RecordingAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) return 0;
    VoiceId id = NewVoiceId();
    Voice& v = voices_[id];  // an id is never given twice: a new entry, made in place
    v.clip = request.clip->name();
    v.length = request.clip->length();
    v.volume = request.volume;
    v.pitch = request.pitch;
    v.loop = request.loop;
    // The position is clamped to 0, but the log gets the requested start time as it was given.
    v.elapsed = std::max(0.f, request.startTime);
    Record("Play", id, v, request.startTime);
    return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Recorded before the erase, which destroys the voice that the entry is copied from.
    Record("Stop", voice, it->second);
    voices_.erase(it);
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    // Only a real change is logged, so pausing a paused voice adds no second entry.
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    Record(paused ? "Pause" : "Resume", voice, it->second);
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    Record("Volume", voice, it->second, volume);
}

void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.pitch = pitch;
    Record("Pitch", voice, it->second, pitch);
}

void RecordingAudioBackend::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.loop = loop;
    Record("Loop", voice, it->second);
}

void RecordingAudioBackend::Seek(VoiceId voice, float seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.elapsed = std::max(0.f, seconds);
    Record("Seek", voice, it->second, seconds);
}

bool RecordingAudioBackend::IsActive(VoiceId voice) const { return voices_.count(voice) != 0; }

float RecordingAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    const Voice& v = it->second;
    if (v.length <= 0) return 0;
    // A looping voice's elapsed time keeps growing and is folded here: 5 seconds into a 2-second
    // clip gives position 1. Without loop, it stops at the clip's length. The length check above
    // keeps fmod from dividing by 0.
    return float(v.loop ? std::fmod(v.elapsed, double(v.length)) : std::min(v.elapsed, double(v.length)));
}

void RecordingAudioBackend::SetMasterVolume(float volume) {
    // Installing this sink while the listener volume is 1 logs nothing, since master_ starts at 1.
    if (volume == master_) return;
    master_ = volume;
    calls_.push_back({"MasterVolume", 0, "", volume, false, volume});
}

void RecordingAudioBackend::Tick() {
    double dt = Time::UnscaledDeltaTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // The sign of the pitch is ignored: a frame of 0.5 seconds at pitch 2 or -2 advances the
        // voice by 1 second.
        if (!v.paused) v.elapsed += dt * std::fabs(v.pitch);
        // A clip of length 0 without loop ends at its first unpaused Tick.
        if (!v.paused && !v.loop && v.elapsed >= v.length) {
            Record("End", it->first, v);
            // erase returns the next entry, so the loop goes on without using the erased iterator.
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
