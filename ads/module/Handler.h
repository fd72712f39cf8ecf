#pragma once
// Handler: the advert module's main-thread queue. Worker-thread timers (GHandler) may not touch
// the module's state; they append their action here, and the Handler component, on a kept object
// of its own, runs at most one action per frame on the main thread, oldest first.
//
// Threads: ExecuteOnMainThread may be called from any thread and works before the component
// exists (actions wait in the queue). Instance creates the component only on the main thread;
// the module's start-up makes that first call.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/services/WorkerTimers.h"

namespace ads {

class Handler : public engine::Component {
public:
    // The single component; created with its kept object on the first main-thread call. Off the
    // main thread it never creates and may return null.
    static Handler* Instance();
    // Appends the action under the queue's lock (any thread).
    static void ExecuteOnMainThread(std::function<void()> action);
    static size_t QueuedCount();
    void init() {}

    static constexpr const char* kObjectName = "__ads_main_thread_handler__";

protected:
    // One queued action per frame; an exception from it is the engine's to log, and the queue
    // goes on in the next frame.
    void Update() override;
};

// One-shot timers of the module. Every delay of the module goes through here.
class GHandler {
public:
    // Starts a one-shot timer of timeDelay ms; when it fires (on a worker thread) the callback is
    // queued on Handler. A timer started before the last Process reset never queues anything.
    static engine::WorkerTimerId WaitForMillSeconds(std::int64_t timeDelay, std::function<void()> callback);
    // Takes back a timer that has not fired; one that fired keeps its queued action.
    static bool Stop(engine::WorkerTimerId timer);
};

}  // namespace ads
