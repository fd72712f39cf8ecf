/*
 * Converts JSON into animation curves, and names into loop types and rotate modes. Each public
 * function reports bad input by returning false and writes its output only on success.
 * ReadAnimationCurve collects keys through ReadKey in a local list before it builds the curve.
 */
#include "engine/motion/MotionFields.h"

namespace engine {
namespace {

// A failure can leave key partly filled, so the caller must discard it.
bool ReadKey(const Json& j, Keyframe& key) {
    auto num = [](const Json& v, float& out) { return JsonAs(v, out); };
    if (j.is_array()) {
        // In array form tangents come as a pair or not at all, so three numbers are refused; the
        // object form accepts either tangent alone.
        if (j.size() != 2 && j.size() != 4) return false;
        if (!num(j[0], key.time) || !num(j[1], key.value)) return false;
        return j.size() == 2 || (num(j[2], key.inTangent) && num(j[3], key.outTangent));
    }
    if (!j.is_object() || !j.contains("time") || !j.contains("value")) return false;
    if (!num(j["time"], key.time) || !num(j["value"], key.value)) return false;
    if (j.contains("inTangent") && !num(j["inTangent"], key.inTangent)) return false;
    if (j.contains("outTangent") && !num(j["outTangent"], key.outTangent)) return false;
    return true;
}

}  // namespace

bool ReadAnimationCurve(const Json& j, AnimationCurve& out) {
    // A bare array is its own key list and uses Tangents; an object redirects this pointer to its
    // "keys" member.
    const Json* keys = &j;
    auto mode = AnimationCurve::Interpolation::Tangents;
    if (j.is_object()) {
        if (!j.contains("keys")) return false;
        keys = &j["keys"];
        if (j.contains("interpolation")) {
            const Json& m = j["interpolation"];
            if (!m.is_string()) return false;
            std::string name = m.get<std::string>();
            if (name == "Tangents") mode = AnimationCurve::Interpolation::Tangents;
            else if (name == "Linear") mode = AnimationCurve::Interpolation::Linear;
            else if (name == "Smooth") mode = AnimationCurve::Interpolation::Smooth;
            else return false;
        }
    }
    if (!keys->is_array()) return false;
    std::vector<Keyframe> list;
    // One bad key rejects the whole curve. An empty array is accepted, and keys are passed on in
    // the order given, without sorting here.
    for (auto& k : *keys) {
        Keyframe key;
        if (!ReadKey(k, key)) return false;
        list.push_back(key);
    }
    out = AnimationCurve(std::move(list), mode);
    return true;
}

bool ParseLoopType(std::string_view name, LoopType& out) {
    if (name == "Restart") out = LoopType::Restart;
    else if (name == "Yoyo") out = LoopType::Yoyo;
    else if (name == "Incremental") out = LoopType::Incremental;
    else return false;
    return true;
}

bool ParseRotateMode(std::string_view name, RotateMode& out) {
    if (name == "Fast") out = RotateMode::Fast;
    else if (name == "FastBeyond360") out = RotateMode::FastBeyond360;
    else return false;
    return true;
}

}  // namespace engine
