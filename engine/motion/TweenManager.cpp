#include "engine/motion/TweenManager.h"

#include <exception>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/motion/ValueTween.h"

namespace engine {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    static const int system = Engine::AddSystem(FramePhase::Motion, [] { Get().Step(); });
    (void)system;
    return manager;
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return {};
    Get().tweens_.push_back(tween);
    return Tween(std::move(tween));
}

std::shared_ptr<TweenCore> TweenManager::MakeCallback(std::function<void()> fn, bool addToFrame) {
    auto tween = std::make_shared<ActionTween>(0.f, nullptr, nullptr);
    tween->onComplete = std::move(fn);
    tween->ease = Ease::Linear;
    if (addToFrame) Add(tween);
    return tween;
}

void TweenManager::Step() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    const size_t count = tweens_.size();  // tweens made during the step wait for the next frame
    // The tweens are read through plain pointers: callbacks may add tweens (the list grows, the
    // tweens stay put), and a Clear during the step keeps what it drops until the step ends.
    stepping_ = true;
    constexpr size_t kAhead = 4;  // the next tweens are fetched while this one moves
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {  // a callback may Clear
        if (i + kAhead < count && i + kAhead < tweens_.size()) __builtin_prefetch(tweens_[i + kAhead].get());
        TweenCore* t = tweens_[i].get();
        if (t->killed || t->nested) continue;
        if (t->TargetGone()) {
            t->KillNow(false);
            continue;
        }
        if (!t->playing || t->complete) continue;
        try {
            t->AdvanceTo(t->position + double(t->unscaled ? unscaled : scaled));
            if (t->complete && t->autoKill) t->KillNow(true);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("tween: ") + e.what());
            t->KillNow(false);
        } catch (...) {
            Debug::LogException("tween: unknown exception");
            t->KillNow(false);
        }
    }
    stepping_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
    clearedInStep_.clear();
}

void TweenManager::Clear() {
    ++clears_;
    auto dropped = std::move(tweens_);
    tweens_.clear();
    for (auto& t : dropped) t->KillNow(false);
    if (stepping_) clearedInStep_.insert(clearedInStep_.end(), std::make_move_iterator(dropped.begin()), std::make_move_iterator(dropped.end()));
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_) n += !t->killed && !t->nested;
    return n;
}

ENGINE_ON_RESET(TweenManager) { TweenManager::Get().Clear(); }

}  // namespace engine
