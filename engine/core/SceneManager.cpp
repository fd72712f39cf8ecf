/*
 * Passes scene queries and load requests on to the World; only DontDestroyOnLoad has steps of its
 * own, moving a whole root from its scene to the kept one.
 */
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

int SceneManager::ActiveSceneIndex() { return World::Get().activeScene()->buildIndex(); }
Scene* SceneManager::ActiveScene() { return World::Get().activeScene(); }
int SceneManager::SceneCount() { return int(World::Get().BuildList().size()); }
void SceneManager::LoadScene(int buildIndex) { World::Get().RequestSceneLoad(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) { return World::Get().RequestSceneLoadAsync(buildIndex); }
int SceneManager::AddSceneLoadedListener(std::function<void(Scene*)> fn) { return World::Get().AddSceneLoadedListener(std::move(fn)); }
void SceneManager::RemoveSceneLoadedListener(int id) { World::Get().RemoveSceneLoadedListener(id); }

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsAsset()) return;
    auto& world = World::Get();
    // A scene owns only its roots, so a child cannot be kept alone: the root above it moves, with
    // everything under it.
    GameObject* root = go->transform()->root()->gameObject();
    if (root != go) Debug::LogWarning("DontDestroyOnLoad: " + go->Path() + " is not a root; its root is kept");
    // A repeated call ends here, leaving the root's place among the kept roots as it is.
    if (root->scene() == world.keptScene()) return;
    world.AttachRoot(world.Detach(root), world.keptScene());
}

}  // namespace engine
