/*
 * Works out a clip's length and format from a few reads of its bytes. The parsers see the data
 * only through a ReadAt callback, so one set of code serves both bytes in memory and an open file.
 * ReadAny picks the WAV or Ogg parser by the first four bytes, and each parser returns a filled
 * AudioInfo or the empty one from Fail. Load keeps its results in a shared cache, and asynchronous
 * requests wait in a shared list until the audio frame hook calls DeliverAsyncLoads, which goes
 * through Load as well.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/services/Resources.h"

namespace engine {
namespace {

// Reads up to count bytes at offset; fewer at the end of the data.
using ReadAt = std::function<std::string(uint64_t offset, size_t count)>;

// These three build little-endian numbers byte by byte: 0x44 0xAC gives 0xAC44, or 44100. The
// uint8_t casts keep bytes above 127 from turning negative. There is no bounds check, so callers
// must first make sure that the bytes exist.
uint32_t U16(const std::string& b, size_t at) { return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8; }
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint64_t U64(const std::string& b, size_t at) { return uint64_t(U32(b, at)) | uint64_t(U32(b, at + 4)) << 32; }

// Logs the reason and returns a default AudioInfo, so a parser can give up with one return and the
// result has ok false and length 0.
AudioInfo Fail(std::string_view where, const std::string& why) {
    Debug::LogError("AudioClip " + std::string(where) + ": " + why + "; length 0");
    return {};
}

// Walks the chunk list from byte 12, after the RIFF header, and returns at the first data chunk.
// Chunks other than fmt and data are stepped over without reading their bodies.
AudioInfo ReadWav(const ReadAt& read, uint64_t size, std::string_view where) {
    std::string riff = read(0, 12);
    if (riff.size() < 12 || riff.compare(8, 4, "WAVE") != 0) return Fail(where, "truncated or not a WAVE file");
    AudioInfo info;
    info.format = "wav";
    uint32_t formatTag = 0, byteRate = 0, blockAlign = 0;
    bool haveFmt = false;
    uint64_t offset = 12;
    while (offset + 8 <= size) {
        std::string head = read(offset, 8);
        if (head.size() < 8) break;
        uint32_t chunkSize = U32(head, 4);
        uint64_t body = offset + 8;
        if (head.compare(0, 4, "fmt ") == 0) {
            std::string fmt = read(body, 16);
            if (chunkSize < 16 || fmt.size() < 16) return Fail(where, "truncated fmt chunk");
            formatTag = U16(fmt, 0);
            info.channels = int(U16(fmt, 2));
            info.frequency = int(U32(fmt, 4));
            byteRate = U32(fmt, 8);
            blockAlign = U16(fmt, 12);
            haveFmt = true;
        } else if (head.compare(0, 4, "data") == 0) {
            // The length is computed from the fmt values, so they have to be known by the time the
            // data chunk is reached.
            if (!haveFmt) return Fail(where, "data chunk before the fmt chunk");
            if (info.frequency <= 0 || byteRate == 0 || blockAlign == 0) return Fail(where, "bad fmt chunk");
            // The header may promise more than the file holds: with chunkSize 1000 and 600 bytes
            // left, present is 600 and the length comes from those.
            uint64_t present = std::min<uint64_t>(chunkSize, size - body);
            if (present < chunkSize)
                Debug::LogWarning("AudioClip " + std::string(where) + ": data chunk truncated (" + std::to_string(present) +
                                  " of " + std::to_string(chunkSize) + " bytes)");
            bool pcmLike = formatTag == 1 || formatTag == 3 || formatTag == 0xFFFE;
            if (pcmLike) {
                // Integer division drops a partial last block. 176400 bytes at blockAlign 4 give
                // 44100 samples, which is 1 second at 44100 Hz.
                info.samples = int64_t(present / blockAlign);
                info.length = float(double(info.samples) / info.frequency);
            } else {  // compressed WAV: the average byte rate is all the header promises
                info.length = float(double(present) / byteRate);
                info.samples = int64_t(double(info.length) * info.frequency);
            }
            info.ok = true;
            return info;
        }
        // RIFF chunks are padded to an even size and the pad byte is not counted in chunkSize: a
        // 5-byte body moves the offset on by 6. Without this, the next chunk header would be read
        // one byte early.
        offset = body + chunkSize + (chunkSize & 1);
    }
    return Fail(where, haveFmt ? "no data chunk (truncated?)" : "no fmt chunk (truncated?)");
}

// A complete Ogg page header at pos in buf: its total length, or 0.
size_t OggPageLength(const std::string& buf, size_t pos) {
    // The fixed part of a page header is 27 bytes, and its last byte counts the entries of the
    // segment table that follows. Both size checks must come before the bytes they cover are read.
    if (pos + 27 > buf.size() || buf.compare(pos, 4, "OggS") != 0 || buf[pos + 4] != 0) return 0;
    size_t segments = uint8_t(buf[pos + 26]);
    if (pos + 27 + segments > buf.size()) return 0;
    size_t body = 0;
    // The body is the sum of the table entries: two segments of 255 and 10 bytes make a page of 27
    // + 2 + 265 = 294 bytes.
    for (size_t i = 0; i < segments; ++i) body += uint8_t(buf[pos + 27 + i]);
    size_t total = 27 + segments + body;
    return pos + total <= buf.size() ? total : 0;
}

AudioInfo ReadOgg(const ReadAt& read, uint64_t size, std::string_view where) {
    // Enough for the fixed page header, the largest possible segment table and the start of the
    // identification packet, whose fields are read below.
    std::string first = read(0, 27 + 255 + 64);
    if (first.size() < 27 || first.size() < 27 + size_t(uint8_t(first[26]))) return Fail(where, "truncated first Ogg page");
    uint32_t serial = U32(first, 14);
    size_t segments = uint8_t(first[26]);
    size_t at = 27 + segments;
    AudioInfo info;
    uint64_t preSkip = 0;
    if (first.size() >= at + 16 && first[at] == 1 && first.compare(at + 1, 6, "vorbis") == 0) {
        info.format = "vorbis";
        info.channels = uint8_t(first[at + 11]);
        info.frequency = int(U32(first, at + 12));
    } else if (first.size() >= at + 19 && first.compare(at, 8, "OpusHead") == 0) {
        info.format = "opus";
        info.channels = uint8_t(first[at + 9]);
        preSkip = U16(first, at + 10);
        info.frequency = 48000;  // Opus granules count 48 kHz samples whatever the input rate
    } else {
        return Fail(where, "no Vorbis or Opus identification header");
    }
    if (info.frequency <= 0) return Fail(where, "sample rate 0");

    // The last complete page of the stream carrying a granule position (-1 marks none).
    bool truncated = false;
    // Searches the last 128 KiB first and widens the window fourfold up to the whole file, so a
    // normal file needs one small read. Each pass rescans its window from the end.
    for (uint64_t window = std::min<uint64_t>(size, 1 << 17);; window = std::min<uint64_t>(size, window * 4)) {
        uint64_t start = size - window;
        std::string tail = read(start, size_t(window));
        // Goes backwards so that the first match is the last page. pos is unsigned, so the loop
        // must leave at 0 before the decrement would wrap around.
        for (size_t pos = tail.size() >= 4 ? tail.size() - 4 : 0;; --pos) {
            if (tail[pos] == 'O' && tail.compare(pos, 4, "OggS") == 0) {
                size_t len = OggPageLength(tail, pos);
                if (len == 0) {
                    // A page mark with room for a header but no complete page behind it means a
                    // cut page or stray bytes; the search goes on to earlier pages and the fact is
                    // kept for the warning.
                    truncated = truncated || pos + 27 <= tail.size();
                } else if (U32(tail, pos + 14) == serial) {
                    uint64_t granule = U64(tail, pos + 6);
                    if (granule != ~uint64_t(0)) {
                        // Also keeps the unsigned subtraction below from wrapping. For Opus,
                        // granule 48312 with pre-skip 312 gives 48000 samples, or 1 second.
                        if (granule <= preSkip) return Fail(where, "no audio pages (truncated?)");
                        if (truncated || pos + len < tail.size())
                            Debug::LogWarning("AudioClip " + std::string(where) + ": Ogg stream truncated or followed by junk");
                        info.samples = int64_t(granule - preSkip);
                        info.length = float(double(info.samples) / info.frequency);
                        info.ok = true;
                        return info;
                    }
                }
            }
            if (pos == 0) break;
        }
        if (window >= size) break;
    }
    return Fail(where, "no complete Ogg page with a granule position (truncated?)");
}

AudioInfo ReadAny(const ReadAt& read, uint64_t size, std::string_view where) {
    std::string magic = read(0, 4);
    if (magic.size() < 4) return Fail(where, "file too short");
    if (magic == "RIFF") return ReadWav(read, size, where);
    if (magic == "OggS") return ReadOgg(read, size, where);
    return Fail(where, "neither WAV nor Ogg");
}

struct Pending {
    std::string name;
    std::function<void(std::shared_ptr<AudioClip>)> done;
    // The frame in which the request was made; delivery waits for a later one.
    uint64_t frame;
};

struct ClipState {
    std::map<std::string, std::shared_ptr<AudioClip>> cache;
    std::vector<Pending> pending;
};

ClipState& S() {
    // Allocated once and never freed, so the cache stays usable while other statics are torn down.
    static auto* s = new ClipState;
    return *s;
}

}  // namespace

AudioInfo AudioClip::ReadInfo(std::string_view bytes, std::string_view where) {
    // The lambda holds a view, not a copy, so the caller's bytes must stay alive during this call,
    // though not after it.
    ReadAt read = [bytes](uint64_t offset, size_t count) {
        if (offset >= bytes.size()) return std::string();
        return std::string(bytes.substr(size_t(offset), count));
    };
    return ReadAny(read, bytes.size(), where);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string_view bytes) {
    auto clip = std::make_shared<AudioClip>();
    // Must come before the move below, because ReadInfo uses name for its log lines.
    clip->info_ = ReadInfo(bytes, name);
    clip->name_ = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->info_.ok = true;
    clip->info_.length = std::max(0.f, lengthSeconds);
    clip->info_.frequency = frequency;
    clip->info_.channels = channels;
    // 1.5 seconds at 44100 Hz give 66150 samples; a negative length has already become 0.
    clip->info_.samples = int64_t(double(clip->info_.length) * frequency);
    return clip;
}

// Failures that return null are not cached, so a later call looks for the file again. A file that
// opens but has a bad header is cached as a clip of length 0.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourceName) {
    auto& cache = S().cache;
    if (auto it = cache.find(resourceName); it != cache.end()) return it->second;
    auto path = Resources::ResolvePath(resourceName);
    if (!path) {
        Debug::LogWarning("AudioClip: '" + resourceName + "' not found");
        return nullptr;
    }
    std::ifstream in(*path, std::ios::binary);
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    if (!in || end < 0) {
        Debug::LogError("AudioClip: cannot read " + path->string());
        return nullptr;
    }
    uint64_t size = uint64_t(end);
    // Only the header and the tail are read, so long music costs no more than a click.
    ReadAt read = [&in, size](uint64_t offset, size_t count) {
        if (offset >= size) return std::string();
        std::string out(size_t(std::min<uint64_t>(count, size - offset)), '\0');
        // A short read leaves the stream in a failed state, in which later seeks and reads do
        // nothing.
        in.clear();
        in.seekg(std::streamoff(offset));
        in.read(out.data(), std::streamsize(out.size()));
        out.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
        return out;
    };
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = resourceName;
    clip->path_ = path->string();
    clip->info_ = ReadAny(read, size, resourceName);
    cache[resourceName] = clip;
    return clip;
}

void AudioClip::LoadAsync(const std::string& resourceName, std::function<void(std::shared_ptr<AudioClip>)> done) {
    AudioBackend::Get();  // makes sure the frame hook that delivers runs
    S().pending.push_back({resourceName, std::move(done), Time::FrameCount()});
}

void AudioClip::DeliverAsyncLoads() {
    auto& pending = S().pending;
    // Due requests are moved out before any callback runs, since a callback may call LoadAsync and
    // grow pending, which would invalidate an iterator into it.
    std::vector<Pending> ready;
    for (auto it = pending.begin(); it != pending.end();) {
        // A request made in frame 10 is passed over for the rest of that frame and delivered in
        // frame 11.
        if (it->frame < Time::FrameCount()) {
            ready.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : ready) {
        // The file is read here, on the calling thread. Two requests for the same name get the
        // same clip through the cache.
        auto clip = Load(p.name);
        if (p.done) p.done(clip);
    }
}

// Drops only the cache's own references: clips still held elsewhere live on, and the next Load of
// their name makes a new object.
void AudioClip::ClearCache() { S().cache.clear(); }

ENGINE_ON_RESET(AudioClips) {
    S().cache.clear();
    // Waiting requests are dropped without calling their callbacks.
    S().pending.clear();
}

}  // namespace engine
