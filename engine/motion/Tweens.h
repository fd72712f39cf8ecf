#pragma once
// Tweens: the factories of tweens and the controls over all of them.
//
// Index: transform tweens (move, scale, rotate, shake, punch, path); a generic value; delayed
// calls and sequences; management by target, by id, and of all.
//
// Every factory returns a playing tween (see Tween.h for time, callbacks and lifetime). A
// transform tween's target is the transform: it dies with it, and Kill(transform) reaches it.
// A null transform gives a null handle and a log line. Defaults: ease OutQuad (Linear for
// shakes and punches, whose own shape fades out), one loop, scaled time, auto-kill.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tween.h"

namespace engine {

class Object;
class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the end rotation (a 720 turn ends where it started: no motion)
    FastBeyond360,  // the Euler angles themselves, by the full difference: 0 -> 720 turns twice
};

enum class PathType {
    Linear,      // straight lines between the points
    CatmullRom,  // a smooth curve through the points
};

class Tweens {
public:
    // --- Position. Snapping rounds every set value to whole units.
    static Tween DoMove(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tween DoMoveX(Transform* t, float end, float duration, bool snapping = false);
    static Tween DoMoveY(Transform* t, float end, float duration, bool snapping = false);
    static Tween DoMoveZ(Transform* t, float end, float duration, bool snapping = false);
    static Tween DoLocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tween DoLocalMoveX(Transform* t, float end, float duration, bool snapping = false);
    static Tween DoLocalMoveY(Transform* t, float end, float duration, bool snapping = false);
    static Tween DoLocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

    // --- Local scale.
    static Tween DoScale(Transform* t, Vector3 end, float duration);
    static Tween DoScale(Transform* t, float end, float duration);  // uniform
    static Tween DoScaleX(Transform* t, float end, float duration);
    static Tween DoScaleY(Transform* t, float end, float duration);
    static Tween DoScaleZ(Transform* t, float end, float duration);

    // --- Rotation to Euler angles in degrees (world or local).
    static Tween DoRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween DoLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

    // --- Shakes of the local position, scale or Euler angles around the start value, ending
    // exactly on it. About vibrato moves per second,
    // each roughly opposite the last, turned by up to randomness degrees (0..180); strength per
    // axis (a float: x and y for position, all axes for scale, z for rotation), fading to zero
    // with fadeOut. The random moves come from engine::Random when the shake starts, so a run
    // with the same seed shakes the same way.
    static Tween DoShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween DoShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                                 float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween DoShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    static Tween DoShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    static Tween DoShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);
    static Tween DoShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);

    // --- Punch: the local scale springs towards start + punch and back, vibrato half-swings
    // fading out, ending exactly on the start scale; elasticity (0..1) scales the swings the
    // other way.
    static Tween DoPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // --- Path from the position at the start through the points, at constant speed (relative:
    // the points are offsets from the start position).
    static Tween DoPath(Transform* t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear);
    static Tween DoLocalPath(Transform* t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear);

    // --- Any value of type float, int, Vector2, Vector3 or Color (int rounds to nearest):
    //   Tweens::To([&] { return score; }, [&](int v) { score = v; ShowScore(); }, 100, 0.5f);
    // No target unless SetTarget: whatever the functions touch must outlive the tween.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration);

    // fn after delay seconds of game time (SetUpdate(true) for unscaled). With an owner, the call
    // is dropped when the owner is destroyed.
    static Tween DelayedCall(float delay, std::function<void()> fn, Object* owner = nullptr);

    static Sequence NewSequence();

    // --- Management. These reach top-level tweens only (not the tweens inside a sequence).
    // Kill returns how many were killed. With complete, each jumps to its end values and runs
    // OnComplete once before it dies.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    // A live tween with this target or id that has not finished (playing or paused).
    static bool IsTweening(const Object* target);
    static bool IsTweening(const std::string& id);
    // Return how many tweens changed state.
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int Pause(const std::string& id);
    static int Play(const std::string& id);
    static int PauseAll();
    static int PlayAll();
    // Live top-level tweens.
    static int ActiveCount();
};

}  // namespace engine
