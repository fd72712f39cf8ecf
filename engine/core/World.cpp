#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/services/Resources.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

World::World() { InitScenes(); }

void World::InitScenes() {
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1, Scene::Kind::Loaded));
    active_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Kept));
    kept_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Assets", -1, Scene::Kind::Assets));
    assets_ = scenes_.back().get();
}

std::vector<Scene*> World::LiveScenes() const { return {active_, kept_}; }

void World::Clear() {
    Scheduler::Get().Clear();
    // Free objects without hooks: the process state is being thrown away.
    for (auto& s : scenes_) s->roots_.clear();
    scenes_.clear();
    objects_.clear();
    components_.clear();
    pendingStart_.clear();
    pendingDestroy_.clear();
    pendingLoad_ = -1;
    asyncLoads_.clear();
    sceneLoaded_.clear();
    InitScenes();
}

ENGINE_ON_RESET(EngineWorld) { World::Get().Clear(); }

// --- registration ------------------------------------------------------------------------------

void World::Register(GameObject* go) {
    if (go->worldSlot_ != SIZE_MAX) return;
    go->worldSlot_ = objects_.size();
    objects_.push_back(go);
}

void World::Register(Component* c) {
    if (c->worldSlot_ != SIZE_MAX) return;
    c->worldSlot_ = components_.size();
    components_.push_back(c);
}

void World::Unregister(GameObject* go) {
    if (go->worldSlot_ == SIZE_MAX) return;
    objects_[go->worldSlot_] = nullptr;
    go->worldSlot_ = SIZE_MAX;
    listsDirty_ = true;
}

void World::Unregister(Component* c) {
    if (c->worldSlot_ == SIZE_MAX) return;
    components_[c->worldSlot_] = nullptr;
    c->worldSlot_ = SIZE_MAX;
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    listsDirty_ = true;
}

void World::SetSceneRecursive(GameObject* go, Scene* scene) {
    bool wasLive = go->scene_ && go->scene_->IsLive();
    go->scene_ = scene;
    bool live = scene && scene->IsLive();
    if (live && !wasLive) {
        Register(go);
        for (auto& c : go->components_) Register(c.get());
    } else if (!live && wasLive) {
        for (auto& c : go->components_) Unregister(c.get());
        Unregister(go);
    }
    for (auto& child : go->children_) SetSceneRecursive(child.get(), scene);
}

void World::MoveToScene(GameObject* go, Scene* scene) { SetSceneRecursive(go, scene); }

std::unique_ptr<GameObject> World::Detach(GameObject* go) {
    auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == go) {
            auto owned = std::move(*it);
            list.erase(it);
            go->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void World::AttachRoot(std::unique_ptr<GameObject> go, Scene* scene) {
    GameObject* raw = go.get();
    raw->parent_ = nullptr;
    if (raw->scene_ != scene) SetSceneRecursive(raw, scene);
    scene->roots_.push_back(std::move(go));
}

// --- guard --------------------------------------------------------------------------------------

void World::Guard(const std::string& what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(e.what()), what);
    } catch (...) {
        Debug::LogException("unknown exception", what);
    }
}

void World::Guard(const char* hook, const Object* where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        std::string ctx = hook;
        if (auto* c = dynamic_cast<const Component*>(where))
            ctx = c->TypeName() + "." + hook + " on " + (c->gameObject() ? c->gameObject()->Path() : "?");
        else if (auto* g = dynamic_cast<const GameObject*>(where))
            ctx = std::string(hook) + " on " + g->Path();
        Debug::LogException(std::string(e.what()), ctx);
    } catch (...) {
        Debug::LogException("unknown exception", hook);
    }
}

// --- lifecycle ---------------------------------------------------------------------------------

