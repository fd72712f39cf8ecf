#pragma once
// Tween: a handle to a running action that changes values over time.
//
// Index: LoopType; TweenCore (the state behind a handle, shared by every kind of tween);
// Tween (the handle with the fluent settings and the controls).
//
// Time. A tween's play head runs from 0 to delay + duration * loops. The TweenManager moves it
// forward once per frame in the Motion phase by Time::DeltaTime() (UnscaledDeltaTime() for
// SetUpdate(true)); a tween created before the Motion phase of a frame gets that frame's time.
// Time past the end of a loop carries into the next loop, and the play head stops exactly on the
// end, so a tween ends on its exact end values whatever the frame rate.
//
// Start values are read when the delay has passed (the first frame the tween plays), so a tween
// made in the same frame as another change of the same value starts from the changed value.
//
// Callbacks, in order within one frame: OnStepComplete for each loop finished before the last,
// OnUpdate (after the frame's values are applied), then on the last loop OnStepComplete and
// OnComplete (once), then OnKill when the tween dies. A tween killed because its target is gone
// runs no callback at all. A callback may kill, complete or restart any tween, itself included.
//
// Lifetime. A finished tween is killed unless SetAutoKill(false) (then it waits, finished, for
// Restart or Kill). A tween with a target (SetTarget, or the object a factory tweens) dies with it:
// once the target is destroyed, or waits for destruction, the tween is killed silently.
// Settings are meant to be made before the first frame of a tween; a tween added to a Sequence
// must be configured before it is added.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop starts again from the start values
    Yoyo,         // every other loop plays backwards (two loops end back on the start values)
    Incremental,  // every loop continues by one more change (end - start); a Sequence restarts
};

// The state behind a handle. Kinds of tweens override Duration, Begin and Apply; the play-head
// rules are here, once. Game code uses Tween and Sequence instead.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Members are grouped by how often a frame reads them: the per-frame values first, so moving
    // a tween reads as few cache lines as it can.

    // Settings.
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;  // end values are offsets from the start values
    bool hasTarget = false;

    // State.
    bool begun = false;   // start values read
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence, which moves its play head
    int completedLoops = 0;
    double position = 0;  // play head, delay included

private:
    uint32_t generation_ = 0;  // bumped by Rewind and CompleteNow so a running advance stops
    int16_t targetSlot_ = -1;  // the slot of the target counted by SetTarget; -1: none

public:
    // Settings read every frame. The target is set through SetTarget, which keeps it counted.
    Ref<Object> target;
    std::shared_ptr<const AnimationCurve> curve;  // replaces ease when set
    std::function<void()> onUpdate, onStepComplete, onComplete;

    // Settings and state read seldom.
    std::function<void()> onKill;
    std::string id;
    std::weak_ptr<TweenCore> parent;

    // Length of one loop.
    virtual double Duration() const = 0;
    // delay + duration * loops; infinity when endless.
    double TotalDuration() const;
    // The target was set and is now freed, destroyed or waiting for destruction. (Destroying a
    // GameObject marks its components and its subtree, so this also covers a component whose
    // object, or an ancestor, waits for destruction.)
    bool TargetGone() const { return hasTarget && !IsAlive(target.get()); }
    bool IsTargeting(const Object* o) const { return hasTarget && target.get() == o; }
    void SetTarget(Object* o);
    // False when no tween in existence was given o as its target, so that a look-up by target
    // need not read every tween; true may still find none.
    static bool MayTarget(const Object* o);

    // Moves the play head forward to `to` (clamped to the end), applying values and running
    // callbacks; does nothing once complete or killed.
    void AdvanceTo(double to);
    // Applies the values at `pos` with no callbacks (a sequence playing backwards).
    void RenderAt(double pos);
    // Back to the start: start values applied (if read), loops and completion cleared.
    void Rewind();
    // Jumps to the end values and runs OnComplete once (finishes the current loop of an endless
    // tween). No-op when already complete or killed.
    void CompleteNow();
    // Marks the tween dead; runs OnKill when asked.
    void KillNow(bool runOnKill);

protected:
    // Reads the start values (once, when the delay has passed).
    virtual void Begin() {}
    // Applies the eased progress of one loop; loop counts the Incremental loops done before.
    virtual void Apply(float eased, int loop) = 0;
    virtual void OnLoopStart(int /*loop*/) {}
    virtual void OnRewind() {}
    virtual void OnKilled() {}

private:
    void ApplyLoop(int loop, float t);
};

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;  // a null handle: every call is a no-op, IsActive() is false
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween SetEase(Ease ease);
    // The curve maps linear progress (0..1) to eased progress; it should read 1 at 1 for the
    // tween to end on its end values.
    Tween SetEase(const AnimationCurve& curve);
    Tween SetDelay(float seconds);
    // count -1: endless. A count of 0 is taken as 1.
    Tween SetLoops(int count, LoopType type = LoopType::Restart);
    // true: driven by unscaled time (runs at time scale 0).
    Tween SetUpdate(bool unscaled);
    // End values are offsets from the start values (move by, rotate by).
    Tween SetRelative(bool relative = true);
    Tween SetTarget(Object* target);
    Tween SetId(std::string id);
    Tween SetAutoKill(bool autoKill);
    Tween OnComplete(Callback fn);
    Tween OnUpdate(Callback fn);
    Tween OnStepComplete(Callback fn);
    Tween OnKill(Callback fn);

    // Controls of a tween that is not inside a sequence (inside one they log a warning and do
    // nothing, except Kill, which makes the sequence skip it).
    void Pause();
    void Play();
    // Back to the start values and playing again, delay included.
    void Restart();
    // Jumps to the end values, runs OnComplete once; killed after unless SetAutoKill(false).
    void Complete();
    // Kills now; with complete, first jumps to the end and runs OnComplete once.
    void Kill(bool complete = false);

    // Alive (not killed; a finished tween with auto-kill off is still active).
    bool IsActive() const;
    // Active, not paused and not finished.
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop; with includeLoops, all loops (infinity when endless). Delay not included.
    float Duration(bool includeLoops = false) const;
    // Time played after the delay; without includeLoops, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const Tween& o) const { return core_ == o.core_; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    bool Controllable(const char* what) const;
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
