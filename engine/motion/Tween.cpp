/*
 * Holds the play-head rules shared by all tweens, and the handle that configures and controls
 * them. AdvanceTo is the forward path: it begins the tween once, applies values loop by loop and
 * runs the callbacks. RenderAt shows a position without callbacks. Rewind and CompleteNow change
 * generation_, which tells an AdvanceTo already on the stack to stop when a callback returns.
 * Handles share one core, and a table of target counts lets a look-up by target be ruled out
 * early.
 */
#include "engine/motion/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

// Tweens in existence by a hash of the target they were given (a killed tween counts until it is
// freed): a slot at 0 has no tween whose target hashes there.
constexpr size_t kTargetSlots = 256;
// Written only by SetTarget and the destructor, whose increments and decrements must stay paired.
uint32_t targeted[kTargetSlots];

// Drops the low address bits, which aligned objects tend to share, and folds in higher ones.
// Address 0x12340 gives 0x1234 ^ 0x12 = 0x1226, so slot 0x26, or 38. Different objects may share a
// slot, so a nonzero count proves nothing about one object.
int16_t TargetSlot(const Object* o) {
    const auto p = reinterpret_cast<uintptr_t>(o);
    return int16_t(((p >> 4) ^ (p >> 12)) % kTargetSlots);
}

}  // namespace

TweenCore::TweenCore() = default;

TweenCore::~TweenCore() {
    // Uses the stored slot rather than the target, which may already be gone.
    if (targetSlot_ >= 0) --targeted[targetSlot_];
}

void TweenCore::SetTarget(Object* o) {
    if (targetSlot_ >= 0) --targeted[targetSlot_];
    target = o;
    // Kept apart from the reference so that TargetGone can tell a tween that lost its target from
    // one that never had any.
    hasTarget = o != nullptr;
    targetSlot_ = o ? TargetSlot(o) : int16_t(-1);
    if (targetSlot_ >= 0) ++targeted[targetSlot_];
}

bool TweenCore::MayTarget(const Object* o) { return o && targeted[TargetSlot(o)] != 0; }

double TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 0.5 and three loops of 2 seconds give 6.5.
    return double(delay) + Duration() * double(loops);
}

void TweenCore::ApplyLoop(int loop, float t) {
    t = Mathf::Clamp01(t);
    // Flipping before easing makes the backward loop retrace the same curve: a quarter into loop
    // 1, the ease is read at 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    float eased = curve ? curve->Evaluate(t) : EvaluateEase(ease, t);
    Apply(eased, loopType == LoopType::Incremental ? loop : 0);
}

void TweenCore::AdvanceTo(double to) {
    if (killed || complete) return;
    const double len = Duration();
    if (len <= 0 && loops < 0) loops = 1;  // an endless tween of no length would never end a frame
    const uint32_t gen = generation_;
    // Checked after each step that can run user code, since a callback may kill, rewind or
    // complete this tween and leave the local values here stale.
    auto stopped = [&] { return killed || gen != generation_; };
    const double total = TotalDuration();
    if (to > total) to = total;
    if (to > position) position = to;
    if (position < delay) return;
    if (!begun) {
        begun = true;
        Begin();
        OnLoopStart(0);
    }
    // Compared with the total rather than with the sum of loops, so that rounding in the
    // subtraction below cannot leave the last loop unfinished.
    const bool atEnd = loops >= 0 && position >= total;
    const double played = position - delay;
    // Finishes each loop that was passed, then applies the current one. With no delay, three loops
    // of 1 second and a jump from 0.8 to 2.3, loops 0 and 1 are applied at their ends with a step
    // callback each, then loop 2 at 0.3; onUpdate runs once.
    for (;;) {
        const bool last = loops >= 0 && completedLoops + 1 >= loops;
        const double loopStart = completedLoops * len;
        if (played < loopStart + len && !(last && atEnd)) {
            ApplyLoop(completedLoops, len > 0 ? float((played - loopStart) / len) : 1.f);
            if (stopped()) return;  // an inner tween's callback of a sequence
            break;
        }
        ApplyLoop(completedLoops, 1.f);
        if (stopped()) return;
        ++completedLoops;
        if (last) {
            complete = true;
            break;
        }
        if (onStepComplete) onStepComplete();
        if (stopped()) return;
        OnLoopStart(completedLoops);
    }
    if (onUpdate) onUpdate();
    if (stopped() || !complete) return;
    if (onStepComplete) onStepComplete();
    if (stopped()) return;
    if (onComplete) onComplete();
}

