#pragma once
// The engine's internal state: the scenes, every live object and component in creation order,
// the lifecycle rules and the end-of-frame flush. Game code uses GameObject, Component,
// SceneManager and Engine instead.
#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Hash for look-ups by std::string_view without making a std::string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

class World {
public:
    static World& Get() {
        static World world;
        return world;
    }

    Scene* activeScene() const { return active_; }
    Scene* keptScene() const { return kept_; }
    Scene* assetScene() const { return assets_; }
    std::array<Scene*, 2> LiveScenes() const { return {active_, kept_}; }

    // Creation-order lists of live objects and components (slots may be null until the flush).
    const std::vector<GameObject*>& objects() const { return objects_; }
    const std::vector<Component*>& components() const { return components_; }

    // Kinds: a classifier (the UI's, installed once) gives each component a mask of kind bits when
    // it registers; ComponentsOfKind keeps, per bit, the creation-order places in components() of
    // the live components of that kind, so a pass over one kind never scans every component.
    // A place may read null in components() until the flush.
    using KindClassifier = uint32_t (*)(const Component&);
    static void SetKindClassifier(KindClassifier classify);
    const std::vector<uint32_t>& ComponentsOfKind(uint32_t kindBit) const {
        return kindLists_[kindBit ? std::countr_zero(kindBit) : 0];
    }
    // A count that grows whenever a component of the kind registers or unregisters (or the world
    // is cleared): the kind's components are the same ones while it reads the same.
    uint64_t KindChanges(uint32_t kindBit) const { return kindChanges_[kindBit ? std::countr_zero(kindBit) : 0]; }

    // Live objects by name, in creation order (objects waiting for destruction included; a null
    // entry is a place freed since the last flush). Kept up to date on register, rename and
    // unregister, so a look-up by name costs the same at any number of objects.
    const std::vector<GameObject*>* ObjectsNamed(std::string_view name);
    void Renamed(GameObject* go, const std::string& oldName);

    // Registration of objects that live in a loaded scene.
    void Register(GameObject* go);
    void Register(Component* c);
    void Unregister(GameObject* go);
    void Unregister(Component* c);

    // Lifecycle: hooks for a subtree that just became active, or inactive. activeAt: a structure
    // version (SceneVersion::Structure) at which go was seen active in the hierarchy, so its
    // ancestors are not walked again while nothing changed; 0 when not known.
    void Activate(GameObject* go, uint64_t activeAt = 0);
    void Deactivate(GameObject* go);
    void EnableComponent(Component* c, uint64_t activeAt = 0);
    void DisableComponent(Component* c);

    void MarkDestroyed(Object* o);
    void DestroyNow(Object* o);

    // Frame steps.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunWillRender();
    void Flush();

    // Scenes.
    void RequestSceneLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(int buildIndex);
    std::vector<std::string> BuildList();
    int AddSceneLoadedListener(std::function<void(Scene*)> fn);
    void RemoveSceneLoadedListener(int id);
    void MoveToScene(GameObject* root, Scene* scene);

    // Frees every scene and object (the reset between tests).
    void Clear();

    // Runs fn; an exception is logged as type Exception with where and the frame goes on.
    // Templates, so a hook call costs a try block and no wrapper object.
    template <class F> static void Guard(const char* hook, const Object* where, F&& fn) {
        try {
            fn();
        } catch (...) {
            LogGuarded(hook, where, std::current_exception());
        }
    }
    template <class F> static void Guard(const std::string& what, F&& fn) {
        try {
            fn();
        } catch (...) {
            LogGuarded(what, std::current_exception());
        }
    }

    // Detaches a root or child from its owner and returns ownership.
    std::unique_ptr<GameObject> Detach(GameObject* go);
    void AttachRoot(std::unique_ptr<GameObject> go, Scene* scene);

    // The per-frame hooks a component's type overrides; the frame passes visit only those.
    static constexpr uint32_t kHookUpdate = 1u << 0;
    static constexpr uint32_t kHookLateUpdate = 1u << 1;
    static constexpr uint32_t kHookWillRender = 1u << 2;

private:
    World();
    static void LogGuarded(const char* hook, const Object* where, std::exception_ptr error);
    static void LogGuarded(const std::string& what, std::exception_ptr error);
    static uint32_t FrameHooksOf(Component* c);
    // A structure change of a component, marked on its object when it has one (SceneVersion).
    static void MarkStructureOf(Component* c);
    void AddToLists(Component* c);
    void RebuildLists();
    void FreeDetached(std::vector<GameObject*>& doomed);
    static void MarkTree(GameObject* g);
    void InitScenes();
    void SetSceneRecursive(GameObject* go, Scene* scene);
    void TearDown(GameObject* go);
    void TearDown(Component* c);
    void SwitchScene(int buildIndex, const nlohmann::json& description);
    bool ReadSceneFile(int buildIndex, nlohmann::json& out);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* kept_ = nullptr;
    Scene* assets_ = nullptr;
    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<Ref<Object>> pendingDestroy_;
    bool listsDirty_ = false;
    // Places in components_ of the components overriding Update, LateUpdate, OnWillRender.
    std::vector<uint32_t> updateList_, lateList_, renderList_;
    std::vector<uint32_t> kindLists_[32];
    uint64_t kindChanges_[32] = {};
    void KindsChanged(uint32_t kinds) { for (uint32_t k = kinds; k; k &= k - 1) ++kindChanges_[std::countr_zero(k)]; }
    struct NameEntry {
        std::vector<GameObject*> objects;  // creation order once sorted
        size_t live = 0;
        bool unsorted = false;
        bool holes = false;
    };
    std::unordered_map<std::string, NameEntry, StringHash, std::equal_to<>> names_;
    void AddName(GameObject* go);
    void RemoveName(GameObject* go, const std::string& name);

    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    std::vector<std::pair<int, std::function<void(Scene*)>>> sceneLoaded_;
    int nextListener_ = 1;
};

}  // namespace engine
