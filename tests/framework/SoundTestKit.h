#pragma once
// Shared set-up of the sound tests: a harness on the sound fixture (groups Music 1, UI 2, FX 2
// channels; clips of known lengths), the configuration loaded, and small probes.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/testing/Harness.h"
#include "framework/UDataSoundProp.h"
#include "framework/USoundChannel.h"
#include "framework/USoundGroup.h"
#include "framework/USoundManager.h"
#include "KrPaths.h"

class SoundTestBase : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/sound"};

    void SetUp() override { USoundManager::LoadConfig(); }

    // Frames of the harness step (1/64 s) covering the seconds given.
    void Seconds(double seconds) { h.Frames(int(seconds * 64 + 0.5)); }

    static USoundGroup& Group(const std::string& name) { return *USoundManager::GetGroup(name); }
    static USoundChannel& Channel(const std::string& group, int index) { return Group(group).GetChannels()[size_t(index)]; }
    // The channel's index in its group, or -1 for none.
    static int IndexOf(const std::string& group, const USoundChannel* channel) {
        auto& channels = Group(group).GetChannels();
        for (size_t i = 0; i < channels.size(); ++i)
            if (&channels[i] == channel) return int(i);
        return -1;
    }
    static std::string Holding(const USoundChannel& c) { return c.PlayingSoundProp() ? c.PlayingSoundProp()->name : ""; }
    static float SourceVolume(const std::string& prop) {
        engine::AudioSource* source = USoundManager::GetAudioSource(prop);
        return source ? source->volume() : -1.f;
    }
    static engine::RecordingAudioBackend& Sink() { return *engine::RecordingAudioBackend::Active(); }
};
