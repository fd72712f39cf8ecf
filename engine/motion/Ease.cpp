/*
 * Turns linear progress into eased progress with closed-form formulas, and maps eases to their
 * names and back. EvaluateEase settles both ends before its switch, so the formulas see only
 * values strictly between 0 and 1. The power and bounce families share small helpers, while one
 * table serves both name lookups. Nothing here keeps state between calls.
 */
#include "engine/motion/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that neighbours
// meet at height 1, because d * d equals n. At t = 0.5 the second applies: t becomes about -0.045,
// and the result is 0.0156 + 0.75, about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int n) { return std::pow(t, float(n)); }
float OutPow(float t, int n) { return 1 - std::pow(1 - t, float(n)); }
float InOutPow(float t, int n) {
    // The factor 2^(n-1) brings the first half to exactly 0.5 at the middle, and the second half
    // is its mirror image. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? std::pow(2.f, float(n - 1)) * std::pow(t, float(n)) : 1 - std::pow(-2 * t + 2, float(n)) / 2;
}

struct Named {
    Ease ease;
    const char* name;
};
// A new ease needs a row here as well as a case in EvaluateEase; without the row ParseEase rejects
// its name and EaseName reports "Linear".
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The ends are answered here because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001. The negated test catches NaN because every ordered comparison with NaN is
    // false.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: {
        constexpr float c = 2 * kPi / 3;
        // A sine under a growing exponential, with one full swing every 0.3 of progress, since 10
        // * t * c advances by 2 pi over that span.
        return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
        constexpr float c = 2 * kPi / 3;
        return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * c) + 1;
    }
    case Ease::InOutElastic: {
        constexpr float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    // Negative while t is below kBack / (kBack + 1), about 0.63; the lowest point is about -0.1
    // near t = 0.42.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = kBack * 1.525f;
        float u = 2 * t;
        return t < 0.5f ? (u * u * ((c + 1) * u - c)) / 2 : ((u - 2) * (u - 2) * ((c + 1) * (u - 2) + c) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no enumerator, which then behaves as linear.
    return t;
}

const char* EaseName(Ease ease) {
    for (auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

bool ParseEase(std::string_view name, Ease& out) {
    for (auto& n : kNames)
        if (name == n.name) {
            out = n.ease;
            return true;
        }
    return false;
}

}  // namespace engine
