#pragma once
// UGameEventDispatcher: the process-wide publish/subscribe bus keyed by text tags.
//
// Handlers subscribe to a tag; dispatching an event calls the handlers of its TAG in subscription
// order. A tag holds each handler once. While a dispatch runs, subscribing and unsubscribing are
// queued and applied when it ends (adds first, then removes, so a handler added and removed during
// one dispatch ends up removed, whatever the order). A handler that dispatches another event runs
// that inner dispatch at once; its end clears the dispatching flag, so changes made during the
// rest of the outer dispatch apply at once.
//
// Every operation holds one re-entrant lock; handlers run on the dispatching thread under it, so a
// handler that waits for another thread that wants the bus blocks both.
//
// A handler that throws ends its dispatch: the queued adds, then the queued removes, still apply,
// the flag is cleared and the lock released, and then the exception reaches the caller of
// dispatcherEvent. So the failing handler can be removed like any other.
//
// Handlers are OnEvent values: a callable with an identity. Copies of one OnEvent are the same
// handler (so keep the value to unsubscribe it); two OnEvents made from the same lambda are not.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/UGameEvent.h"

class OnEvent {
public:
    using Fn = std::function<void(void* sender, UGameEvent& evt)>;

    OnEvent() = default;  // the null handler: never added, never called
    OnEvent(Fn fn);       // a new handler (null fn: the null handler)

    void operator()(void* sender, UGameEvent& evt) const { (*fn_)(sender, evt); }
    explicit operator bool() const { return fn_ != nullptr; }
    bool operator==(const OnEvent& other) const { return id_ == other.id_; }
    uint64_t id() const { return id_; }

private:
    uint64_t id_ = 0;
    std::shared_ptr<const Fn> fn_;
};

class UGameEventDispatcher {
public:
    static void addListener(const std::string& tag, const OnEvent& evt);
    static void removeListener(const std::string& tag, const OnEvent& evt);
    // Calls the handlers of evt->TAG with (sender, *evt). A null event does nothing.
    static void dispatcherEvent(void* sender, UGameEvent* evt);

    // Handlers subscribed to tag now (queued changes not counted).
    static int ListenerCount(const std::string& tag);
    static bool IsDispatching();
};
