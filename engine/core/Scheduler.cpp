/*
 * Runs timed calls and coroutines on the frame's clock. Timers sit in reusable slots, run in the
 * order they were added and are chained per owner; routines sit in a map by rising id, so the
 * oldest runs first. An awaitable writes a WaitSpec into the coroutine's promise, and the run
 * steps poll it and resume the coroutine when the wait is over. Cancelling a timer only marks it
 * until Compact, and a routine stopped while it runs is freed only when it has suspended.
 */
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
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Timer& t = slots_[slot];
    t.id = (TimerId(nextTimer_++) << 32) | slot;  // never 0, never repeated (not even after a Clear)
    t.owner = owner;
    t.fn = std::move(fn);
    t.due = now + std::max(0.0, delay);
    t.interval = interval;
    t.repeat = repeat;
    t.unscaled = unscaled;
    t.cancelled = false;
    t.lastFrame = UINT64_MAX;
    t.prevOwned = t.nextOwned = kNoSlot;
    t.linked = owner != nullptr;  // the engine's own timers are never cancelled by owner
    if (owner) {
        uint32_t head = FirstTimerOf(owner);
        // New timers go to the front, so an owner's chain runs from newest to oldest, unlike
        // order_.
        t.nextOwned = head;
        if (head != kNoSlot) slots_[head].prevOwned = slot;
        owner->firstTimer_ = slot;
    }
    order_.push_back(slot);
    return t.id;
}

Scheduler::Timer* Scheduler::FindTimer(TimerId id) {
    return const_cast<Timer*>(static_cast<const Scheduler*>(this)->FindTimer(id));
}

// The low half of an id names the slot and the whole id must match, so an old id finds nothing
// once its slot is reused: counter 5 in slot 3 is 0x500000003, and the slot's next timer has
// another upper half.
const Scheduler::Timer* Scheduler::FindTimer(TimerId id) const {
    size_t slot = size_t(id & 0xffffffffu);
    if (id == 0 || slot >= slots_.size() || slots_[slot].id != id) return nullptr;
    return &slots_[slot];
}

// After a Clear, a component still holds an index into the old table. The head therefore counts
// only if its slot is in use, linked, owned by this component and first in its chain; otherwise
// the owner has no timers.
uint32_t Scheduler::FirstTimerOf(const Component* owner) const {
    uint32_t head = owner->firstTimer_;
    if (head >= slots_.size()) return kNoSlot;
    const Timer& t = slots_[head];
    return t.id && t.linked && t.owner == owner && t.prevOwned == kNoSlot ? head : kNoSlot;
}

void Scheduler::Unlink(uint32_t slot) {
    Timer& t = slots_[slot];
    // CancelTimers has already unlinked these, and their owner may have been freed since, so
    // t.owner must not be touched.
    if (!t.linked) return;
    if (t.prevOwned != kNoSlot) slots_[t.prevOwned].nextOwned = t.nextOwned;
    else t.owner->firstTimer_ = t.nextOwned;
    if (t.nextOwned != kNoSlot) slots_[t.nextOwned].prevOwned = t.prevOwned;
    t.prevOwned = t.nextOwned = kNoSlot;
    t.linked = false;
}

void Scheduler::CancelTimer(TimerId id) {
    // Only marked: RunTimers may be walking order_ right now, and Compact removes the timer after
    // the loop.
    if (Timer* t = FindTimer(id)) t->cancelled = anyCancelled_ = true;
}

// Takes the whole chain apart at once instead of leaving it to Compact, which runs later, when the
// owner may no longer exist.
void Scheduler::CancelTimers(const Component* owner) {
    uint32_t slot = FirstTimerOf(owner);
    owner->firstTimer_ = kNoSlot;
    while (slot != kNoSlot) {
        Timer& t = slots_[slot];
        uint32_t next = t.nextOwned;
        t.cancelled = anyCancelled_ = true;
        t.prevOwned = t.nextOwned = kNoSlot;
        t.linked = false;
        slot = next;
    }
}

// A one-shot timer is marked cancelled before its function is called, so inside that call this
// already answers false.
bool Scheduler::HasTimer(TimerId id) const {
    const Timer* t = FindTimer(id);
    return t && !t->cancelled;
}

bool Scheduler::HasTimers(const Component* owner) const {
    for (uint32_t slot = FirstTimerOf(owner); slot != kNoSlot; slot = slots_[slot].nextOwned)
        if (!slots_[slot].cancelled) return true;
    return false;
}

// Frees the slots of cancelled and finished timers, keeping the order of the others.
void Scheduler::Compact() {
    size_t keep = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t slot = order_[i];
        Timer& t = slots_[slot];
        if (t.cancelled) {
            Unlink(slot);
            // Id 0 marks a free slot; FindTimer and FirstTimerOf both refuse it.
            t.id = 0;
            t.owner = nullptr;
            t.fn = nullptr;
            freeSlots_.push_back(slot);
            continue;
        }
        order_[keep++] = slot;
    }
    order_.resize(keep);
}

