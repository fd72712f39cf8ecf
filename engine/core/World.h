#pragma once
// The engine's internal state: the scenes, every live object and component in creation order,
// the lifecycle rules and the end-of-frame flush. Game code uses GameObject, Component,
// SceneManager and Engine instead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

class World {
public:
    static World& Get();

    Scene* activeScene() const { return active_; }
    Scene* keptScene() const { return kept_; }
    Scene* assetScene() const { return assets_; }
    std::vector<Scene*> LiveScenes() const;

    // Creation-order lists of live objects and components (slots may be null until the flush).
    const std::vector<GameObject*>& objects() const { return objects_; }
    const std::vector<Component*>& components() const { return components_; }

    // Registration of objects that live in a loaded scene.
    void Register(GameObject* go);
    void Register(Component* c);
    void Unregister(GameObject* go);
    void Unregister(Component* c);

    // Lifecycle: hooks for a subtree that just became active, or inactive.
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void EnableComponent(Component* c);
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
    static void Guard(const char* hook, const Object* where, const std::function<void()>& fn);
    static void Guard(const std::string& what, const std::function<void()>& fn);

    // Detaches a root or child from its owner and returns ownership.
    std::unique_ptr<GameObject> Detach(GameObject* go);
    void AttachRoot(std::unique_ptr<GameObject> go, Scene* scene);

private:
    World();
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
    std::vector<Ref<Object>> pendingDestroy_;
    bool listsDirty_ = false;

    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    std::vector<std::pair<int, std::function<void(Scene*)>>> sceneLoaded_;
    int nextListener_ = 1;
};

}  // namespace engine
