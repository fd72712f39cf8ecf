/*
 * Builds tweens for transforms and finds running ones again by target or id. A transform builder
 * checks its argument, wraps it in a Ref and hands TweenManager either a getter and setter pair or
 * a begin and update pair. In the second form begin records the start pose in state shared with
 * update, which turns eased progress, and for rotations and paths a loop number, into a new pose.
 * The kill, pause, play and query calls all walk the manager's list, skipping killed tweens and
 * those nested in a sequence.
 */
#include "engine/motion/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/motion/TweenManager.h"
#include "engine/motion/ValueTween.h"
#include "engine/services/Random.h"

namespace engine {
namespace {

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// The name of the public method goes into the log; callers answer false with an empty handle, so
// nothing joins the frame.
bool Check(Transform* t, const char* what) {
    if (t) return true;
    Debug::LogError(std::string("Tweens.") + what + ": no transform");
    return false;
}

// Callers name T explicitly, which lets their lambdas convert to the two function types. Setting
// the target is what makes the manager kill the tween once the transform is gone.
template <class T>
Tween AddValue(Transform* target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    return TweenManager::Add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration))
        .SetTarget(target);
}

// The usual transform accessors, each reading and writing through a handle that reads null once
// the transform is gone.
enum class Space { World, Local };

Vector3 GetPos(const Ref<Transform>& r, Space s) {
    if (!r) return {};
    return s == Space::World ? r->position() : r->localPosition();
}

void SetPos(const Ref<Transform>& r, Space s, Vector3 v) {
    if (!r) return;
    if (s == Space::World) r->SetPosition(v);
    else r->SetLocalPosition(v);
}

// Snapping rounds only the value written, not the tween's own end: an end of 2.4 leaves the
// transform at 2.
Tween Move(Transform* t, Space space, Vector3 end, float duration, bool snapping, const char* what) {
    if (!Check(t, what)) return {};
    Ref<Transform> ref(t);
    return AddValue<Vector3>(
        t, [ref, space] { return GetPos(ref, space); },
        [ref, space, snapping](const Vector3& v) { SetPos(ref, space, snapping ? Snap(v) : v); }, end, duration);
}

// One axis; the other axes are read fresh every frame, so tweens of different axes combine.
Tween MoveAxis(Transform* t, Space space, int axis, float end, float duration, bool snapping, const char* what) {
    if (!Check(t, what)) return {};
    Ref<Transform> ref(t);
    return AddValue<float>(
        t, [ref, space, axis] { Vector3 p = GetPos(ref, space); return axis == 0 ? p.x : axis == 1 ? p.y : p.z; },
        [ref, space, axis, snapping](const float& v) {
            if (!ref) return;
            Vector3 p = GetPos(ref, space);
            // Only the tweened axis is rounded; the other two are written back just as they were
            // read.
            float value = snapping ? std::round(v) : v;
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
            SetPos(ref, space, p);
        },
        end, duration);
}

