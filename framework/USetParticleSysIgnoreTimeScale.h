#pragma once
// USetParticleSysIgnoreTimeScale: keeps the particle effects below its object running on
// unscaled time, so a panel's effects play on while the game speed is 0 (pause). When it starts
// it collects the active particle systems below its object (children included) and switches each
// to unscaled time; they keep playing from where they are, nothing restarts, and each advances
// once per frame by the unscaled frame time.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

class USetParticleSysIgnoreTimeScale : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleChildren;

protected:
    void Start() override;
};
