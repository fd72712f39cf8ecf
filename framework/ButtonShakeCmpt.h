#pragma once
// ButtonShakeCmpt: an attention shake. While shown, an endless sequence plays: a shake of the
// local angles for `duration` seconds (strength ShackX/Y/Z degrees, shakeVibrato, shakeRandomness),
// then a pause of intervalTime. Built once, paused while hidden and resumed where it was.
#include "engine/core/Component.h"
#include "engine/motion/Sequence.h"

class ButtonShakeCmpt : public engine::Component {
public:
    float duration = 1.5f;
    float intervalTime = 3;
    float ShackX = 10;
    float ShackY = 10;
    float ShackZ = 10;
    float shakeRandomness = 90;
    int shakeVibrato = 10;

    // Kills the sequence (local angles back to 0) and plays a new one built the same way, with
    // randomness 90 whatever shakeRandomness says.
    void RefreshData();
    const engine::Sequence& sequence() const { return sequence_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build(float randomness);

    engine::Sequence sequence_;
};
