// Audio: clip lengths from WAV and Ogg headers, loading, sources on the recording sink.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "KrPaths.h"

using namespace engine;

namespace {

// Builds small WAV, Ogg Vorbis and Opus files in memory, byte by byte, and checks the length and
// log entries that AudioClip::ReadInfo gives for whole and cut ones. The later tests load clips
// from the fixture folder, which is why they hand it to the Harness, and play them through
// AudioSource. The recording sink keeps the calls it receives, and its voices advance only as the
// Harness steps frames, so a test can tell the exact frame on which a sound ends.
const std::string kFixtures = std::string(KR_TEST_FIXTURES) + "/anim";

// Appends value in little-endian order, as WAV and Ogg store their numbers: a uint16_t of 312
// (0x0138) becomes 38 01. T sets the width of the field, so a literal needs it spelled out or it
// would be written as an int. Widening to 64 bits first keeps the shift valid for the upper bytes
// of a uint64_t.
template <class T>
void Put(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out += char((uint64_t(value) >> (8 * i)) & 0xFF);
}

// A PCM WAV; declaredData lets the header promise more than the file holds.
std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes, bool listChunk = false,
                int64_t declaredData = -1) {
    std::string fmt;
    // Bytes in one sample frame, over all channels: 2 channels of 16 bits give 4, so 44100 Hz runs
    // at 176400 bytes per second and 88200 bytes last half a second.
    uint16_t block = uint16_t(channels * bits / 8);
    Put<uint16_t>(fmt, 1), Put(fmt, channels), Put(fmt, rate), Put<uint32_t>(fmt, rate * block), Put(fmt, block), Put(fmt, bits);
    std::string body = "WAVE";
    // The declared size of 3 leaves out the padding byte, so a reader must step over 4 bytes to
    // land on "fmt ".
    if (listChunk) body += "LIST", Put<uint32_t>(body, 3), body += "abc", body += '\0';  // odd size, padded
    body += "fmt ", Put<uint32_t>(body, 16), body += fmt;
    body += "data", Put<uint32_t>(body, declaredData >= 0 ? uint32_t(declaredData) : dataBytes);
    body += std::string(dataBytes, '\x80');
    std::string out = "RIFF";
    Put<uint32_t>(out, uint32_t(body.size()));
    return out + body;
}

// One Ogg page holding one whole packet. Its size is written as a run of 255s and a remainder: 300
// bytes give 255 and 45, and an exact multiple of 255 ends in a 0. The count of these must fit in
// one byte, so a packet can be 65024 bytes at most. In type, 2 marks the first page of a stream
// and 4 the last.
std::string OggPage(uint8_t type, uint64_t granule, uint32_t sequence, const std::string& packet) {
    std::string p = "OggS";
    p += '\0', p += char(type);
    Put(p, granule), Put<uint32_t>(p, 0x1234), Put(p, sequence), Put<uint32_t>(p, 0);  // crc unchecked
    std::vector<uint8_t> lacing(packet.size() / 255, 255);
    lacing.push_back(uint8_t(packet.size() % 255));
    p += char(lacing.size());
    for (uint8_t l : lacing) p += char(l);
    return p + packet;
}

std::string VorbisId(uint32_t rate) {
    std::string id = "\x01vorbis";
    Put<uint32_t>(id, 0), id += char(2), Put(id, rate), Put<uint32_t>(id, 0), Put<uint32_t>(id, 128000), Put<uint32_t>(id, 0);
    id += char(0xB8), id += char(1);
    return id;
}

// Opus positions count at 48 kHz whatever input rate the header names, and preSkip samples are
// dropped from the start: a last position of 48312 less 312 is 48000, or 1 s.
std::string OpusHead(uint16_t preSkip) {
    std::string id = "OpusHead";
    id += char(1), id += char(2), Put(id, preSkip), Put<uint32_t>(id, 44100), Put<uint16_t>(id, 0), id += char(0);
    return id;
}

// The last position over the rate is the length: 88200 / 44100 = 2 s. The middle page, at 44100,
// is what remains to measure by when the last page is cut, hence 1 s in that case.
std::string Vorbis2s() {
    return OggPage(2, 0, 0, VorbisId(44100)) + OggPage(0, 44100, 1, std::string(300, 'a')) +
           OggPage(4, 88200, 2, std::string(100, 'b'));
}

struct LengthCase {
    const char* name;
    std::string bytes;
    float length;
    bool ok;
    LogType log;  // what the reading logs; Assert stands for "nothing"
};

class AudioClipLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(AudioClipLength, ReadsTheHeaderWithoutPlaying) {
    const auto& c = GetParam();
    testkit::Harness h(kFixtures);
    AudioInfo info = AudioClip::ReadInfo(c.bytes, c.name);
    EXPECT_EQ(info.ok, c.ok);
    EXPECT_NEAR(info.length, c.length, 1e-5);
    // No case expects a real Assert entry, which leaves that value free to mean an empty log;
    // otherwise exactly one entry of the given type is expected.
    if (c.log == LogType::Assert) EXPECT_TRUE(h.log.entries.empty()) << h.log.Text();
    else EXPECT_EQ(h.log.Count(c.log), 1) << h.log.Text();
}

