#include "engine/ui/EventInterfaces.h"

namespace engine::ExecuteEvents {
namespace {

bool Handles(const Component& c, uint32_t kind) { return (UiKindOf(c) & kind) && c.enabled(); }

}  // namespace

bool HasHandlerOfKind(const GameObject& go, uint32_t kind) {
    if (!go.MayHaveKinds(kUiEventHandler)) return false;
    for (auto& c : go.components())
        if (Handles(*c, kind)) return true;
    return false;
}

GameObject* FindHandlerOfKind(GameObject* go, uint32_t kind) {
    bool active = false;  // an object active in the hierarchy has every ancestor active too
    for (GameObject* g = go; g; g = g->parent()) {
        active = active || g->activeInHierarchy();
        if (active && HasHandlerOfKind(*g, kind)) return g;
    }
    return nullptr;
}

bool ExecuteKind(GameObject* go, const Dispatch& d, bool knownActive) {
    if (!go || !go->MayHaveKinds(kUiEventHandler) || (!knownActive && !go->activeInHierarchy())) return false;
    // All are listed before the first is called (a handler may add or remove components); an
    // object rarely has more than a few, which are listed without allocating.
    struct Handler {
        void* handler;
        Component* component;
    };
    constexpr size_t kInline = 4;
    Handler inline_[kInline];
    std::vector<Handler> more;
    size_t count = 0;
    for (auto& c : go->components()) {
        if (!Handles(*c, d.kind)) continue;
        const Handler h{d.cast(c.get()), c.get()};
        if (count < kInline) inline_[count] = h;
        else more.push_back(h);
        ++count;
    }
    for (size_t i = 0; i < count; ++i) {
        const Handler& h = i < kInline ? inline_[i] : more[i - kInline];
        World::Guard("pointer event", h.component, [&] { d.call(d.fn, h.handler); });
    }
    return count != 0;
}

}  // namespace engine::ExecuteEvents
