#pragma once
// TweenManager: owns every top-level tween and moves them once per frame in the Motion phase.
//
// It joins the frame on first use. Each frame, in creation order, for every tween that is alive
// and not inside a sequence: a tween whose target is gone is killed silently; a paused or
// finished one waits; the others advance by the frame's delta (scaled, or unscaled for
// SetUpdate(true)). A tween that finishes with auto-kill on is killed (OnKill runs). Tweens made
// during this step start in the next frame. A tween whose setter or callback throws is logged
// as an exception and killed; the other tweens go on. The reset between runs drops every tween
// with no callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/Tween.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Get();

    // Takes a new tween into the frame and returns its handle.
    static Tween Add(std::shared_ptr<TweenCore> tween);
    // A tween of no length whose OnComplete is fn (sequence callbacks, delayed calls).
    static std::shared_ptr<TweenCore> MakeCallback(std::function<void()> fn, bool addToFrame);

    void Step();
    // Drops every tween silently (marked killed, no callbacks).
    void Clear();

    // Live top-level tweens (killed ones until the end of the next step), creation order.
    const std::vector<std::shared_ptr<TweenCore>>& tweens() const { return tweens_; }
    // Tweens alive and not inside a sequence.
    int ActiveCount() const;
    // How many times Clear has run: a pass over tweens() that runs callbacks stops when it moves.
    uint64_t Clears() const { return clears_; }

private:
    TweenManager() = default;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> clearedInStep_;  // dropped by a Clear inside Step
    bool stepping_ = false;
    uint64_t clears_ = 0;
};

}  // namespace engine
