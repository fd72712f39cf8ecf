#pragma once
// PlayerAnim: one step of the chef's animation programme (PlayerAnimCtrl).
#include <string>

struct PlayerAnim {
    std::string animName;  // the animator state cross-faded to
    float waitTime = 0;    // seconds until the next step
    int playCount = -1;    // plays allowed in the component's life; 0 or less: no limit
};