// Works like MoveAxis, on the local scale and without snapping: the whole scale is read again
// before each write, so an x and a y tween can run together.
Tween ScaleAxis(Transform* t, int axis, float end, float duration, const char* what) {
    if (!Check(t, what)) return {};
    Ref<Transform> ref(t);
    return AddValue<float>(
        t, [ref, axis] { Vector3 s = ref ? ref->localScale() : Vector3{}; return axis == 0 ? s.x : axis == 1 ? s.y : s.z; },
        [ref, axis](const float& v) {
            if (!ref) return;
            Vector3 s = ref->localScale();
            (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = v;
            ref->SetLocalScale(s);
        },
        end, duration);
}

// For unit quaternions this is the cosine of half the angle between the two rotations, which is
// how Slerp uses it.
float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion Normalized(Quaternion q) {
    float n = std::sqrt(Dot(q, q));
    // A zero quaternion has no direction and would divide by zero below.
    if (n <= 0) return Quaternion::Identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Spherical interpolation the short way round; t outside [0, 1] extrapolates.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation, but a negative dot means the arc to b is the long one.
    // Negating b picks the short one, so -0.8 becomes 0.8.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float s0, s1;
    // Close to parallel, sinTheta nears zero and the division below loses precision. Plain linear
    // weights differ very little over so small an arc, about 0.03 radians at the limit.
    if (d > 0.9995f) {
        s0 = 1 - t;
        s1 = t;
    } else {
        float theta = std::acos(std::min(d, 1.f));
        float sinTheta = std::sin(theta);
        // With theta at 90 degrees and t at 0.5, both weights are sin 45 / sin 90, about 0.707.
        s0 = std::sin((1 - t) * theta) / sinTheta;
        s1 = std::sin(t * theta) / sinTheta;
    }
    // Linear weights give a result slightly shorter than one, so the length is restored here.
    return Normalized({a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1});
}

// FastBeyond360 tweens the Euler angles themselves, so going from 0 to 720 makes two full turns.
// Other modes go through Slerp and take the short way: from 0 to 350 turns back by 10 degrees.
Tween Rotate(Transform* t, Space space, Vector3 endEuler, float duration, RotateMode mode, const char* what) {
    if (!Check(t, what)) return {};
    Ref<Transform> ref(t);
    if (mode == RotateMode::FastBeyond360) {
        return AddValue<Vector3>(
            t, [ref, space] { return !ref ? Vector3{} : space == Space::World ? ref->eulerAngles() : ref->localEulerAngles(); },
            [ref, space](const Vector3& v) {
                if (!ref) return;
                if (space == Space::World) ref->SetEulerAngles(v);
                else ref->SetLocalEulerAngles(v);
            },
            endEuler, duration);
    }
    struct State {
        Quaternion start, end;
    };
    // Begin and update are separate closures, so they reach the same start and end through a
    // shared pointer.
    auto state = std::make_shared<State>();
    auto begin = [ref, space, state, endEuler](const TweenCore& core) {
        if (!ref) return;
        state->start = space == Space::World ? ref->rotation() : ref->localRotation();
        Quaternion given = Quaternion::Euler(endEuler);
        // A relative end is composed onto the start, not added as angles, and the order of the
        // product matters.
        state->end = core.relative ? state->start * given : given;
    };
    auto update = [ref, space, state](float e, int loop) {
        if (!ref) return;
        // On the first pass the exact ends are written as stored, so the object lands on the
        // requested rotation without rounding from Slerp.
        Quaternion q = loop == 0 && e == 1 ? state->end : loop == 0 && e == 0 ? state->start : Slerp(state->start, state->end, e);
        if (loop > 0) {
            // The step is the turn made by one whole pass, applied once per earlier loop. From 0
            // to 90 degrees about one axis, loop 2 at e 0.5 gives 45 + 180 = 225. Normalising each
            // time keeps rounding from growing with the loop number.
            Quaternion step = state->end * state->start.Inverse();
            for (int i = 0; i < loop; ++i) q = Normalized(step * q);
        }
        if (space == Space::World) ref->SetRotation(q);
        else ref->SetLocalRotation(q);
    };
    return TweenManager::Add(std::make_shared<ActionTween>(duration, begin, update)).SetTarget(t);
}

// Offsets of a shake: starts and ends at zero, one point per 1/vibrato s.
std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // At least two moves, so there is at least one offset between the zero ends. Vibrato 10 over
    // 0.5 s gives 5 moves and six points: zero, four offsets, zero.
    int moves = std::max(2, int(std::lround(std::max(vibrato, 1) * std::max(duration, 0.f))));
    // The limit of 180 also keeps the lower bound of zAmount between 0 and 1.
    randomness = std::clamp(randomness, 0.f, 180.f);
    std::vector<Vector3> points{Vector3{}};
    float angle = Random::Range(0.f, 360.f);
    for (int i = 1; i < moves; ++i) {
        // Each offset after the first points roughly opposite to the one before. With randomness
        // 90 it turns by 90 to 270 degrees; with 0 the shake stays on one line.
        if (i > 1) angle += 180.f + Random::Range(-randomness, randomness);
        // With 5 moves the four offsets shrink to 0.8, 0.6, 0.4 and 0.2 of the strength.
        float fade = fadeOut ? 1.f - float(i) / float(moves) : 1.f;
        float a = angle * kDeg2Rad;
        // The angle covers only x and y, so z gets its own swing: positive on odd points, negative
        // on even ones.
        float zSign = i % 2 ? 1.f : -1.f;
        float zAmount = Random::Range(1.f - randomness / 180.f, 1.f);
        points.push_back(Vector3{std::cos(a) * strength.x, std::sin(a) * strength.y, zSign * zAmount * strength.z} * fade);
    }
    points.push_back(Vector3{});
    return points;
}

