#pragma once
// Scenes by build index (0 boot, 1 menu, 2 level), described by files in resources/:
// "Scenes/BuildSettings" lists the scene names in build order, "Scenes/<name>" holds
// {"name": ..., "roots": [object descriptions]}.
//
// A whole load switches at the end of the calling frame: the old objects are still found in that
// frame and are gone, with their OnDestroy run, in the next. An asynchronous load reads the scene
// in the frames after the call; its progress stops at 0.9 until activation is allowed, then the
// switch happens at the end of that frame. Objects kept with DontDestroyOnLoad survive every switch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class Scene {
public:
    enum class Kind { Loaded, Kept, Assets };
    Scene(std::string name, int buildIndex, Kind kind) : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Kind kind() const { return kind_; }
    bool IsLive() const { return kind_ != Kind::Assets; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    Kind kind_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    std::function<void()> completed;

private:
    friend class SceneManager;
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    int buildIndex = -1;
    bool loaded = false;
    uint64_t startFrame = 0;
};

// co_await an operation inside a routine: resumes once it is done.
struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return op == nullptr || op->isDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }

class SceneManager {
public:
    // Build index of the active scene (-1 before any load).
    static int ActiveSceneIndex();
    static Scene* ActiveScene();
    static int SceneCount();  // scenes in the build list
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Called after a scene has been switched in, its objects awake.
    static int AddSceneLoadedListener(std::function<void(Scene*)> fn);
    static void RemoveSceneLoadedListener(int id);
    // Moves the root of go to the scene that survives loads (with its children and routines).
    static void DontDestroyOnLoad(GameObject* go);
};

}  // namespace engine