void World::EnableComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || !go->scene_ || !go->scene_->IsLive() || !go->activeInHierarchy() || c->destroyMarked_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guard("Awake", c, [c] {
            c->BaseAwake();
            c->Awake();
        });
    }
    if (c->enabled_ && !c->live_ && go->activeInHierarchy()) {
        c->live_ = true;
        Guard("OnEnable", c, [c] {
            c->BaseOnEnable();
            c->OnEnable();
        });
        if (!c->started_ && !c->startPending_) {
            c->startPending_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    Guard("OnDisable", c, [c] {
        c->BaseOnDisable();
        c->OnDisable();
    });
}

void World::Activate(GameObject* go) {
    Ref<GameObject> ref(go);
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (!ref || !go->activeInHierarchy()) return;
        EnableComponent(go->components_[i].get());
    }
    for (size_t i = 0; i < go->children_.size(); ++i) {
        if (!ref || !go->activeInHierarchy()) return;
        GameObject* child = go->children_[i].get();
        if (child->activeSelf_) Activate(child);
    }
}

void World::Deactivate(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        DisableComponent(c);
        Scheduler::Get().StopOwner(c);
    }
    for (size_t i = 0; i < go->children_.size(); ++i) {
        GameObject* child = go->children_[i].get();
        if (child->activeSelf_) Deactivate(child);
    }
}

void World::RunStarts() {
    // Starts can enable more components; those start in the same pass.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        std::sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
            if (!a || !b) return b != nullptr && a == nullptr;
            return a->worldSlot_ < b->worldSlot_;
        });
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!c) continue;
            // Hooks may free components of this batch: the slot check reads the live list.
            if (c->worldSlot_ == SIZE_MAX) continue;
            c->startPending_ = false;
            if (!c->live_ || c->started_) continue;  // started again when it is next enabled
            c->started_ = true;
            Guard("Start", c, [c] { c->Start(); });
        }
    }
}

void World::RunUpdates() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) Guard("Update", c, [c] { c->Update(); });
    }
}

void World::RunLateUpdates() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) Guard("LateUpdate", c, [c] { c->LateUpdate(); });
    }
}

void World::RunWillRender() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_) Guard("OnWillRender", c, [c] {
            c->BaseOnWillRender();
            c->OnWillRender();
        });
    }
}

// --- destruction -------------------------------------------------------------------------------

void World::MarkDestroyed(Object* o) {
    if (o->destroyMarked_) return;
    if (auto* t = dynamic_cast<Transform*>(o)) {
        Debug::LogError("Destroy: a Transform cannot be removed from " + t->gameObject()->Path() + "; destroy the object");
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::function<void(GameObject*)> mark = [&](GameObject* g) {
            g->destroyMarked_ = true;
            for (auto& c : g->components_) c->destroyMarked_ = true;
            for (auto& ch : g->children_) mark(ch.get());
        };
        mark(go);
    } else {
        o->destroyMarked_ = true;
    }
    pendingDestroy_.emplace_back(o);
}

void World::TearDown(Component* c) {
    DisableComponent(c);
    Scheduler::Get().StopOwner(c);
    if (c->awoken_) {
        c->awoken_ = false;  // OnDestroy once
        Guard("OnDestroy", c, [c] { c->OnDestroy(); });
    }
}

void World::TearDown(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) TearDown(go->components_[i].get());
    for (size_t i = 0; i < go->children_.size(); ++i) TearDown(go->children_[i].get());
}

void World::DestroyNow(Object* o) {
    if (auto* t = dynamic_cast<Transform*>(o)) {
        Debug::LogError("DestroyImmediate: a Transform cannot be removed from " + t->gameObject()->Path());
        return;
    }
    Ref<Object> ref(o);
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::function<void(GameObject*)> mark = [&](GameObject* g) {
            g->destroyMarked_ = true;
            for (auto& c : g->components_) c->destroyMarked_ = true;
            for (auto& ch : g->children_) mark(ch.get());
        };
        mark(go);
        TearDown(go);
        if (!ref) return;  // a hook freed it already
        auto owned = Detach(go);
        owned.reset();
        return;
    }
    auto* c = dynamic_cast<Component*>(o);
    if (!c) return;
    c->destroyMarked_ = true;
    TearDown(c);
    if (!ref) return;
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) { list.erase(it); break; }
}

