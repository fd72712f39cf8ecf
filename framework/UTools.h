#pragma once
// UTools: the framework's frame pump, a component on the kept scene object "UToolsManager".
//
// Each frame its Update raises UpdateList, handlers in the order they subscribed. The list is
// raised from a snapshot: a handler subscribed during a raise is first called in the next frame.
// A handler subscribed with an owner is skipped, and dropped, once the owner is destroyed. The
// pump only runs while it exists: CheckTransform (reached through every Singleton<T>::Trans)
// makes it on first demand, and its first Update is in the frame after that.
//
// CreateTransform<T>() gives the per-type anchor: a child of the pump named after T, one per name.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class UTools : public engine::Component {
public:
    using OnManagerUpdate = std::function<void()>;

    // The per-frame event. Add is safe against concurrent Adds (compare-and-swap on an immutable
    // handler list); raising and removing belong to the main thread.
    class UpdateEvent {
    public:
        // Returns the id for Remove. With an owner, the handler stops once the owner is destroyed.
        int Add(OnManagerUpdate handler, engine::Object* owner = nullptr);
        void Remove(int id);
        bool HasSubscribers() const;
        int Count() const;
        // Calls every handler of the current list; one handler's exception is logged and the
        // others still run.
        void Raise();
        void Clear();

    private:
        struct Handler {
            int id;
            OnManagerUpdate fn;
            bool owned;
            engine::Ref<engine::Object> owner;
        };
        using List = std::vector<Handler>;
        std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
        std::atomic<int> nextId_{1};
    };

    static UpdateEvent UpdateList;

    // The pump object's transform (null until a pump exists).
    static engine::Transform* trans() { return trans_.get(); }

    // Finds the first active pump, or makes "UToolsManager" with one; sets trans.
    static void CheckTransform();
    // The child of the pump named after T, made when missing.
    template <class T>
    static engine::Transform* CreateTransform() { return CreateTransform(engine::SimpleTypeName(typeid(T))); }
    static engine::Transform* CreateTransform(const std::string& typeName);
    // Does nothing (kept for callers of the original interface).
    static void Initialize() {}

    static constexpr const char* kObjectName = "UToolsManager";

protected:
    void Awake() override;
    void Update() override;

private:
    friend struct UToolsReset;
    static inline engine::Ref<engine::Transform> trans_;
};
