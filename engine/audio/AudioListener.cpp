/*
 * Holds one global volume, 1 at the start, and pushes each clamped change to the installed
 * backend; a backend installed later is given the value by AudioBackend::Set.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
float& Volume() {
    static float volume = 1;
    return volume;
}
}  // namespace

float AudioListener::volume() { return Volume(); }

void AudioListener::SetVolume(float volume) {
    Volume() = std::clamp(volume, 0.f, 1.f);
    AudioBackend::Get().SetMasterVolume(Volume());
}

ENGINE_REGISTER(AudioListener, Component) {}

ENGINE_ON_RESET(AudioListenerVolume) { Volume() = 1; }

}  // namespace engine