void World::Flush() {
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& ref : batch)
            if (Object* o = ref.get()) DestroyNow(o);
    }
    if (!pendingDestroy_.empty()) Debug::LogWarning("Destroy: objects destroyed during OnDestroy keep waiting for the next frame");

    // Scene loads.
    for (auto& op : asyncLoads_) {
        if (op->done_) continue;
        if (!op->loaded) {
            op->loaded = true;
            op->progress_ = 0.9f;
            continue;  // activation at the earliest in the next frame
        }
        if (op->allowSceneActivation && pendingLoad_ < 0) {
            nlohmann::json desc;
            if (ReadSceneFile(op->buildIndex, desc)) SwitchScene(op->buildIndex, desc);
            op->progress_ = 1.f;
            op->done_ = true;
            if (op->completed) Guard("AsyncOperation.completed", op->completed);
        }
    }
    std::erase_if(asyncLoads_, [](auto& op) { return op->done_; });
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        nlohmann::json desc;
        if (ReadSceneFile(index, desc)) SwitchScene(index, desc);
    }

    if (listsDirty_) {
        std::erase(objects_, nullptr);
        std::erase(components_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = i;
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = i;
        listsDirty_ = false;
    }
}

// --- scenes --------------------------------------------------------------------------------------

std::vector<std::string> World::BuildList() {
    std::vector<std::string> names;
    auto text = Resources::LoadText("Scenes/BuildSettings");
    if (!text) return names;
    auto j = ParseJson(*text, "Scenes/BuildSettings");
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Debug::LogError("Scenes/BuildSettings: malformed, expected {\"scenes\": [names]}");
        return names;
    }
    for (auto& n : j["scenes"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}

bool World::ReadSceneFile(int buildIndex, nlohmann::json& out) {
    auto names = BuildList();
    if (buildIndex < 0 || buildIndex >= int(names.size())) {
        Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    std::string path = "Scenes/" + names[buildIndex];
    auto text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("LoadScene: missing scene file " + path);
        return false;
    }
    out = ParseJson(*text, path);
    if (!out.is_object()) {
        Debug::LogError("LoadScene: malformed scene file " + path);
        return false;
    }
    out["name"] = names[buildIndex];
    return true;
}

void World::RequestSceneLoad(int buildIndex) { pendingLoad_ = buildIndex; }

std::shared_ptr<AsyncOperation> World::RequestSceneLoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    asyncLoads_.push_back(op);
    return op;
}

void World::SwitchScene(int buildIndex, const nlohmann::json& description) {
    Scene* old = active_;
    // Tear the old scene down now: its objects get OnDisable and OnDestroy before the new ones wake.
    std::vector<GameObject*> roots;
    for (auto& r : old->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) MarkDestroyed(r);
    for (GameObject* r : roots) {
        Ref<GameObject> ref(r);
        if (ref) DestroyNow(r);
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [old](auto& s) { return s.get() == old; });
    auto scene = std::make_unique<Scene>(JsonGet(description, "name", "Scene", "LoadScene"), buildIndex, Scene::Kind::Loaded);
    active_ = scene.get();
    // Objects an OnDestroy made in the old scene move to the new one rather than vanish unseen.
    std::vector<std::unique_ptr<GameObject>> strays;
    for (auto& r : old->roots_) strays.push_back(std::move(r));
    old->roots_.clear();
    *it = std::move(scene);
    for (auto& s : strays) {
        SetSceneRecursive(s.get(), active_);
        active_->roots_.push_back(std::move(s));
    }
    if (description.contains("roots") && description["roots"].is_array()) {
        // A scene file is outside input: a root that fails to build is logged and the rest loads.
        for (auto& rootDesc : description["roots"])
            Guard("LoadScene " + active_->name(), [&] { Assets::Build(rootDesc, active_, nullptr, "Scenes/" + active_->name()); });
    }
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) Guard("sceneLoaded", [&] { fn(active_); });
}

int World::AddSceneLoadedListener(std::function<void(Scene*)> fn) {
    int id = nextListener_++;
    sceneLoaded_.emplace_back(id, std::move(fn));
    return id;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoaded_, [id](auto& p) { return p.first == id; });
}

Scene::~Scene() = default;

}  // namespace engine
