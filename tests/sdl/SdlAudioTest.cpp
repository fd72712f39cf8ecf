// Sound through SDL2_mixer with SDL's dummy audio driver, and the fallback without a device.
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/testing/Harness.h"
#include "sdl/SdlTestSupport.h"
#include "KrPaths.h"

namespace {

using engine::LogType;

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { sdltest::UseHeadlessDrivers(); }
    // Counts over the whole log of the test's harness, so the number adds up across attempts
    // within one test: 1 after the first failed open, 2 after the second.
    int NoDeviceLines() const {
        int n = 0;
        for (auto& e : h.log.entries) n += e.text.find("no audio device") != std::string::npos;
        return n;
    }
    engine::testkit::Harness h{std::string(KR_TEST_FIXTURES) + "/sdl"};
};

TEST_F(SdlAudioTest, PlaysStopsAndAppliesTheGlobalVolume) {
    auto owned = engine::SdlAudioBackend::Open();
    ASSERT_NE(owned, nullptr) << h.log.Text();
    // The move below empties owned, so the test keeps this plain pointer to reach the backend
    // while it is installed; it is not used after Set(nullptr).
    auto* mixer = owned.get();
    engine::AudioBackend::Set(std::move(owned));

    auto clip = engine::AudioClip::Load("Sound/tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.5, 1e-3);
    engine::VoiceRequest r;
    r.clip = clip;
    r.volume = 0.5f;
    engine::VoiceId voice = mixer->Play(r);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(mixer->IsActive(voice));
    // SDL_mixer's volumes run from 0 to 128: the request's 0.5 gives 64, and the listener's 0.5 on
    // top gives 32, applied to a voice that is already playing.
    EXPECT_EQ(mixer->MixerVolume(voice), 64);
    engine::AudioListener::SetVolume(0.5f);
    EXPECT_EQ(mixer->MixerVolume(voice), 32);

    mixer->Seek(voice, 0.25f);
    EXPECT_TRUE(mixer->IsActive(voice));
    EXPECT_FLOAT_EQ(mixer->Position(voice), 0.25f);
    EXPECT_EQ(mixer->MixerVolume(voice), 32);  // a seek keeps the volume

    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsActive(voice));
    EXPECT_EQ(mixer->activeVoiceCount(), 0);
    engine::AudioBackend::Set(nullptr);
}

TEST_F(SdlAudioTest, UnplayableClipsDoNotStartAndWarnOnce) {
    auto mixer = engine::SdlAudioBackend::Open();
    ASSERT_NE(mixer, nullptr);
    // Both clips must exist as objects, even the one from the broken file: the failure is expected
    // from Play, as voice id 0.
    std::shared_ptr<engine::AudioClip> clips[] = {
        engine::AudioClip::Create("Generated", 1.0f),  // no file behind it
        engine::AudioClip::Load("Sound/broken"),       // a file that is no sound
    };
    for (auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        engine::VoiceRequest r;
        r.clip = clip;
        EXPECT_EQ(mixer->Play(r), 0u);
        // The second attempt fails too but must add no second warning.
        EXPECT_EQ(mixer->Play(r), 0u);
        int warnings = 0;
        // The log still holds the first clip's warning in the second round, so entries are matched
        // by clip name as well.
        for (auto& e : h.log.entries)
            warnings += e.type == LogType::Warning && e.text.find("SdlAudio") != std::string::npos &&
                        e.text.find(clip->name()) != std::string::npos;
        EXPECT_EQ(warnings, 1) << clip->name();
    }
}

TEST_F(SdlAudioTest, WithoutADeviceTheRecordingSinkStaysAndOneLineSaysSo) {
    // Replaces the driver chosen in SetUp (the last argument, 1, allows overwriting), so it must
    // come before Open.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(engine::SdlAudioBackend::Open(), nullptr);
    EXPECT_EQ(NoDeviceLines(), 1);

    engine::SdlApp app;
    engine::SdlApp::Options o;
    o.realClock = false;
    ASSERT_TRUE(app.Start(o));
    EXPECT_NE(engine::RecordingAudioBackend::Active(), nullptr);
    EXPECT_EQ(NoDeviceLines(), 2);  // one more for the app's own attempt
    // A missing device must not stop the app's start or be logged as an error.
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
}

}  // namespace
