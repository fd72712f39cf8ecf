#pragma once
// Timed calls and routines, each owned by a component (or by nobody, for the engine's own).
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Scheduler {
public:
    static Scheduler& Get();

    TimerId AddTimer(Component* owner, std::function<void()> fn, double delay, double interval, bool repeat, bool unscaled);
    void CancelTimer(TimerId id);
    void CancelTimers(const Component* owner);
    bool HasTimer(TimerId id) const;
    bool HasTimers(const Component* owner) const;

    RoutineHandle Start(Component* owner, Routine::Handle h);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RoutineCount() const { return routines_.size(); }
    // The owner of the routine that is running now (nested routines take their parent's owner).
    Component* OwnerOf(Routine::Handle h) const;

    // Everything a component owns stops (destroyed or deactivated). Timers and routines are
    // indexed by owner, so this costs nothing for a component that owns neither.
    void StopOwner(const Component* owner) { CancelTimers(owner); StopAll(owner); }

    void RunTimers();
    void RunRoutines();
    void RunEndOfFrame();
    void Clear();

private:
    struct Timer {
        TimerId id;
        Ref<Component> owner;
        const Component* ownerKey;
        std::function<void()> fn;
        double due;
        double interval;
        bool repeat;
        bool unscaled;
        uint64_t lastFrame = UINT64_MAX;
        bool cancelled = false;
    };
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    bool Ready(const WaitSpec& w, bool endOfFrame) const;
    void Resume(uint64_t id);
    void Finish(std::map<uint64_t, Entry>::iterator it);

    Timer* FindTimer(TimerId id);
    const Timer* FindTimer(TimerId id) const;
    void Compact();

    std::vector<Timer> timers_;
    std::unordered_map<TimerId, size_t> timerPlace_;                         // id -> index in timers_
    std::unordered_map<const Component*, std::vector<TimerId>> ownerTimers_;  // may hold finished ids
    std::map<uint64_t, Entry> routines_;  // by id: start order
    std::unordered_map<const Component*, std::vector<uint64_t>> ownerRoutines_;
    std::unordered_map<void*, uint64_t> routineOfHandle_;
    bool anyCancelled_ = false;
    uint64_t nextTimer_ = 1;
    uint64_t nextRoutine_ = 1;
};

}  // namespace engine
