/*
 * Keeps one-shot timers in a map ordered by due time, with a second map from id to key, and runs
 * their actions outside the lock. Starting a timer fills both maps; from there either the worker
 * loop or a virtual-time step takes the earliest entry, removes it from both and then calls its
 * action. Because removal comes first, an action that has begun no longer counts as pending and
 * cannot be stopped. One mutex guards the maps, the clock and the backend flag. The worker thread
 * is created by the first real-time start and ends at a reset or when the state is destroyed.
 */
#include "engine/services/WorkerTimers.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Timers ordered by (due, start order). Due is steady-clock nanoseconds for the real backend and
// virtual milliseconds for the virtual one; a backend switch cancels everything, so the two
// units never meet in one map.
struct Key {
    std::int64_t due;
    // Breaks ties between equal due times and keeps keys unique, so two timers due at 350 both
    // stay in the map, the earlier started one first.
    std::uint64_t seq;
    bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
};

struct Entry {
    WorkerTimerId id;
    std::function<void()> action;
};

// Catches everything, because an exception leaving the worker's thread function would terminate
// the process, and one leaving Advance would abandon the rest of the step.
void RunAction(const std::function<void()>& action) {
    try {
        if (action) action();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("worker timer action: ") + e.what());
    } catch (...) {
        Debug::LogException("worker timer action: unknown exception");
    }
}

struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::map<Key, Entry> timers;
    // Lets Stop find the ordered entry from an id. Every insert and erase must touch both maps
    // under the same lock.
    std::unordered_map<WorkerTimerId, Key> byId;
    std::uint64_t nextId = 1;
    std::uint64_t nextSeq = 1;
    bool useVirtual = false;
    std::int64_t virtualNow = 0;
    bool stopping = false;
    std::thread worker;

    // Destroying a std::thread that is still joinable terminates the process, so the worker is
    // ended first.
    ~State() { StopWorker(); }

    // Must be called without the mutex held: the worker needs it to leave its wait or to return
    // from an action, and the join would otherwise never finish.
    void StopWorker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) {
            if (worker.get_id() == std::this_thread::get_id()) worker.detach();
            else worker.join();
        }
        std::lock_guard lock(mutex);
        // Lowered again so that a later Start can create a new worker whose loop does not exit at
        // once.
        stopping = false;
    }

    void EnsureWorker() {  // under the lock
        if (!worker.joinable()) worker = std::thread([this] { Loop(); });
    }

    void Loop() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (useVirtual || timers.empty()) {
                // There is no predicate here or below; the loop checks flag, backend and first
                // timer again after every wake, so spurious wakes do no harm.
                wake.wait(lock);
                continue;
            }
            auto first = timers.begin();
            auto due = Clock::time_point(std::chrono::nanoseconds(first->first.due));
            if (Clock::now() < due) {
                // An earlier timer may arrive or this one may be stopped during the wait, so
                // `first` is stale afterwards and is fetched again.
                wake.wait_until(lock, due);
                continue;
            }
            // The action is moved out and the entry erased before unlocking, since the action may
            // itself call Start or Stop, which lock this non-recursive mutex.
            std::function<void()> action = std::move(first->second.action);
            byId.erase(first->second.id);
            timers.erase(first);
            lock.unlock();
            RunAction(action);
            lock.lock();
        }
    }

    void ClearTimers() {  // under the lock
        timers.clear();
        byId.clear();
    }
};

State& S() {
    static State s;
    return s;
}

std::int64_t RealNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace

WorkerTimerId WorkerTimers::Start(std::int64_t delayMs, std::function<void()> action) {
    // With a floor of 1, an action restarting itself during Advance(5) from 0 fires at 1, 2, 3, 4
    // and 5; the next is due at 6, so the call ends.
    if (delayMs < 1) delayMs = 1;
    auto& s = S();
    WorkerTimerId id;
    {
        std::lock_guard lock(s.mutex);
        id = s.nextId++;
        // A delay of 250 is due at 350 when the virtual clock shows 100; on the real clock it adds
        // 250,000,000 nanoseconds.
        std::int64_t due = s.useVirtual ? s.virtualNow + delayMs : RealNowNs() + delayMs * 1'000'000;
        Key key{due, s.nextSeq++};
        s.timers.emplace(key, Entry{id, std::move(action)});
        s.byId.emplace(id, key);
        if (!s.useVirtual) s.EnsureWorker();
    }
    // The new timer may be due before the one the worker is sleeping for.
    s.wake.notify_all();
    return id;
}

// Needs no notify: a worker sleeping for the removed timer wakes at the old due time, finds
// something else or nothing first, and waits again.
bool WorkerTimers::Stop(WorkerTimerId id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.byId.find(id);
    if (it == s.byId.end()) return false;
    s.timers.erase(it->second);
    s.byId.erase(it);
    return true;
}

bool WorkerTimers::IsPending(WorkerTimerId id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.byId.count(id) != 0;
}

int WorkerTimers::PendingCount() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return int(s.byId.size());
}

// Choosing the current backend again keeps the pending timers. A real switch leaves the virtual
// clock where it was; Reset is what sets it to 0.
void WorkerTimers::UseVirtualTime(bool useVirtual) {
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (s.useVirtual == useVirtual) return;
        if (!s.timers.empty())
            Debug::LogWarning("WorkerTimers: backend switched with " + std::to_string(s.timers.size()) +
                              " timer(s) pending; they are cancelled");
        s.ClearTimers();
        s.useVirtual = useVirtual;
    }
    s.wake.notify_all();
}

bool WorkerTimers::IsVirtualTime() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.useVirtual;
}

// The end of the step is fixed first, then timers fire one by one with the clock set to each due
// time. From 0, Advance(10) with a timer due at 4 whose action starts one of 3 ms fires that at 7
// too, and the clock ends at 10.
void WorkerTimers::Advance(std::int64_t ms) {
    auto& s = S();
    std::int64_t target;
    {
        std::lock_guard lock(s.mutex);
        if (!s.useVirtual) {
            Debug::LogWarning("WorkerTimers::Advance needs virtual time; ignored");
            return;
        }
        if (ms < 0) {
            Debug::LogWarning("WorkerTimers::Advance: negative step refused");
            return;
        }
        target = s.virtualNow + ms;
    }
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(s.mutex);
            if (!s.useVirtual) return;  // an action switched backend
            auto first = s.timers.begin();
            if (first == s.timers.end() || first->first.due > target) {
                s.virtualNow = target;
                return;
            }
            if (first->first.due > s.virtualNow) s.virtualNow = first->first.due;
            action = std::move(first->second.action);
            s.byId.erase(first->second.id);
            s.timers.erase(first);
        }
        RunAction(action);
    }
}

std::int64_t WorkerTimers::VirtualNowMs() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.virtualNow;
}

// The worker is stopped before the maps are cleared, so timers added by its last action go too.
// Ids keep counting, so an id from before the reset never names a newer timer.
void WorkerTimers::Reset() {
    auto& s = S();
    s.StopWorker();
    std::lock_guard lock(s.mutex);
    s.ClearTimers();
    s.useVirtual = false;
    s.virtualNow = 0;
}

ENGINE_ON_RESET(WorkerTimers) { WorkerTimers::Reset(); }

}  // namespace engine
