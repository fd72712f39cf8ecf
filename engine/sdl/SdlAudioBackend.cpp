/*
 * Plays audio clips as voices on SDL2_mixer channels. Play decodes a clip, or reuses the decoding
 * kept in the clip, starts it on a free channel and records a voice under a new id; the other
 * voice calls look that id up and act on its channel. Tick has to run once per frame: it advances
 * positions, restarts loops and drops finished voices. Decoded samples can outlive the backend
 * inside clips, so both sides share a Store, through which the destructor frees them before the
 * mixer closes.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <unordered_set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr int kChannels = 64;
}

// Every decoded clip, so they can all be freed before the mixer closes.
struct SdlAudioBackend::Store {
    // Goes false when the backend closes. A clip may still hold a Decoded after that, and its
    // destructor must then not call into the mixer.
    bool open = true;
    std::unordered_set<Decoded*> decoded;
};

struct SdlAudioBackend::Decoded {
    // Shared ownership keeps the set valid for the erase in the destructor, even when the backend
    // is already gone.
    std::shared_ptr<Store> store;
    Mix_Chunk* chunk = nullptr;
    bool failed = false;
    float length = 0;

    explicit Decoded(std::shared_ptr<Store> s) : store(std::move(s)) { store->decoded.insert(this); }
    ~Decoded() {
        if (store->open) Free();
        store->decoded.erase(this);
    }
    // Clears the pointer, so the backend's sweep and the later destructor can both call it. The
    // object stays in the set, which lets the sweep iterate while freeing.
    void Free() {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("SdlAudio: no audio device (") + SDL_GetError() + "); sounds go to the recording sink");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        Debug::Log("SdlAudio: no audio device (" + (why.empty() ? std::string("the mixer could not open") : why) +
                   "); sounds go to the recording sink");
        // Balances the init above, since no object exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other figures than requested. Chunks are decoded to the opened
    // format, so byte offsets and lengths must come from these.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, channels, SDL_AUDIO_BITSIZE(format) / 8));
}

// The figures are held to at least 1 because Decode divides by their product.
SdlAudioBackend::SdlAudioBackend(int frequency, int channels, int bytesPerSample)
    : frequency_(std::max(1, frequency)), channels_(std::max(1, channels)), bytesPerSample_(std::max(1, bytesPerSample)),
      store_(std::make_shared<Store>()) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop before the memory they read goes away; then voices drop their views, and
    // chunks still held by clips are freed while the mixer is open.
    Mix_HaltChannel(-1);
    voices_.clear();
    for (auto* d : store_->decoded) d->Free();
    store_->open = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SdlAudioBackend::Decoded> SdlAudioBackend::Decode(const AudioClip& clip) {
    auto& slot = clip.backendData;
    // The slot is untyped, so its address is looked up in this backend's set before the cast. An
    // entry left by another backend is not found and gets replaced.
    if (slot && store_->decoded.count(static_cast<Decoded*>(slot.get()))) return std::static_pointer_cast<Decoded>(slot);
    auto d = std::make_shared<Decoded>(store_);
    // Stored before loading, so a failure is remembered too and the warning is not repeated at the
    // next Play.
    slot = d;
    std::optional<std::string> bytes;
    if (!clip.path().empty()) {
        std::ifstream in(clip.path(), std::ios::binary);
        if (in) bytes = std::string(std::istreambuf_iterator<char>(in), {});
    }
    if (!bytes) {
        Debug::LogWarning("SdlAudio: clip '" + clip.name() + "' has no sound file to play");
        d->failed = true;
        return d;
    }
    // Closed here rather than by the mixer, which leaks the stream on some failures.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    d->chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!d->chunk) {
        Debug::LogWarning("SdlAudio: cannot decode clip '" + clip.name() + "': " + Mix_GetError());
        d->failed = true;
        return d;
    }
    // At 44100 Hz, 2 channels and 2 bytes per sample a second takes 176400 bytes, so 352800 bytes
    // last 2 seconds.
    d->length = float(d->chunk->alen) / float(frequency_ * channels_ * bytesPerSample_);
    return d;
}

// For a late start this fills view, which the caller must keep alive while the channel plays,
// because the mixer reads the chunk through that pointer.
int SdlAudioBackend::Start(const std::shared_ptr<Decoded>& d, float from, bool loop, std::unique_ptr<Mix_Chunk>& view) {
    Mix_Chunk* play = d->chunk;
    view.reset();
    Uint32 frame = Uint32(channels_ * bytesPerSample_);
    // Cut to whole frames before scaling to bytes, so channels stay aligned: 0.5 s at 44100 Hz in
    // 16-bit stereo is 22050 frames, or byte 88200.
    Uint32 offset = Uint32(std::max(0.f, from) * float(frequency_)) * frame;
    if (offset > 0 && offset < d->chunk->alen) {
        // The samples from the start point on, sharing the decoded buffer.
        view = std::make_unique<Mix_Chunk>(*d->chunk);
        view->allocated = 0;
        view->abuf = d->chunk->abuf + offset;
        view->alen = d->chunk->alen - offset;
        play = view.get();
        loop = false;  // the first pass starts late; Tick loops from the beginning after it
    } else if (offset >= d->chunk->alen && offset > 0) {
        return -1;  // past the end: nothing to play
    }
    int channel = Mix_PlayChannel(-1, play, loop ? -1 : 0);
    if (channel < 0) return -1;
    // A voice that ended on this channel before Tick saw it is over.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.channel == channel ? voices_.erase(it) : std::next(it);
    return channel;
}

void SdlAudioBackend::ApplyVolume(int channel, float volume) const {
    // A voice at 0.5 under a master of 0.5 gives 0.25 of 128, so 32.
    Mix_Volume(channel, int(std::lround(std::clamp(volume * master_, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

VoiceId SdlAudioBackend::Play(const VoiceRequest& r) {
    if (!r.clip) return 0;
    auto d = Decode(*r.clip);
    if (d->failed) return 0;
    Voice v;
    v.decoded = d;
    v.volume = r.volume;
    v.loop = r.loop;
    v.position = std::max(0.f, r.startTime);
    v.channel = Start(d, r.startTime, r.loop, v.view);
    if (v.channel < 0) return 0;
    ApplyVolume(v.channel, v.volume);
    VoiceId id = NewVoiceId();
    voices_[id] = std::move(v);
    return id;
}

void SdlAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Halted before the erase, because the voice may own the view the channel is reading.
    Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void SdlAudioBackend::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    if (paused) Mix_Pause(it->second.channel);
    else Mix_Resume(it->second.channel);
}

void SdlAudioBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    ApplyVolume(it->second.channel, volume);
}

void SdlAudioBackend::SetPitch(VoiceId, float) {}

void SdlAudioBackend::SetLoop(VoiceId id, bool loop) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.loop == loop) return;
    Voice& v = it->second;
    v.loop = loop;
    // Turning a loop off lets the current pass finish; turning it on restarts the clip in Tick.
    if (!loop) {
        // At 1.25 s into a 2 s clip, 750 ms are left and the channel expires after 751; the added
        // millisecond makes up for the truncation.
        double left = std::max(0.0, double(v.decoded->length) - v.position);
        Mix_ExpireChannel(v.channel, int(left * 1000) + 1);
    }
}

void SdlAudioBackend::Seek(VoiceId id, float seconds) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Taken out of the map first: Start erases voices recorded on the channel it gets, and after
    // the halt that can be this very channel.
    Voice v = std::move(it->second);
    voices_.erase(it);
    Mix_HaltChannel(v.channel);
    v.position = std::clamp(double(seconds), 0.0, double(v.decoded->length));
    v.channel = Start(v.decoded, float(v.position), v.loop, v.view);
    if (v.channel < 0) return;  // sought past the end: the voice is over
    ApplyVolume(v.channel, v.volume);
    if (v.paused) Mix_Pause(v.channel);
    voices_[id] = std::move(v);
}

bool SdlAudioBackend::IsActive(VoiceId id) const { return voices_.count(id) > 0; }

float SdlAudioBackend::Position(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.f : float(it->second.position);
}

int SdlAudioBackend::MixerVolume(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? -1 : Mix_Volume(it->second.channel, -1);
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
    for (auto& [id, v] : voices_) ApplyVolume(v.channel, v.volume);
}

void SdlAudioBackend::Tick() {
    double dt = Time::UnscaledDeltaTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += dt;
        float length = v.decoded->length;
        // A 2 s loop at 1.9 s that advances 0.2 s wraps to 0.1 s. The length test keeps fmod from
        // dividing by zero.
        if (v.loop && length > 0) v.position = std::fmod(v.position, double(length));
        // The mixer counts a paused channel as playing, so pausing does not end a voice.
        if (Mix_Playing(v.channel)) {
            ++it;
            continue;
        }
        if (v.loop && !v.paused) {  // a late-started first pass ended: loop the whole clip
            Mix_Chunk* chunk = v.decoded->chunk;
            v.view.reset();
            if (Mix_PlayChannel(v.channel, chunk, -1) >= 0) {
                v.position = 0;
                ++it;
                continue;
            }
        }
        it = voices_.erase(it);
    }
}

}  // namespace engine
