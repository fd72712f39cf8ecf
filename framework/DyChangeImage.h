#pragma once
// DyChangeImage: cycles the Image of its object through the sprites of imageList, one every
// changeTime seconds of game (scaled) time, so it stops while the game is paused. When created
// it shows the sprite at curChangeIndex (its layout value, clamped to the list). An empty list
// does nothing.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class DyChangeImage : public engine::Component {
public:
    float changeTime = 1;
    std::vector<std::shared_ptr<engine::Sprite>> imageList;
    int curChangeIndex = 0;

    engine::Ref<engine::Image> curImg;
    bool CanChange = false;
    float recordChangeTime = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void Show();
};
