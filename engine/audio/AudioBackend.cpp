/*
 * Owns the single installed backend and joins it to the frame loop: the first Get registers the
 * frame hook and fills an empty slot with a recording sink.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

// Never freed: sources may stop their voices while statics are torn down at exit.
AudioBackend*& Installed() {
    static AudioBackend* backend = nullptr;
    return backend;
}

// Loads are delivered first, so a voice started by their callbacks gets its first Tick in this
// same frame.
void FrameHook() {
    AudioClip::DeliverAsyncLoads();
    AudioBackend::Get().Tick();
}

}  // namespace

AudioBackend& AudioBackend::Get() {
    static const bool hooked = (Engine::AddSystem(FramePhase::Input, FrameHook, 100), true);
    (void)hooked;
    if (!Installed()) Set(nullptr);
    return *Installed();
}

void AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    delete Installed();
    Installed() = backend.release();
    // A new backend has not heard earlier volume changes, so it gets the current one.
    Installed()->SetMasterVolume(AudioListener::volume());
}

VoiceId AudioBackend::NewVoiceId() {
    static VoiceId next = 0;
    // Counting starts at 1, which leaves 0 free to mean no voice.
    return ++next;
}

ENGINE_ON_RESET(AudioBackend) { AudioBackend::Set(nullptr); }

}  // namespace engine
