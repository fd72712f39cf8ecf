/*
 * Carries text to a method, chosen by name, on a component of a named object. Post only appends to
 * a locked queue, so other threads can use it; DeliverQueued later takes the whole queue and
 * passes each message in order to SendNow, which finds the receiver and calls it. A message
 * without a receiver is logged and dropped, not kept for a later try.
 */
#include "engine/core/Messages.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Message {
    std::string object, method, text;
};

struct Queue {
    std::mutex mutex;
    std::vector<Message> items;
};

Queue& Q() {
    // Built on first use, so a Post during static initialisation finds it ready.
    static Queue q;
    return q;
}

}  // namespace

void Messages::Post(std::string objectName, std::string method, std::string text) {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.items.push_back({std::move(objectName), std::move(method), std::move(text)});
}

bool Messages::SendNow(const std::string& objectName, const std::string& method, const std::string& text) {
    const auto* named = World::Get().ObjectsNamed(objectName);
    if (!named) return false;
    // The search ends at the first receiver, before anything its handler changed is read.
    for (size_t i = 0; i < named->size(); ++i) {
        GameObject* go = (*named)[i];
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        for (size_t k = 0; k < go->components().size(); ++k) {
            Component* c = go->components()[k].get();
            const TypeInfo* info = TypeRegistry::Of(*c);
            const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
            // A component that lacks the method or is destroyed passes the turn on; of two objects
            // sharing the name, only the first with a receiver gets the text.
            if (!m || c->IsDestroyed()) continue;
            MethodArg arg = MethodArg::Text(text);
            World::Guard(method.c_str(), c, [&] { m->call(*c, arg); });
            // True means a receiver was found; how its handler fared is not reported.
            return true;
        }
    }
    return false;
}

void Messages::DeliverQueued() {
    std::vector<Message> items;
    {
        auto& q = Q();
        std::lock_guard lock(q.mutex);
        // Handlers run after the lock is released, so one may call Post without deadlock; its
        // message waits for the next delivery.
        items.swap(q.items);
    }
    for (auto& m : items) {
        if (SendNow(m.object, m.method, m.text)) continue;
        // This second look only picks the warning's wording.
        bool named = false;
        if (const auto* list = World::Get().ObjectsNamed(m.object))
            for (GameObject* go : *list) named = named || (go && !go->IsDestroyed() && go->activeInHierarchy());
        Debug::LogWarning("Message " + m.object + "." + m.method + " dropped: " +
                          (named ? "nothing on \"" + m.object + "\" receives " + m.method
                                 : "no active object named \"" + m.object + "\""));
    }
}

// Drops what is still queued; a batch DeliverQueued has already taken is not affected.
void Messages::Clear() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.items.clear();
}

ENGINE_ON_RESET(EngineMessages) { Messages::Clear(); }

}  // namespace engine
