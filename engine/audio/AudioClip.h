#pragma once
// AudioClip: a sound by resource name ("Sound/UI/click") with its length, read from the file's
// header without decoding or playing it.
//
// Length: WAV from the fmt and data chunks (a data chunk cut short by the end of the file counts
// the bytes present, with a warning: a player plays what is there); Ogg Vorbis from the last
// complete page's granule position over the identification header's sample rate (Ogg Opus: 48 kHz
// less the pre-skip). A file whose header is cut short or unreadable gives a clip of length 0 and
// an error log line, never a crash.
// Load is synchronous and cached per name; LoadAsync hands the clip over at the start of the next
// frame. A missing file gives null and a warning.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioInfo {
    bool ok = false;       // the header was readable
    float length = 0;      // seconds; 0 when !ok
    int frequency = 0;     // samples per second
    int channels = 0;
    int64_t samples = 0;   // sample frames
    std::string format;    // "wav", "vorbis", "opus" or ""
};

class AudioClip {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& resourceName);
    // done runs on the main thread in the next frame's input phase, with null if missing.
    static void LoadAsync(const std::string& resourceName, std::function<void(std::shared_ptr<AudioClip>)> done);
    // A clip from file bytes (not cached).
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string_view bytes);
    // A clip of a given length with no file (generated sounds, tests).
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int frequency = 44100, int channels = 1);
    // Reads a WAV or Ogg header from the bytes of a whole file; where names it in log lines.
    static AudioInfo ReadInfo(std::string_view bytes, std::string_view where);
    static void ClearCache();
    // The frame loop hands over finished async loads (called by the audio frame hook).
    static void DeliverAsyncLoads();

    const std::string& name() const { return name_; }
    // The file it was read from; "" for clips made in code.
    const std::string& path() const { return path_; }
    float length() const { return info_.length; }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    int64_t samples() const { return info_.samples; }
    const AudioInfo& info() const { return info_; }

    // The backend's handle for decoded audio; opaque to everything else.
    mutable std::shared_ptr<void> backendData;

private:
    std::string name_;
    std::string path_;
    AudioInfo info_;
};

}  // namespace engine
