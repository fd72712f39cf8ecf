/*
 * Queues messages from other threads and hands them to the handlers of named game objects. Post
 * only appends under the mutex; Deliver takes the whole queue and works through it unlocked. For
 * each message DeliverOne first gathers the matching components, then checks each again just
 * before calling it, since handlers can change the world.
 */
#include "engine/java/JavaMessages.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/java/JavaReceiver.h"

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
    static Queue q;
    return q;
}

// Used both when gathering and again before each call, so an object renamed by an earlier handler
// no longer gets the message.
bool Receives(const GameObject* go, const std::string& name) {
    return go && !go->IsDestroyed() && go->activeInHierarchy() && go->name() == name;
}

void DeliverOne(const Message& m) {
    struct Target {
        Ref<Component> component;
        // Points into the same object as component, so it may be used only after component has
        // been found alive.
        JavaReceiver* receiver;
    };
    // Gathered first: a handler may add, destroy or rename objects while the others wait.
    std::vector<Target> targets;
    bool anyObject = false;
    const auto& objects = World::Get().objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* go = objects[i];
        if (!Receives(go, m.object)) continue;
        anyObject = true;
        for (auto& c : go->components()) {
            // A component need not be a receiver; the cast gives null for those that are not.
            auto* receiver = dynamic_cast<JavaReceiver*>(c.get());
            if (receiver && !c->IsDestroyed() && receiver->ReceivesJavaMessage(m.method))
                targets.push_back({Ref<Component>(c.get()), receiver});
        }
    }
    if (!anyObject) {
        Debug::LogWarning("Java message " + m.object + "." + m.method + " dropped: no active object named \"" +
                          m.object + "\"");
        return;
    }
    if (targets.empty()) {
        Debug::LogWarning("Java message " + m.object + "." + m.method + " dropped: nothing on \"" + m.object +
                          "\" receives " + m.method);
        return;
    }
    for (auto& target : targets) {
        Component* c = target.component.get();
        // An earlier handler of this message may have destroyed or deactivated this one.
        if (!IsAlive(c) || !c->gameObject() || !Receives(c->gameObject(), m.object)) continue;
        // Fetched only now, as an earlier handler may have changed what this receiver handles.
        JavaReceiver::Handler handler = target.receiver->JavaHandler(m.method);
        if (!handler) continue;
        World::Guard(m.method.c_str(), c, [&] { handler(m.text); });
    }
}

}  // namespace

void JavaMessages::Post(std::string objectName, std::string method, std::string text) {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.items.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void JavaMessages::Deliver() {
    std::vector<Message> items;
    {
        auto& q = Q();
        std::lock_guard lock(q.mutex);
        // Swapping under the lock leaves an empty queue behind. If A and B are waiting and A's
        // handler posts C, Post can take the mutex without deadlock, and C waits for the next
        // Deliver.
        items.swap(q.items);
    }
    for (auto& m : items) DeliverOne(m);
}

size_t JavaMessages::Pending() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

void JavaMessages::Clear() {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    q.items.clear();
}

}  // namespace engine
