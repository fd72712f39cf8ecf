/*
 * Builds a timeline of tweens and plays them from the sequence's own play head. The building calls
 * that add tweens go through Place, which checks the tween, takes it over and extends the
 * duration. During playback the base class calls Apply with eased progress, and Apply converts it
 * to timeline time and moves the items forwards or backwards. Loop starts and rewinds put the
 * items back to their start, and killing the sequence kills them. The handle methods forward to
 * the core and do nothing on a null handle.
 */
#include "engine/motion/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/motion/TweenManager.h"

namespace engine {

// TweenCore defaults to OutQuad, which would bend the timing of all inner tweens.
SequenceCore::SequenceCore() { ease = Ease::Linear; }

bool SequenceCore::Editable(const char* what) const {
    if (killed) return false;
    // The position test also covers a sequence still inside its delay, where begun is false.
    if (begun || position > 0) {
        Debug::LogError(std::string("Sequence.") + what + ": the sequence has already started; build it before its first frame");
        return false;
    }
    return true;
}

// Searches nested sequences recursively, so that Place can refuse a cycle, in which sequences
// would own and advance each other endlessly.
bool SequenceCore::Contains(const TweenCore* t) const {
    for (auto& item : items_) {
        if (item.tween.get() == t) return true;
        if (auto* inner = dynamic_cast<const SequenceCore*>(item.tween.get()); inner && inner->Contains(t)) return true;
    }
    return false;
}

bool SequenceCore::Place(const std::shared_ptr<TweenCore>& tween, double at, const char* what) {
    if (!Editable(what)) return false;
    std::string fault;
    if (!tween) fault = "a null tween";
    else if (tween->killed) fault = "a killed tween";
    else if (tween->nested) fault = "a tween already inside a sequence";
    else if (tween->begun || tween->position > 0) fault = "a tween that has already started";
    else if (tween.get() == this) fault = "the sequence itself";
    else if (auto* inner = dynamic_cast<SequenceCore*>(tween.get()); inner && inner->Contains(this)) fault = "a sequence that contains this one";
    if (!fault.empty()) {
        Debug::LogError(std::string("Sequence.") + what + ": cannot add " + fault);
        return false;
    }
    // This must come before TotalDuration is read, since an endless tween would make the timeline
    // infinitely long.
    if (tween->loops < 0) {
        Debug::LogWarning(std::string("Sequence.") + what + ": an endless tween inside a sequence plays once");
        tween->loops = 1;
    }
    tween->nested = true;
    tween->parent = weak_from_this();
    tween->playing = true;
    // The length is fixed here, so later changes to the tween's delay or loops do not move its
    // slot. A delay of 0.5 and two loops of 1 second give 2.5; placed at 1, it ends at 3.5.
    double length = tween->TotalDuration();
    items_.push_back({tween, at, length});
    lastStart_ = at;
    duration_ = std::max(duration_, at + length);
    return true;
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) { Place(tween, duration_, "Append"); }
void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { Place(tween, lastStart_, "Join"); }

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    Place(tween, std::isfinite(at) && at > 0 ? at : 0, "Insert");
}

void SequenceCore::AppendInterval(double seconds) {
    // lastStart_ is left alone, so a Join after an interval still lines up with the last tween,
    // not with the gap.
    if (Editable("AppendInterval") && std::isfinite(seconds) && seconds > 0) duration_ += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
    if (!Editable("PrependInterval") || !std::isfinite(seconds) || seconds <= 0) return;
    for (auto& item : items_) item.start += seconds;
    lastStart_ += seconds;
    duration_ += seconds;
}

void SequenceCore::Apply(float eased, int) {
    // The clamp holds the play head on the timeline when the ease overshoots: 1.1 on a 2 second
    // sequence stays at 2.
    const double local = std::clamp(double(eased) * duration_, 0.0, duration_);
    // lastLocal_ is -1 before the start, so the first Apply goes forward even at time 0 and
    // reaches items placed there.
    if (local >= lastLocal_) {
        // Forward: earlier items first, so the later of two tweens of one value wins.
        for (size_t i = 0; i < items_.size() && !killed; ++i) {
            auto item = items_[i];  // a callback may not add items, but keep the tween alive anyway
            if (item.start > local || item.tween->killed || item.tween->TargetGone()) continue;
            item.tween->AdvanceTo(std::min(local - item.start, item.length));
        }
    } else {
        // Backward: later items first, so the earliest tween's values are the ones left.
        for (size_t i = items_.size(); i-- > 0 && !killed;) {
            auto item = items_[i];
            if (item.tween->killed || item.tween->TargetGone()) continue;
            // An item whose start lies after the play head is clamped to 0 and so returns to its
            // start values. RenderAt ignores items that never began.
            item.tween->RenderAt(std::clamp(local - item.start, 0.0, item.length));
        }
    }
    lastLocal_ = local;
}

void SequenceCore::RewindItems() {
    // Last to first, so that when several items change one value, the start value of the earliest
    // is the one left.
    for (size_t i = items_.size(); i-- > 0;) {
        auto item = items_[i];
        if (!item.tween->killed && !item.tween->TargetGone()) item.tween->Rewind();
    }
    lastLocal_ = -1;
}

void SequenceCore::OnLoopStart(int loop) {
    if (loop == 0) return;  // the items have not started yet
    // Odd Yoyo loops keep the end states, and Apply then sees time falling and runs backwards.
    // With three loops, only the start of loop 2 rewinds.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) return;  // plays back from the end states
    RewindItems();
}

void SequenceCore::OnRewind() { RewindItems(); }

void SequenceCore::OnKilled() {
    // Passing false means the onKill callbacks of the inner tweens do not run.
    for (auto& item : items_) item.tween->KillNow(false);
}

// ---------------------------------------------------------------------------------------------

Sequence Sequence::Append(const Tween& tween) {
    if (seq()) seq()->Append(tween.core());
    return *this;
}

Sequence Sequence::Join(const Tween& tween) {
    if (seq()) seq()->Join(tween.core());
    return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) {
    if (seq()) seq()->Insert(atSeconds, tween.core());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (seq()) seq()->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    if (seq()) seq()->PrependInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(Callback fn) {
    // Wrapped as a tween, the callback also becomes the item that a following Join lines up with.
    if (seq()) seq()->Append(TweenManager::MakeCallback(std::move(fn), false));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, Callback fn) {
    if (seq()) seq()->Insert(atSeconds, TweenManager::MakeCallback(std::move(fn), false));
    return *this;
}

}  // namespace engine