// A file cut in its sound data still gives a length with a warning, while one cut in its headers
// gives an error and 0. WavDataCutShort promises 16000 bytes but holds 8000, so at 16000 bytes per
// second it lasts 0.5 s. The cut at 30 falls inside the "fmt " chunk, which ends at byte 36.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipLength,
    ::testing::Values(LengthCase{"WavMono16", Wav(8000, 1, 16, 16000), 1.f, true, LogType::Assert},
                      LengthCase{"WavStereoAfterOddChunk", Wav(44100, 2, 16, 88200, true), 0.5f, true, LogType::Assert},
                      LengthCase{"WavDataCutShort", Wav(8000, 1, 16, 8000, false, 16000), 0.5f, true, LogType::Warning},
                      LengthCase{"WavHeaderCutShort", Wav(8000, 1, 16, 16000).substr(0, 30), 0.f, false, LogType::Error},
                      LengthCase{"Empty", "", 0.f, false, LogType::Error},
                      LengthCase{"NotAudio", "hello, this is text", 0.f, false, LogType::Error},
                      LengthCase{"Vorbis", Vorbis2s(), 2.f, true, LogType::Assert},
                      LengthCase{"VorbisLastPageCut", Vorbis2s().substr(0, Vorbis2s().size() - 5), 1.f, true, LogType::Warning},
                      LengthCase{"VorbisFirstPageCut", Vorbis2s().substr(0, 40), 0.f, false, LogType::Error},
                      LengthCase{"VorbisHeaderPageOnly", OggPage(2, 0, 0, VorbisId(44100)), 0.f, false, LogType::Error},
                      LengthCase{"Opus", OggPage(2, 0, 0, OpusHead(312)) + OggPage(4, 48312, 1, "x"), 1.f, true, LogType::Assert}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClip, LoadsByPathCachedAndAsyncInTheNextFrame) {
    testkit::Harness h(kFixtures);
    auto click = AudioClip::Load("Sound/UI/click");
    ASSERT_TRUE(click);
    EXPECT_FLOAT_EQ(click->length(), 0.25f);
    EXPECT_EQ(click->frequency(), 1000);
    EXPECT_EQ(AudioClip::Load("Sound/UI/click"), click);

    std::vector<std::shared_ptr<AudioClip>> got;
    AudioClip::LoadAsync("Sound/UI/click", [&](std::shared_ptr<AudioClip> c) { got.push_back(c); });
    // A clip that is not found still calls back, with a null pointer, so a caller waiting for its
    // answer is not left hanging.
    AudioClip::LoadAsync("Sound/UI/none", [&](std::shared_ptr<AudioClip> c) { got.push_back(c); });
    EXPECT_TRUE(got.empty());
    h.Frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], click);
    EXPECT_FALSE(got[1]);
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "'Sound/UI/none' not found"));
}

TEST(AudioSource, RecordingSinkEndsAVoiceAfterTheClipLengthInUnscaledTime) {
    testkit::Harness h(kFixtures);
    auto* sink = RecordingAudioBackend::Active();
    ASSERT_TRUE(sink);
    auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(AudioClip::Load("Sound/UI/click"));
    src->SetVolume(0.8f);
    Time::SetTimeScale(0);  // a paused game still hears its UI
    src->Play();
    ASSERT_EQ(sink->calls().back().op, "Play");
    EXPECT_EQ(sink->calls().back().clip, "Sound/UI/click");
    EXPECT_FLOAT_EQ(sink->calls().back().volume, 0.8f);
    // A Harness frame is 1/64 s, so the 0.25 s clip ends on frame 16 and is still heard after 15.
    h.Frames(15);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(sink->IsAudible("Sound/UI/click"));
    h.Frame();  // 0.25 s
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(sink->IsAudible("Sound/UI/click"));

    src->Play();  // a paused voice outlasts its length and goes on from where it was
    h.Frames(8);
    src->Pause();
    h.Frames(40);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.125f);
    src->UnPause();
    // 8 frames were played before the pause, so 7 more make 15 and the next one ends the clip; the
    // 40 paused frames do not count.
    h.Frames(7);
    EXPECT_TRUE(src->isPlaying());
    h.Frame();
    EXPECT_FALSE(src->isPlaying());

    src->SetLoop(true);
    src->Play();
    // 64 frames are 1 s, four times the length of the clip.
    h.Frames(64);
    EXPECT_TRUE(src->isPlaying());
    AudioListener::SetVolume(0);  // playing, but nobody hears it
    EXPECT_FALSE(sink->IsAudible("Sound/UI/click"));
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, OneShotsPlayBesideTheClipAndStopWithTheSource) {
    testkit::Harness h(kFixtures);
    auto* sink = RecordingAudioBackend::Active();
    auto* go = GameObject::Create("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->SetVolume(0.5f);
    src->PlayOneShot(AudioClip::Create("coin", 1.f), 0.5f);
    src->PlayOneShot(AudioClip::Create("coin", 1.f), 1.f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(sink->PlayCount("coin"), 2);
    // The source's volume times the one-shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(sink->calls()[0].volume, 0.25f);
    src->SetMute(true);
    EXPECT_FALSE(sink->IsAudible("coin"));
    go->SetActive(false);  // deactivation stops every voice of the source
    EXPECT_EQ(sink->activeVoiceCount(), 0);
    src->Play();
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "Play without a clip"));
}

}  // namespace
