#pragma once
// SpriteFrameAnim: steps the Image of its object through named sprites (LoadSpriteManager), one
// every frameSpeed seconds of unscaled time, so it runs on while the game is paused. The first
// sprite shows after one frameSpeed, not at start; after the last name it starts again at the
// first. The remainder of a step is dropped (the clock restarts at 0 on each change).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class SpriteFrameAnim : public engine::Component {
public:
    float frameSpeed = 0.2f;
    std::vector<std::string> spriteArr;

    engine::Ref<engine::Image> img;
    float time = 0;
    int spIndex = 0;

protected:
    void Start() override;
    void Update() override;
};