// Needs a non-empty list. With six points, e 0.5 gives position 2.5, halfway between points 2 and
// 3.
Vector3 AlongPoints(const std::vector<Vector3>& points, float e) {
    // Written as a negated test so that a NaN also lands on the first point.
    if (!(e > 0)) return points.front();
    // Returning here keeps i + 1 inside the list for the lookup below.
    if (e >= 1) return points.back();
    float pos = e * float(points.size() - 1);
    size_t i = size_t(pos);
    return Vector3::Lerp(points[i], points[i + 1], pos - float(i));
}

enum class ShakeKind { Position, Scale, Rotation };

Tween Shake(Transform* t, ShakeKind kind, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
            bool fadeOut, const char* what) {
    if (!Check(t, what)) return {};
    Ref<Transform> ref(t);
    struct State {
        Vector3 start;
        std::vector<Vector3> points;
    };
    auto state = std::make_shared<State>();
    auto read = [ref, kind]() -> Vector3 {
        if (!ref) return {};
        return kind == ShakeKind::Position ? ref->localPosition() : kind == ShakeKind::Scale ? ref->localScale() : ref->localEulerAngles();
    };
    auto begin = [=](const TweenCore&) {
        state->start = read();
        // New random points are drawn whenever begin runs, around the pose read on the line above.
        state->points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
    };
    auto update = [ref, kind, state, snapping](float e, int) {
        // The points are empty until begin has filled them, and AlongPoints would then read the
        // front of an empty list.
        if (!ref || state->points.empty()) return;
        Vector3 v = e >= 1 ? state->start : state->start + AlongPoints(state->points, e);
        if (kind == ShakeKind::Position) ref->SetLocalPosition(snapping ? Snap(v) : v);
        else if (kind == ShakeKind::Scale) ref->SetLocalScale(v);
        else ref->SetLocalEulerAngles(v);
    };
    // The points are spaced evenly in time, and a linear ease keeps them so. A SetEase on the
    // returned handle replaces it.
    return TweenManager::Add(std::make_shared<ActionTween>(duration, begin, update)).SetTarget(t).SetEase(Ease::Linear);
}

// A polyline through the points, sampled from the Catmull-Rom curve when smooth.
std::vector<Vector3> PathPolyline(const std::vector<Vector3>& pts, PathType type) {
    // Two points have no bend to smooth, so they stay a straight line.
    if (type == PathType::Linear || pts.size() < 3) return pts;
    constexpr int kSamples = 12;
    std::vector<Vector3> out{pts.front()};
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The first and last segments lack an outer neighbour, so the end point stands in for it.
        Vector3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
        // Sampling starts at 1 because u = 0 is the end of the previous segment. Three points give
        // 1 + 2 * 12 = 25 line points.
        for (int s = 1; s <= kSamples; ++s) {
            float u = float(s) / kSamples, u2 = u * u, u3 = u2 * u;
            // For points 0, 1, 2 on one axis, the first segment has p0 = p1 = 0, p2 = 1 and p3 =
            // 2, and u 0.5 gives 0.4375.
            out.push_back((p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
                           (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) * 0.5f);
        }
        out.back() = p2;  // exactly through every point
    }
    return out;
}