void TweenCore::RenderAt(double pos) {
    // Before Begin no start values have been read, so there is nothing to show.
    if (!begun || killed) return;
    const double len = Duration();
    const double total = TotalDuration();
    pos = std::clamp(pos, 0.0, total);
    position = pos;
    complete = false;
    if (pos < delay) {
        completedLoops = 0;
        ApplyLoop(0, 0);
        return;
    }
    const double played = pos - delay;
    int loop = len > 0 ? int(std::floor(played / len)) : 0;
    // At the exact end the division yields one loop too many: two loops of 1 second at 2 give loop
    // 2, which is brought back to 1.
    if (loops >= 0 && loop >= loops) loop = loops - 1;
    float t = len > 0 ? float((played - loop * len) / len) : 1.f;
    completedLoops = loop;
    if (loops >= 0 && pos >= total) {
        completedLoops = loops;
        complete = true;
        t = 1;
    }
    ApplyLoop(loop, t);
}

void TweenCore::Rewind() {
    ++generation_;
    // begun stays set, so a replay reuses the start values read the first time instead of calling
    // Begin again.
    if (begun && !killed) ApplyLoop(0, 0);
    position = 0;
    completedLoops = 0;
    complete = false;
    OnRewind();
}

void TweenCore::CompleteNow() {
    if (killed || complete) return;
    ++generation_;
    // Ends an endless tween with its current loop: after 4 completed loops the count becomes 5. A
    // finite tween walks through its remaining loops in AdvanceTo, step callbacks included.
    if (loops < 0) loops = completedLoops + 1;
    AdvanceTo(TotalDuration());
}

void TweenCore::KillNow(bool runOnKill) {
    if (killed) return;
    // Set before any callback, so that a nested call to KillNow returns at once and onKill runs at
    // most once.
    killed = true;
    playing = false;
    OnKilled();
    if (runOnKill && onKill) {
        auto fn = onKill;  // the callback may drop the tween's last other reference
        fn();
    }
}

// ---------------------------------------------------------------------------------------------

Tween Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // ApplyLoop prefers a curve over the ease, so an old curve would hide the new setting.
        core_->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) {
    if (core_) core_->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    // Negative, infinite and NaN delays become 0.
    if (core_) core_->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) {
    if (core_) {
        core_->loops = count < 0 ? -1 : std::max(count, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}

Tween Tween::SetTarget(Object* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}

Tween Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

Tween Tween::OnComplete(Callback fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(Callback fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnStepComplete(Callback fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}

Tween Tween::OnKill(Callback fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

bool Tween::Controllable(const char* what) const {
    if (!core_ || core_->killed) return false;
    if (core_->nested) {
        Debug::LogWarning(std::string("Tween.") + what + ": the tween is inside a sequence; control the sequence");
        return false;
    }
    return true;
}

void Tween::Pause() {
    if (Controllable("Pause")) core_->playing = false;
}

void Tween::Play() {
    if (Controllable("Play")) core_->playing = true;
}

void Tween::Restart() {
    if (!Controllable("Restart")) return;
    core_->Rewind();
    core_->playing = true;
}

void Tween::Complete() {
    if (!Controllable("Complete")) return;
    auto keep = core_;  // a callback may reset this handle
    keep->CompleteNow();
    // complete is tested again because a callback may have restarted the tween, which then stays
    // alive.
    if (keep->complete && keep->autoKill) keep->KillNow(true);
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    auto keep = core_;
    // An inner tween dies without onKill, and the complete argument is ignored; its sequence then
    // skips it.
    if (keep->nested) {
        keep->KillNow(false);
        return;
    }
    if (complete) keep->CompleteNow();
    keep->KillNow(true);
}

bool Tween::IsActive() const {
    if (!core_ || core_->killed) return false;
    if (core_->nested) {
        // An inner tween counts as active only while its sequence exists and is not killed.
        auto p = core_->parent.lock();
        return p && !p->killed;
    }
    return true;
}

bool Tween::IsPlaying() const {
    if (!IsActive() || core_->complete) return false;
    if (core_->nested) {
        auto p = core_->parent.lock();
        return p->playing && !p->complete;
    }
    return core_->playing;
}

bool Tween::IsComplete() const { return core_ && core_->complete; }

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    double one = core_->Duration();
    if (!includeLoops) return float(one);
    if (core_->loops < 0) return std::numeric_limits<float>::infinity();
    return float(one * core_->loops);
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    // Inside the delay the difference is negative, so it reads as 0.
    double played = std::max(0.0, core_->position - core_->delay);
    if (includeLoops) return float(played);
    double len = core_->Duration();
    if (len <= 0) return 0;
    // Once complete, completedLoops equals the loop count and the subtraction below would give 0:
    // for three loops of 2 seconds, 6 - 3 * 2. The full loop length is returned instead.
    if (core_->complete) return float(len);
    return float(played - core_->completedLoops * len);
}

int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

}  // namespace engine
