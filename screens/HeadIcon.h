#pragma once
// HeadIcon: one cell of the profile window's head grid: the head picture and its selection frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class HeadIcon : public engine::Component {
public:
    engine::Ref<engine::GameObject> chooseBg;
    engine::Ref<engine::Image> headIconImg;

    // Shows the picture "head" + index and the frame only when chosen.
    void Init(int index, bool chosen);
};
