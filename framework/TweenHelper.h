#pragma once
// TweenHelper: the framework's shortcuts over the engine's tweens. Each returns the playing tween
// for further settings; its target is the transform, so KillTweens (or the transform's end)
// reaches it. A null transform gives a null handle and one log line.
#include "engine/core/Math.h"
#include "engine/motion/Tween.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class TweenHelper {
public:
    // Local scale from its current value to end over duration seconds.
    static engine::Tween ScaleTo(engine::Transform* target, engine::Vector3 end, float duration);
    static engine::Tween ScaleTo(engine::Transform* target, float end, float duration);
    // Local position, y only, to endValue; with snapping every value set is a whole number.
    static engine::Tween LocalMoveYTo(engine::Transform* target, float endValue, float duration, bool snapping);
    // Kills every top-level tween whose target is target (with complete, each first jumps to its
    // end and runs its completion); returns how many.
    static int KillTweens(const engine::Object* target, bool complete);
};
