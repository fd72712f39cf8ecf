#pragma once
// TavroAnimator: plays one animator state on demand. PlayAnim() plays `anim` on `layer` from the
// normalized time `time`, its first pose showing in the same frame; without an animator on the
// object it logs "找不到动画控制器".
#include <string>

#include "engine/core/Component.h"

class TavroAnimator : public engine::Component {
public:
    std::string anim;
    int layer = 0;
    float time = 0;

    void PlayAnim();
};
