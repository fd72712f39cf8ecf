#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Scheduler& Scheduler::Get() {
    static Scheduler scheduler;
    return scheduler;
}

// --- timed calls -----------------------------------------------------------------------------

TimerId Scheduler::AddTimer(Component* owner, std::function<void()> fn, double delay, double interval, bool repeat, bool unscaled) {
    double now = unscaled ? Time::UnscaledTime() : Time::GameTime();
    Timer t{nextTimer_++, Ref<Component>(owner), owner, std::move(fn), now + std::max(0.0, delay), interval, repeat, unscaled};
    timerPlace_[t.id] = timers_.size();
    if (owner) ownerTimers_[owner].push_back(t.id);  // the engine's own timers are never cancelled by owner
    timers_.push_back(std::move(t));
    return timers_.back().id;
}

Scheduler::Timer* Scheduler::FindTimer(TimerId id) {
    auto it = timerPlace_.find(id);
    return it == timerPlace_.end() ? nullptr : &timers_[it->second];
}

const Scheduler::Timer* Scheduler::FindTimer(TimerId id) const {
    auto it = timerPlace_.find(id);
    return it == timerPlace_.end() ? nullptr : &timers_[it->second];
}

void Scheduler::CancelTimer(TimerId id) {
    if (Timer* t = FindTimer(id)) t->cancelled = anyCancelled_ = true;
}

void Scheduler::CancelTimers(const Component* owner) {
    auto it = ownerTimers_.find(owner);
    if (it == ownerTimers_.end()) return;
    for (TimerId id : it->second)
        if (Timer* t = FindTimer(id)) t->cancelled = anyCancelled_ = true;
    ownerTimers_.erase(it);
}

bool Scheduler::HasTimer(TimerId id) const {
    const Timer* t = FindTimer(id);
    return t && !t->cancelled;
}

bool Scheduler::HasTimers(const Component* owner) const {
    auto it = ownerTimers_.find(owner);
    if (it == ownerTimers_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](TimerId id) {
        const Timer* t = FindTimer(id);
        return t && t->ownerKey == owner && !t->cancelled;
    });
}

// Drops cancelled and finished timers, keeping the order of the others, and the owners' lists
// of the ids that went.
void Scheduler::Compact() {
    std::vector<const Component*> owners;
    size_t keep = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.cancelled) {
            timerPlace_.erase(t.id);
            if (owners.empty() || owners.back() != t.ownerKey) owners.push_back(t.ownerKey);
            continue;
        }
        if (keep != i) timers_[keep] = std::move(t);
        timerPlace_[timers_[keep].id] = keep;
        ++keep;
    }
    timers_.erase(timers_.begin() + ptrdiff_t(keep), timers_.end());
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (const Component* owner : owners) {
        auto it = ownerTimers_.find(owner);
        if (it == ownerTimers_.end()) continue;
        std::erase_if(it->second, [&](TimerId id) { return !timerPlace_.count(id); });
        if (it->second.empty()) ownerTimers_.erase(it);
    }
}

void Scheduler::RunTimers() {
    uint64_t frame = Time::FrameCount();
    // Index loop over the timers that exist now: a call may add timers (they wait for their time).
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer& t = timers_[i];
        if (t.cancelled || t.lastFrame == frame) continue;
        if (t.ownerKey && !t.owner) { t.cancelled = anyCancelled_ = true; continue; }
        double now = t.unscaled ? Time::UnscaledTime() : Time::GameTime();
        if (now < t.due) continue;
        t.lastFrame = frame;
        if (t.repeat) t.due = t.interval > 0 ? t.due + t.interval : now;
        else t.cancelled = anyCancelled_ = true;
        auto fn = t.fn;  // the vector may grow during the call
        Component* owner = t.owner.get();
        World::Guard("Invoke", owner, fn);
    }
    if (anyCancelled_) {
        anyCancelled_ = false;
        Compact();
    }
}

// --- routines --------------------------------------------------------------------------------

RoutineHandle Scheduler::Start(Component* owner, Routine::Handle h) {
    uint64_t id = nextRoutine_++;
    routines_.emplace(id, Entry{id, Ref<Component>(owner), owner, h});
    if (owner) ownerRoutines_[owner].push_back(id);  // the engine's own routines are never stopped by owner
    routineOfHandle_[h.address()] = id;
    Resume(id);
    return RoutineHandle{id};
}

Component* Scheduler::OwnerOf(Routine::Handle h) const {
    auto found = routineOfHandle_.find(h.address());
    if (found == routineOfHandle_.end()) return nullptr;
    auto it = routines_.find(found->second);
    return it == routines_.end() ? nullptr : it->second.owner.get();
}

void Scheduler::Stop(RoutineHandle handle) {
    auto it = routines_.find(handle.id);
    if (it == routines_.end()) return;
    it->second.stopped = true;
    if (!it->second.running) Finish(it);
}

