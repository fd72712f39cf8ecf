#pragma once
// One-shot timers whose actions run off the main thread. An action must do no more than hand
// work to a main-thread queue (it must not touch objects, settings or game state): it runs on a
// worker thread, concurrently with the frame loop.
//
// Two backends:
// - real (the default): one worker thread sleeps on a condition variable until the next timer is
//   due, then runs its action there;
// - virtual time (tests): nothing runs by itself; Advance moves a virtual clock and fires every
//   timer that falls due within the step, in due order, synchronously inside the Advance call.
// A test picks the virtual backend with UseVirtualTime(true) after the harness has reset the
// engine (the Process reset cancels every pending timer and goes back to the real backend).
#include <cstdint>
#include <functional>

namespace engine {

// 0 is never a timer.
using WorkerTimerId = std::uint64_t;

class WorkerTimers {
public:
    // Starts a timer that fires once after delayMs milliseconds (below 1 counts as 1, so an action
    // that restarts itself cannot spin). An empty action is accepted and does nothing.
    static WorkerTimerId Start(std::int64_t delayMs, std::function<void()> action);
    // Takes back a timer that has not fired; true if it was still pending. A timer whose action
    // has begun (or run) cannot be taken back.
    static bool Stop(WorkerTimerId id);
    static bool IsPending(WorkerTimerId id);
    static int PendingCount();

    // Switches backend; timers pending at the switch are cancelled (with a warning).
    static void UseVirtualTime(bool useVirtual);
    static bool IsVirtualTime();
    // Virtual time only (ignored with a warning otherwise; negative steps refused). Timers started
    // by an action during the call fire in the same call when they fall due within the step; equal
    // due times fire in start order.
    static void Advance(std::int64_t ms);
    // The virtual clock in milliseconds since the last reset.
    static std::int64_t VirtualNowMs();

    // Cancels every timer, waits for a running action to end, back to the real backend at
    // virtual time 0 (the Process reset does this).
    static void Reset();
};

}  // namespace engine
