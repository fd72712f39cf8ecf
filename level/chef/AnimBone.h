#pragma once
// AnimBone: the body-part nodes shown while one animator state plays (PlayerAnimBone).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

struct AnimBone {
    std::string animName;
    std::vector<engine::Ref<engine::Transform>> showTranList;
};
