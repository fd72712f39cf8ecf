/*
 * Calls subscribed handlers from a component's Update and hands out named child transforms beneath
 * that component. Add and Remove copy the handler list, change the copy and swap it in; Raise
 * walks the list it loaded, so a change made by a handler does not disturb the walk.
 * CreateTransform goes through CheckTransform first, which sets trans_.
 */
#include "framework/UTools.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(UTools, engine::Component) {}

UTools::UpdateEvent UTools::UpdateList;

struct UToolsReset {
    static void Run() {
        UTools::UpdateList.Clear();
        UTools::trans_.Reset();
    }
};
ENGINE_ON_RESET(UTools) { UToolsReset::Run(); }

// --- UpdateEvent --------------------------------------------------------------------------------

int UTools::UpdateEvent::Add(OnManagerUpdate handler, engine::Object* owner) {
    // Taken once, before the loop, so a retry keeps the same id. Clear leaves nextId_ alone, so an
    // id from before a clear does not match a handler added after it.
    int id = nextId_.fetch_add(1);
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        // Copied, not moved, because a lost swap reloads current and builds the list again. owned
        // tells a handler without an owner from one whose owner is gone.
        next->push_back({id, handler, owner != nullptr, engine::Ref<engine::Object>(owner)});
        std::shared_ptr<const List> replacement = std::move(next);
        if (list_.compare_exchange_weak(current, replacement)) return id;
    }
}

void UTools::UpdateEvent::Remove(int id) {
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        std::erase_if(*next, [id](const Handler& h) { return h.id == id; });
        std::shared_ptr<const List> replacement = std::move(next);
        if (list_.compare_exchange_weak(current, replacement)) return;
    }
}

bool UTools::UpdateEvent::HasSubscribers() const { return !list_.load()->empty(); }
int UTools::UpdateEvent::Count() const { return int(list_.load()->size()); }

void UTools::UpdateEvent::Raise() {
    std::shared_ptr<const List> snapshot = list_.load();
    std::vector<int> gone;
    for (const Handler& h : *snapshot) {
        if (h.owned && !engine::IsAlive(h.owner.get())) {
            gone.push_back(h.id);
            continue;
        }
        try {
            h.fn();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e.what(), "UTools.UpdateList");
        } catch (...) {
            engine::Debug::LogException("unknown exception", "UTools.UpdateList");
        }
    }
    // Removed after the walk, each with its own swap, so handlers added during the raise stay in
    // the list.
    for (int id : gone) Remove(id);
}

void UTools::UpdateEvent::Clear() { list_.store(std::make_shared<const List>()); }

// --- pump ---------------------------------------------------------------------------------------

void UTools::CheckTransform() {
    UTools* pump = nullptr;
    for (UTools* t : engine::FindObjectsOfType<UTools>())
        if (engine::IsAlive(t)) { pump = t; break; }
    if (!pump) pump = engine::GameObject::Create(kObjectName)->AddComponent<UTools>();
    // Set here as well as in Awake, so callers can use trans_ as soon as this returns.
    trans_ = pump->transform();
}

engine::Transform* UTools::CreateTransform(const std::string& typeName) {
    CheckTransform();
    engine::Transform* pump = trans_.get();
    for (int i = 0; i < pump->childCount(); ++i) {
        engine::Transform* child = pump->GetChild(i);
        if (child->gameObject()->name() == typeName && engine::IsAlive(child)) return child;
    }
    return engine::GameObject::Create(typeName, pump)->transform();
}

void UTools::Awake() {
    trans_ = transform();
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void UTools::Update() {
    if (UpdateList.HasSubscribers()) UpdateList.Raise();
}
