#pragma once
// Description fields of motion types: eases, loop types and rotate modes by name ("OutBack",
// "Yoyo") or by number, and animation curves:
//   {"interpolation": "Smooth", "keys": [[0, 0], [0.5, 1.2], [1, 1]]}  or just the keys array;
//   a key is [time, value], [time, value, inTangent, outTangent] or
//   {"time": t, "value": v, "inTangent": a, "outTangent": b}.
#include <string_view>

#include "engine/core/TypeRegistry.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweens.h"

namespace engine {

bool ReadAnimationCurve(const Json& j, AnimationCurve& out);
bool ParseLoopType(std::string_view name, LoopType& out);
bool ParseRotateMode(std::string_view name, RotateMode& out);

// An enum read from its name, or from its number (0 .. last).
template <class E, bool (*Parse)(std::string_view, E&), E kLast>
struct ParsedEnumTraits {
    static bool Read(const Json& j, E& out, ReadContext&) {
        if (j.is_number_integer()) {
            int v = 0;
            if (!JsonAs(j, v) || v < 0 || v > int(kLast)) return false;
            out = static_cast<E>(v);
            return true;
        }
        return j.is_string() && Parse(j.get<std::string>(), out);
    }
    static void Copy(const E& s, E& d, const CopyMap&) { d = s; }
};

template <> struct FieldTraits<Ease> : ParsedEnumTraits<Ease, &ParseEase, Ease::InOutBounce> {};
template <> struct FieldTraits<LoopType> : ParsedEnumTraits<LoopType, &ParseLoopType, LoopType::Incremental> {};
template <> struct FieldTraits<RotateMode> : ParsedEnumTraits<RotateMode, &ParseRotateMode, RotateMode::FastBeyond360> {};

template <> struct FieldTraits<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& out, ReadContext&) { return ReadAnimationCurve(j, out); }
    static void Copy(const AnimationCurve& s, AnimationCurve& d, const CopyMap&) { d = s; }
};

}  // namespace engine
