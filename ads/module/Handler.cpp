/*
 * Carries actions from other threads to the main thread through one locked queue. New actions go
 * in at the back, and Update takes one off the front per frame and runs it with the lock released.
 * An atomic copy of the queue's size lets idle frames return without locking. A generation number
 * ties each timer to the run that started it, and the reset moves it on before emptying the queue.
 */
#include "ads/module/Handler.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace ads {
namespace {

// The lock guards the deque and _instance; count and generation are atomic so that they can be
// read without it.
struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> executeOnMainThreadQueue;  // oldest first
    std::atomic<size_t> count{0};
    // Bumped by the Process reset: timers of an earlier run never reach the new queue.
    std::atomic<std::uint64_t> generation{1};
    engine::Ref<Handler> _instance;
};

Queue& Q() {
    static Queue q;
    return q;
}

}  // namespace

ENGINE_REGISTER(ads::Handler, engine::Component) {}

Handler* Handler::Instance() {
    auto& q = Q();
    std::lock_guard guard(q.lock);
    if (Handler* h = q._instance.get(); h && !h->IsDestroyed()) return h;
    if (!engine::Debug::IsMainThread()) return nullptr;
    // Creation runs with the queue's lock held, and std::mutex is not recursive, so nothing that
    // runs inside AddComponent may call Instance or ExecuteOnMainThread.
    auto* go = engine::GameObject::Create(kObjectName);
    engine::SceneManager::DontDestroyOnLoad(go);
    Handler* h = go->AddComponent<Handler>();
    q._instance = h;
    return h;
}

void Handler::ExecuteOnMainThread(std::function<void()> action) {
    auto& q = Q();
    std::lock_guard guard(q.lock);
    q.executeOnMainThreadQueue.push_back(std::move(action));
    q.count = q.executeOnMainThreadQueue.size();
}

size_t Handler::QueuedCount() { return Q().count.load(); }

void Handler::Update() {
    auto& q = Q();
    if (q.count.load(std::memory_order_relaxed) == 0) return;  // a stale count only delays an action
    std::function<void()> action;
    try {
        std::lock_guard guard(q.lock);
        if (q.executeOnMainThreadQueue.empty()) return;
        action = std::move(q.executeOnMainThreadQueue.front());
        q.executeOnMainThreadQueue.pop_front();
        q.count = q.executeOnMainThreadQueue.size();
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::string("Handler: ") + e.what());
        return;
    }
    // The action runs after the lock is released because it may call ExecuteOnMainThread itself,
    // which would otherwise block on the same mutex. What it appends waits for a later frame.
    if (action) action();
}

engine::WorkerTimerId GHandler::WaitForMillSeconds(std::int64_t timeDelay, std::function<void()> callback) {
    std::uint64_t generation = Q().generation.load();
    return engine::WorkerTimers::Start(timeDelay, [generation, callback = std::move(callback)] {
        if (!callback || Q().generation.load() != generation) return;
        Handler::ExecuteOnMainThread(callback);
    });
}

bool GHandler::Stop(engine::WorkerTimerId timer) { return engine::WorkerTimers::Stop(timer); }

ENGINE_ON_RESET(AdsHandler) {
    auto& q = Q();
    ++q.generation;
    std::lock_guard guard(q.lock);
    q.executeOnMainThreadQueue.clear();
    q.count = 0;
    q._instance.Reset();
}

}  // namespace ads