void Scheduler::RunTimers() {
    uint64_t frame = Time::FrameCount();
    // Index loop over the timers that exist now: a call may add timers (they wait for their time).
    size_t n = order_.size();
    for (size_t i = 0; i < n && i < order_.size(); ++i) {  // a call may Clear
        Timer& t = slots_[order_[i]];
        // A timer runs at most once per frame, even if this step is called again in the same
        // frame.
        if (t.cancelled || t.lastFrame == frame) continue;
        double now = t.unscaled ? Time::UnscaledTime() : Time::GameTime();
        if (now < t.due) continue;
        t.lastFrame = frame;
        // Counting from the due time keeps the rhythm: due at 1.0 with interval 0.5 and run at
        // 1.1, it is next due at 1.5, not 1.6. After a long frame it catches up by one call per
        // frame. An interval of 0 means every frame.
        if (t.repeat) t.due = t.interval > 0 ? t.due + t.interval : now;
        else t.cancelled = anyCancelled_ = true;
        auto fn = t.fn;  // the slots may grow during the call
        // A linked owner is alive: a component cancels its timers before it is freed.
        const Component* owner = t.owner;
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
    // The raw pointer is kept beside the Ref as the key into ownerRoutines_, which is still needed
    // once the Ref reads null.
    routines_.emplace(id, Entry{id, Ref<Component>(owner), owner, h});
    if (owner) {  // the engine's own routines are never stopped by owner
        ownerRoutines_[owner].push_back(id);
        owner->mayOwnRoutines_ = true;
    }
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
    // A coroutine's frame cannot be destroyed while its body executes; Resume sees the mark and
    // finishes it after it suspends.
    if (!it->second.running) Finish(it);
}

void Scheduler::StopAll(const Component* owner) {
    if (!owner->mayOwnRoutines_) return;
    owner->mayOwnRoutines_ = false;  // every routine it owns is stopped below
    auto owned = ownerRoutines_.find(owner);
    if (owned == ownerRoutines_.end()) return;
    // Moved out first, since Finish erases ids from the owner's list and would change it under the
    // loop.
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

// Takes the routine out of every map before destroying its frame, since destructors of its locals
// may call back into the scheduler. The shared state is set to done however the routine ended, so
// a parent waiting for a failed or stopped child goes on too.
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

// The frame test makes a timed or conditional wait last into a later frame, even for 0 seconds:
// begun in frame 10, it ends in frame 11 at the earliest. Operation and Child waits have no such
// test and may end in the frame they began.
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
    // Releases what the finished wait held, and a suspension that records no new wait reads as
    // None, ready at the next pass.
    h.promise().wait = WaitSpec{};
    e.running = true;
    h.resume();
    // The map may have changed during the call; look the entry up again.
    it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.running = false;
    // The promise stored the exception; it is thrown again here only to read its message for the
    // log. The routine then ends like any other.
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

// Works from a copy of the ids, since a resumed routine may start or finish others. A child has a
// higher id than its parent and is looked at after it, so when child 2 finishes in this pass,
// parent 1 resumes in the next one.
void Scheduler::RunRoutines() {
    std::vector<uint64_t> ids;
    ids.reserve(routines_.size());
    for (auto& [id, e] : routines_) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end()) continue;
        Entry& e = it->second;
        if (e.stopped || e.running) continue;
        // The owner was freed, so the routine ends without resuming. A null key is an engine
        // routine, which never had an owner.
        if (e.ownerKey && !e.owner) { Finish(it); continue; }
        bool ready = false;
        World::Guard("routine wait", [&] { ready = Ready(e.handle.promise().wait, false); });
        if (ready) Resume(id);
    }
}

// The ids are gathered before any routine resumes, so one that waits for the end of the frame in a
// loop runs once per call, not forever.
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
    slots_.clear();
    freeSlots_.clear();
    order_.clear();
    ownerRoutines_.clear();
    routineOfHandle_.clear();
    anyCancelled_ = false;
    // Emptied before the frames are destroyed, so destructors that call back find no routines. The
    // id counters keep counting, so handles from before a Clear match nothing later.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& [id, e] : routines)
        if (e.handle) e.handle.destroy();
}

// --- awaitables ------------------------------------------------------------------------------

void detail::SetWait(std::coroutine_handle<Routine::promise_type> h, WaitSpec spec) {
    // Every wait is stamped here with the frame it began in, which Ready compares against.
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
    // The deadline is fixed now: 0.5 seconds from game time 12.0 gives 12.5, so with frames at
    // 12.4 and 12.6 the routine resumes at 12.6.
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
    // Captures a copy, since the scheduler calls this long after the present function has
    // returned.
    w.condition = [c] { return !c(); };
    detail::SetWait(h, std::move(w));
}
void OperationAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitSpec w = Wait(WaitKind::Operation);
    // The promise shares ownership, so the operation lives at least as long as the wait for it.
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
    // Handles given up through Release are null here; a routine never started still owns its
    // frame, suspended before the first line of its body.
    if (handle_) handle_.destroy();
}

// The child's frame passes to the scheduler, as this Routine may be a temporary. The parent's wait
// is recorded before Start, which runs the child at once and may even finish it. The child gets
// the parent's owner, so StopAll ends both.
void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    Handle child = Release();
    WaitSpec w = Wait(WaitKind::Child);
    w.child = child.promise().state;
    detail::SetWait(parent, std::move(w));
    Component* owner = Scheduler::Get().OwnerOf(parent);
    Scheduler::Get().Start(owner, child);
}

// Registered with the default Process scope, so it runs on a restart as well as on a full reset.
ENGINE_ON_RESET(EngineScheduler) { Scheduler::Get().Clear(); }

}  // namespace engine
