#pragma once
// Timed calls and routines, each owned by a component (or by nobody, for the engine's own).
#include <functional>
#include <map>
#include <cstdint>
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

    // Everything a component owns stops (destroyed or deactivated). The component itself holds
    // the head of its timers' list and a flag for routines, so this costs nothing for a component
    // that owns neither and a step per owned timer otherwise.
    void StopOwner(const Component* owner) { CancelTimers(owner); StopAll(owner); }

    void RunTimers();
    void RunRoutines();
    void RunEndOfFrame();
    void Clear();

private:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    // A timed call lives in a slot; its id is a running count above the slot's index, so a stale
    // id never finds the call that reuses the slot. A call with an owner is linked into its
    // owner's list (head in Component::firstTimer_) until it is cancelled and dropped.
    struct Timer {
        TimerId id = 0;  // 0: a free slot
        const Component* owner = nullptr;
        std::function<void()> fn;
        double due = 0;
        double interval = 0;
        bool repeat = false;
        bool unscaled = false;
        bool cancelled = false;
        bool linked = false;
        uint64_t lastFrame = UINT64_MAX;
        uint32_t prevOwned = kNoSlot, nextOwned = kNoSlot;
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
    // The owner's first timer slot, or kNoSlot (also when the owner's head is stale after a Clear).
    uint32_t FirstTimerOf(const Component* owner) const;
    void Unlink(uint32_t slot);
    void Compact();

    std::vector<Timer> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> order_;  // the slots of the timers in creation order, as they run
    std::map<uint64_t, Entry> routines_;  // by id: start order
    std::unordered_map<const Component*, std::vector<uint64_t>> ownerRoutines_;
    std::unordered_map<void*, uint64_t> routineOfHandle_;
    bool anyCancelled_ = false;
    uint64_t nextTimer_ = 1;
    uint64_t nextRoutine_ = 1;
};

}  // namespace engine
