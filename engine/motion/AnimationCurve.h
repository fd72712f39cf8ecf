#pragma once
// AnimationCurve: a value over time given by keyframes, used as a custom ease (time and value
// both in [0, 1] by convention) and by animators.
//
// Evaluate(t) holds the first key's value before the first key and the last key's value after
// the last key; an empty curve reads 0. Between two keys the curve follows its interpolation:
//   Tangents  cubic Hermite through the keys using each key's in and out tangents (slope per
//             unit of time); an infinite tangent makes a step that holds the earlier value;
//   Linear    straight lines between keys (tangents ignored);
//   Smooth    Hermite with tangents computed from the neighbouring keys (flat at both ends).
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    enum class Interpolation { Tangents, Linear, Smooth };

    AnimationCurve() = default;
    // Keys are sorted by time; of two keys at the same time the later one given wins.
    explicit AnimationCurve(std::vector<Keyframe> keys, Interpolation mode = Interpolation::Tangents);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;

    // Adds a key in time order (replacing a key at the same time); returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return int(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    Interpolation interpolation() const { return mode_; }
    void SetInterpolation(Interpolation mode) { mode_ = mode; }

private:
    float TangentOut(std::size_t i) const;
    float TangentIn(std::size_t i) const;

    std::vector<Keyframe> keys_;
    Interpolation mode_ = Interpolation::Tangents;
};

}  // namespace engine
