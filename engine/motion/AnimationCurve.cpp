#include "engine/motion/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation mode) : mode_(mode) {
    for (auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}}, Interpolation::Tangents);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Interpolation::Tangents);
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
        return int(it - keys_.begin());
    }
    return int(keys_.insert(it, key) - keys_.begin());
}

float AnimationCurve::TangentOut(size_t i) const {
    if (mode_ == Interpolation::Tangents) return keys_[i].outTangent;
    if (i == 0 || i + 1 >= keys_.size()) return 0;
    return (keys_[i + 1].value - keys_[i - 1].value) / (keys_[i + 1].time - keys_[i - 1].time);
}

float AnimationCurve::TangentIn(size_t i) const {
    if (mode_ == Interpolation::Tangents) return keys_[i].inTangent;
    return TangentOut(i);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (!(t > keys_.front().time)) return keys_.front().value;  // NaN reads the first value
    if (t >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    size_t i1 = size_t(it - keys_.begin()), i0 = i1 - 1;
    const Keyframe& a = keys_[i0];
    const Keyframe& b = keys_[i1];
    float span = b.time - a.time;
    float s = (t - a.time) / span;
    if (mode_ == Interpolation::Linear) return a.value + (b.value - a.value) * s;
    float m0 = TangentOut(i0), m1 = TangentIn(i1);
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * m0 + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * m1;
}

}  // namespace engine