Tween Path(Transform* t, Space space, std::vector<Vector3> points, float duration, PathType type, const char* what) {
    if (!Check(t, what)) return {};
    // Refusing an empty list means the line built in begin has the start and at least one more
    // point.
    if (points.empty()) {
        Debug::LogError(std::string("Tweens.") + what + ": no points");
        return {};
    }
    Ref<Transform> ref(t);
    struct State {
        std::vector<Vector3> line;
        std::vector<float> length;  // from the start to each point of the line
    };
    auto state = std::make_shared<State>();
    auto begin = [ref, space, state, points, type](const TweenCore& core) {
        Vector3 start = GetPos(ref, space);
        std::vector<Vector3> all{start};
        // Relative points are each measured from the start, not from the point before: start 10
        // with points 1 and 3 passes through 11 and 13.
        for (auto& p : points) all.push_back(core.relative ? start + p : p);
        state->line = PathPolyline(all, type);
        // Reset rather than appended to, so that running begin again leaves one length per line
        // point.
        state->length.assign(1, 0.f);
        for (size_t i = 1; i < state->line.size(); ++i)
            state->length.push_back(state->length.back() + Vector3::Distance(state->line[i - 1], state->line[i]));
    };
    auto update = [ref, space, state](float e, int loop) {
        if (!ref || state->line.empty()) return;
        const auto& line = state->line;
        // Each further loop begins where the last one ended: a line from 0 to 10 is shifted by 20
        // in loop 2.
        Vector3 shift = (line.back() - line.front()) * float(loop);
        float total = state->length.back();
        Vector3 v;
        // An ease that overshoots is held at the ends here, so the object does not leave the path.
        // A zero total, where the points coincide, also stops here.
        if (e >= 1 || total <= 0) v = line.back();
        else if (!(e > 0)) v = line.front();
        else {
            // Progress is measured as distance along the line, so speed does not depend on how far
            // apart the points lie.
            float d = e * total;
            // Finds the first point beyond d. For lengths 0, 3, 7 and e 0.5, d is 3.5, i is 2, and
            // the result lies 0.5 / 4 = 0.125 into the second segment.
            size_t i = size_t(std::upper_bound(state->length.begin(), state->length.end(), d) - state->length.begin());
            // Rounding can leave no length beyond d, which would put i past the end; the lower
            // bound keeps i - 1 valid.
            i = std::clamp<size_t>(i, 1, line.size() - 1);
            float seg = state->length[i] - state->length[i - 1];
            // Repeated points make a segment of no length, which must not be divided by.
            v = seg > 0 ? Vector3::Lerp(line[i - 1], line[i], (d - state->length[i - 1]) / seg) : line[i];
        }
        SetPos(ref, space, loop > 0 ? v + shift : v);
    };
    return TweenManager::Add(std::make_shared<ActionTween>(duration, begin, update)).SetTarget(t);
}

// Kills the matching tweens of those live at the call, in order, each looked at when reached.
// Callbacks may add tweens (after these, so not reached) or kill them; a Clear kills every one
// not reached yet, so the pass stops there.
template <class Match>
int KillWhere(Match match, bool complete) {
    TweenManager& manager = TweenManager::Get();
    const std::vector<std::shared_ptr<TweenCore>>& tweens = manager.tweens();
    const uint64_t clears = manager.Clears();
    int count = 0;
    // Killing only marks a tween and the list is trimmed at the end of a step, so indexes stay
    // valid while this runs. The clear count is tested before the list is indexed again.
    for (size_t i = 0, n = tweens.size(); i < n && manager.Clears() == clears; ++i) {
        TweenCore& t = *tweens[i];
        // Finished tweens that were kept are killed and counted too, unlike in SetPlaying and
        // AnyLive.
        if (t.killed || t.nested || !match(t)) continue;
        const std::shared_ptr<TweenCore> keep = tweens[i];  // a callback may clear the list
        ++count;
        // Completion comes first, so the target reaches its end value before the tween is marked
        // killed.
        if (complete) keep->CompleteNow();
        keep->KillNow(true);
    }
    return count;
}

// Counts only tweens whose state changes, so pausing the same target twice in a row returns 0 the
// second time. It sets a flag and runs no tween callbacks, so a plain loop over the list is
// enough.
template <class Match>
int SetPlaying(Match match, bool playing) {
    int count = 0;
    for (auto& t : TweenManager::Get().tweens()) {
        if (t->killed || t->nested || t->complete || t->playing == playing || !match(*t)) continue;
        t->playing = playing;
        ++count;
    }
    return count;
}

