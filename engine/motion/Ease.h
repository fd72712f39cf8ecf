#pragma once
// Named eases: functions that remap a tween's linear progress t in [0, 1].
// Every ease maps 0 to 0 and 1 to 1 exactly (so a tween ends on its exact end value); between
// the ends Back and Elastic overshoot below 0 or above 1.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The eased value of t; t is clamped to [0, 1] first.
float EvaluateEase(Ease ease, float t);

// "OutBack" <-> Ease::OutBack. ParseEase returns false (out unchanged) for an unknown name.
const char* EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
