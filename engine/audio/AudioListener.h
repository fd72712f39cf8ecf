#pragma once
// AudioListener: the global volume every voice is multiplied by. The component form lets scene
// descriptions carry a listener (on the camera); the volume is global either way.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    // Clamped to [0, 1]; passed on to the installed backend at once.
    static void SetVolume(float volume);
};

}  // namespace engine