// A paused tween still counts as live; a finished one does not, even if it is kept for a restart.
template <class Match>
bool AnyLive(Match match) {
    for (auto& t : TweenManager::Get().tweens())
        if (!t->killed && !t->nested && !t->complete && match(*t)) return true;
    return false;
}

}  // namespace

Tween Tweens::DoMove(Transform* t, Vector3 end, float d, bool snap) { return Move(t, Space::World, end, d, snap, "DoMove"); }
// The axis number is 0 for x, 1 for y and 2 for z, here and in the other single-axis calls.
Tween Tweens::DoMoveX(Transform* t, float end, float d, bool snap) { return MoveAxis(t, Space::World, 0, end, d, snap, "DoMoveX"); }
Tween Tweens::DoMoveY(Transform* t, float end, float d, bool snap) { return MoveAxis(t, Space::World, 1, end, d, snap, "DoMoveY"); }
Tween Tweens::DoMoveZ(Transform* t, float end, float d, bool snap) { return MoveAxis(t, Space::World, 2, end, d, snap, "DoMoveZ"); }
Tween Tweens::DoLocalMove(Transform* t, Vector3 end, float d, bool snap) { return Move(t, Space::Local, end, d, snap, "DoLocalMove"); }
Tween Tweens::DoLocalMoveX(Transform* t, float end, float d, bool snap) { return MoveAxis(t, Space::Local, 0, end, d, snap, "DoLocalMoveX"); }
Tween Tweens::DoLocalMoveY(Transform* t, float end, float d, bool snap) { return MoveAxis(t, Space::Local, 1, end, d, snap, "DoLocalMoveY"); }
Tween Tweens::DoLocalMoveZ(Transform* t, float end, float d, bool snap) { return MoveAxis(t, Space::Local, 2, end, d, snap, "DoLocalMoveZ"); }

Tween Tweens::DoScale(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DoScale")) return {};
    Ref<Transform> ref(t);
    return AddValue<Vector3>(
        t, [ref] { return ref ? ref->localScale() : Vector3{}; },
        [ref](const Vector3& v) { if (ref) ref->SetLocalScale(v); }, end, duration);
}

Tween Tweens::DoScale(Transform* t, float end, float duration) { return DoScale(t, Vector3{end, end, end}, duration); }
Tween Tweens::DoScaleX(Transform* t, float end, float d) { return ScaleAxis(t, 0, end, d, "DoScaleX"); }
Tween Tweens::DoScaleY(Transform* t, float end, float d) { return ScaleAxis(t, 1, end, d, "DoScaleY"); }
Tween Tweens::DoScaleZ(Transform* t, float end, float d) { return ScaleAxis(t, 2, end, d, "DoScaleZ"); }

Tween Tweens::DoRotate(Transform* t, Vector3 endEuler, float d, RotateMode mode) {
    return Rotate(t, Space::World, endEuler, d, mode, "DoRotate");
}
Tween Tweens::DoLocalRotate(Transform* t, Vector3 endEuler, float d, RotateMode mode) {
    return Rotate(t, Space::Local, endEuler, d, mode, "DoLocalRotate");
}

