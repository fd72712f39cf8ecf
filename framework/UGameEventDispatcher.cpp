/*
 * Delivers events to handlers kept per tag in one shared Bus, and holds back changes to the lists
 * while they are being walked. addListener and removeListener look at isDispatching to choose
 * between the queues and AddNow or RemoveNow; dispatcherEvent raises that flag, calls the handlers
 * and flushes the queues through ApplyQueued. Handlers compare by the number that OnEvent's
 * constructor gives them, which copies share.
 */
#include "framework/UGameEventDispatcher.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/ResetRegistry.h"

namespace {

struct Bus {
    // Recursive because a handler runs with the lock held and may call the bus again on the same
    // thread.
    std::recursive_mutex lockObj;
    std::map<std::string, std::vector<OnEvent>> events;
    std::vector<std::pair<std::string, OnEvent>> cacheadd;
    std::vector<std::pair<std::string, OnEvent>> cacheRemove;
    bool isDispatching = false;
};

Bus& B() {
    static Bus bus;
    return bus;
}

ENGINE_ON_RESET(UGameEventDispatcher) {
    Bus& b = B();
    std::lock_guard lock(b.lockObj);
    b.events.clear();
    b.cacheadd.clear();
    b.cacheRemove.clear();
    b.isDispatching = false;
}

void AddNow(Bus& b, const std::string& tag, const OnEvent& evt) {
    auto& list = b.events[tag];
    // A repeated subscription is ignored and the handler keeps its first place in the order.
    if (std::find(list.begin(), list.end(), evt) == list.end()) list.push_back(evt);
}

void RemoveNow(Bus& b, const std::string& tag, const OnEvent& evt) {
    auto it = b.events.find(tag);
    if (it == b.events.end()) return;
    // May empty the list but leaves its tag in the map, which keeps the iterator of a running
    // dispatch valid.
    std::erase(it->second, evt);
}

// The queued changes of a dispatch that ends: adds first, then removes.
void ApplyQueued(Bus& b) {
    auto adds = std::exchange(b.cacheadd, {});
    for (auto& [tag, evt] : adds) AddNow(b, tag, evt);
    auto removes = std::exchange(b.cacheRemove, {});
    for (auto& [tag, evt] : removes) RemoveNow(b, tag, evt);
}

}  // namespace

OnEvent::OnEvent(Fn fn) {
    static std::atomic<uint64_t> nextId{1};
    if (!fn) return;
    // Numbers start at 1, leaving 0 to the null handler; the counter is atomic because this
    // constructor takes no lock.
    id_ = nextId++;
    fn_ = std::make_shared<const Fn>(std::move(fn));
}

void UGameEventDispatcher::addListener(const std::string& tag, const OnEvent& evt) {
    if (!evt) return;
    Bus& b = B();
    std::lock_guard lock(b.lockObj);
    if (b.isDispatching) b.cacheadd.emplace_back(tag, evt);
    else AddNow(b, tag, evt);
}

void UGameEventDispatcher::removeListener(const std::string& tag, const OnEvent& evt) {
    if (!evt) return;
    Bus& b = B();
    std::lock_guard lock(b.lockObj);
    if (b.isDispatching) b.cacheRemove.emplace_back(tag, evt);
    else RemoveNow(b, tag, evt);
}

void UGameEventDispatcher::dispatcherEvent(void* sender, UGameEvent* evt) {
    if (!evt) return;
    Bus& b = B();
    std::exception_ptr failure;
    {
        std::lock_guard lock(b.lockObj);
        b.isDispatching = true;
        const std::string tag = evt->TAG;  // a handler may change the event's tag
        try {
            auto it = b.events.find(tag);  // map nodes stay put; tags are never erased
            if (it != b.events.end()) {
                // Fixed before the loop so that handlers appended meanwhile, possible once an
                // inner dispatch has cleared the flag, do not lengthen it.
                const size_t n = it->second.size();
                for (size_t i = 0; i < n; ++i) {
                    // An inner dispatch may have shortened the list; a copy outlives its removal.
                    if (i >= it->second.size()) break;
                    OnEvent handler = it->second[i];
                    if (handler) handler(sender, *evt);
                }
            }
        } catch (...) {
            // Kept until the queues are applied and the lock is released; rethrowing here would
            // skip the queued changes and leave the flag set.
            failure = std::current_exception();
        }
        ApplyQueued(b);
        b.isDispatching = false;
    }
    if (failure) std::rethrow_exception(failure);
}

int UGameEventDispatcher::ListenerCount(const std::string& tag) {
    Bus& b = B();
    std::lock_guard lock(b.lockObj);
    auto it = b.events.find(tag);
    return it == b.events.end() ? 0 : int(it->second.size());
}

bool UGameEventDispatcher::IsDispatching() {
    Bus& b = B();
    std::lock_guard lock(b.lockObj);
    return b.isDispatching;
}