void Scheduler::StopAll(const Component* owner) {
    auto owned = ownerRoutines_.find(owner);
    if (owned == ownerRoutines_.end()) return;
    std::vector<uint64_t> ids = std::move(owned->second);
    ownerRoutines_.erase(owned);
    // Start order, as the routines run; a finished id is simply gone from the map.
    for (uint64_t id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end() || it->second.ownerKey != owner) continue;
        it->second.stopped = true;
        if (!it->second.running) Finish(it);
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return routines_.count(handle.id) != 0; }

void Scheduler::Finish(std::map<uint64_t, Entry>::iterator it) {
    Routine::Handle h = it->second.handle;
    if (auto owned = ownerRoutines_.find(it->second.ownerKey); owned != ownerRoutines_.end()) {
        std::erase(owned->second, it->first);
        if (owned->second.empty()) ownerRoutines_.erase(owned);
    }
    if (auto found = routineOfHandle_.find(h.address()); found != routineOfHandle_.end() && found->second == it->first)
        routineOfHandle_.erase(found);
    routines_.erase(it);
    if (h) {
        h.promise().state->done = true;
        h.destroy();
    }
}

bool Scheduler::Ready(const WaitSpec& w, bool endOfFrame) const {
    uint64_t frame = Time::FrameCount();
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return frame > w.frame;
        case WaitKind::GameTime: return frame > w.frame && Time::GameTime() >= w.until;
        case WaitKind::RealTime: return frame > w.frame && Time::RealtimeSinceStartup() >= w.until;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Condition: return frame > w.frame && w.condition && w.condition();
        case WaitKind::Operation: return !w.operation || w.operation->isDone();
        case WaitKind::Child: return !w.child || w.child->done;
    }
    return true;
}

void Scheduler::Resume(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    Entry& e = it->second;
    Routine::Handle h = e.handle;
    h.promise().wait = WaitSpec{};
    e.running = true;
    h.resume();
    // The map may have changed during the call; look the entry up again.
    it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Component* o = it->second.owner.get();
            Debug::LogException(ex.what(), "routine of " + (o ? o->TypeName() + " on " + o->gameObject()->Path() : std::string("?")));
        } catch (...) {
            Debug::LogException("unknown exception", "routine");
        }
        Finish(it);
        return;
    }
    if (h.done() || it->second.stopped) Finish(it);
}

void Scheduler::RunRoutines() {
    std::vector<uint64_t> ids;
    ids.reserve(routines_.size());
    for (auto& [id, e] : routines_) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end()) continue;
        Entry& e = it->second;
        if (e.stopped || e.running) continue;
        if (e.ownerKey && !e.owner) { Finish(it); continue; }
        bool ready = false;
        World::Guard("routine wait", [&] { ready = Ready(e.handle.promise().wait, false); });
        if (ready) Resume(id);
    }
}

void Scheduler::RunEndOfFrame() {
    std::vector<uint64_t> ids;
    for (auto& [id, e] : routines_)
        if (e.handle.promise().wait.kind == WaitKind::EndOfFrame) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end() || it->second.stopped || it->second.running) continue;
        Resume(id);
    }
}

void Scheduler::Clear() {
    timers_.clear();
    timerPlace_.clear();
    ownerTimers_.clear();
    ownerRoutines_.clear();
    routineOfHandle_.clear();
    anyCancelled_ = false;
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& [id, e] : routines)
        if (e.handle) e.handle.destroy();
}

// --- awaitables ------------------------------------------------------------------------------

void detail::SetWait(std::coroutine_handle<Routine::promise_type> h, WaitSpec spec) {
    spec.frame = Time::FrameCount();
    h.promise().wait = std::move(spec);
}

namespace {
WaitSpec Wait(WaitKind kind, double until = 0) {
    WaitSpec w;
    w.kind = kind;
    w.until = until;
    return w;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWait(h, Wait(WaitKind::GameTime, Time::GameTime() + seconds));
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::SetWait(h, Wait(WaitKind::RealTime, Time::RealtimeSinceStartup() + seconds));
}
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::SetWait(h, Wait(WaitKind::NextFrame)); }
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::SetWait(h, Wait(WaitKind::EndOfFrame)); }
void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitSpec w = Wait(WaitKind::Condition);
    w.condition = condition;
    detail::SetWait(h, std::move(w));
}
void WaitWhile::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitSpec w = Wait(WaitKind::Condition);
    auto c = condition;
    w.condition = [c] { return !c(); };
    detail::SetWait(h, std::move(w));
}
void OperationAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitSpec w = Wait(WaitKind::Operation);
    w.operation = op;
    detail::SetWait(h, std::move(w));
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    Handle child = Release();
    WaitSpec w = Wait(WaitKind::Child);
    w.child = child.promise().state;
    detail::SetWait(parent, std::move(w));
    Component* owner = Scheduler::Get().OwnerOf(parent);
    Scheduler::Get().Start(owner, child);
}

ENGINE_ON_RESET(EngineScheduler) { Scheduler::Get().Clear(); }

}  // namespace engine