Tween Tweens::DoShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return Shake(t, ShakeKind::Position, d, strength, vibrato, randomness, snapping, fadeOut, "DoShakePosition");
}
// A single strength shakes x and y only and leaves z alone.
Tween Tweens::DoShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return DoShakePosition(t, d, Vector3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}
Tween Tweens::DoShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, ShakeKind::Scale, d, strength, vibrato, randomness, false, fadeOut, "DoShakeScale");
}
Tween Tweens::DoShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DoShakeScale(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween Tweens::DoShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, ShakeKind::Rotation, d, strength, vibrato, randomness, false, fadeOut, "DoShakeRotation");
}
// A single strength turns about z only, while the scale overload above spreads it over three axes.
Tween Tweens::DoShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DoShakeRotation(t, d, Vector3{0, 0, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::DoPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "DoPunchScale")) return {};
    Ref<Transform> ref(t);
    auto start = std::make_shared<Vector3>();
    // The number of half sine waves over the whole tween, whatever its duration; for shakes,
    // vibrato is a rate per second.
    const float swings = float(std::max(vibrato, 1));
    elasticity = Mathf::Clamp01(elasticity);
    auto begin = [ref, start](const TweenCore&) { if (ref) *start = ref->localScale(); };
    auto update = [ref, start, punch, swings, elasticity](float e, int) {
        if (!ref) return;
        // Both ends write the recorded scale itself, so no rounding is left after the punch.
        if (e >= 1 || !(e > 0)) {
            ref->SetLocalScale(*start);
            return;
        }
        // With vibrato 2, start 1, punch 0.4 and elasticity 0.5: e 0.25 gives 1 + 0.4 * 0.75 =
        // 1.3, and e 0.75 gives 1 - 0.4 * 0.5 * 0.25 = 0.95. Elasticity 0 removes the swings below
        // the start.
        float s = std::sin(kPi * swings * e);
        if (s < 0) s *= elasticity;
        ref->SetLocalScale(*start + punch * (s * (1 - e)));
    };
    return TweenManager::Add(std::make_shared<ActionTween>(duration, begin, update)).SetTarget(t).SetEase(Ease::Linear);
}

Tween Tweens::DoPath(Transform* t, std::vector<Vector3> points, float d, PathType type) {
    return Path(t, Space::World, std::move(points), d, type, "DoPath");
}
Tween Tweens::DoLocalPath(Transform* t, std::vector<Vector3> points, float d, PathType type) {
    return Path(t, Space::Local, std::move(points), d, type, "DoLocalPath");
}

// The type_identity wrappers leave endValue as the only source for deducing T, so lambdas can be
// passed directly. No target is set, so a caller whose setter uses an object should add one with
// SetTarget.
template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T endValue, float duration) {
    std::function<void(const T&)> set;
    // An empty setter is left empty; wrapping it would make a function that looks usable and
    // throws when called.
    if (setter) set = [setter = std::move(setter)](const T& v) { setter(v); };
    return TweenManager::Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(set), endValue, duration));
}

// The template body lives in this source file, so other files can link only against the types
// listed here. A new value type needs its own line.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// The tween has no length, so the delay is the whole wait. If the owner goes first, the manager
// kills the tween silently and fn does not run.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, Object* owner) {
    return Tween(TweenManager::MakeCallback(std::move(fn), true)).SetDelay(delay).SetTarget(owner);
}

// The sequence joins the frame as a top-level tween, and the returned handle shares the same core.
Sequence Tweens::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Add(core);
    return Sequence(core);
}

int Tweens::Kill(const Object* target, bool complete) {
    // Skips the walk over the list when the target is already ruled out.
    if (!TweenCore::MayTarget(target)) return 0;
    return KillWhere([target](const TweenCore& t) { return t.IsTargeting(target); }, complete);
}

int Tweens::Kill(const std::string& id, bool complete) {
    return KillWhere([&id](const TweenCore& t) { return t.id == id; }, complete);
}

int Tweens::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(const Object* target) {
    return TweenCore::MayTarget(target) && AnyLive([target](const TweenCore& t) { return t.IsTargeting(target); });
}

bool Tweens::IsTweening(const std::string& id) {
    return AnyLive([&id](const TweenCore& t) { return t.id == id; });
}

int Tweens::Pause(const Object* target) {
    return TweenCore::MayTarget(target) ? SetPlaying([target](const TweenCore& t) { return t.IsTargeting(target); }, false) : 0;
}
int Tweens::Play(const Object* target) {
    return TweenCore::MayTarget(target) ? SetPlaying([target](const TweenCore& t) { return t.IsTargeting(target); }, true) : 0;
}
int Tweens::Pause(const std::string& id) { return SetPlaying([&id](const TweenCore& t) { return t.id == id; }, false); }
int Tweens::Play(const std::string& id) { return SetPlaying([&id](const TweenCore& t) { return t.id == id; }, true); }
int Tweens::PauseAll() { return SetPlaying([](const TweenCore&) { return true; }, false); }
int Tweens::PlayAll() { return SetPlaying([](const TweenCore&) { return true; }, true); }
int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }

}  // namespace engine
