#pragma once
// Rotate: spins its object about the vertical axis at 100 degrees per second of frame time, from
// the world angles it had at start.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 euler_;
};
