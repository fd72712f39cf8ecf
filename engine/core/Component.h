#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle hooks, in the order the engine runs them (an override never calls the base):
//   Awake      once, when the object is first active in a loaded scene (also inside AddComponent,
//              Instantiate or SetActive(true) when that makes it active);
//   OnEnable   each time the component becomes active and enabled, right after Awake the first time;
//   Start      once, in the frame after it was first enabled, before its first Update;
//   Update     every frame, in creation order, while active and enabled;
//   LateUpdate every frame after all timed calls, routines and tweens;
//   OnWillRender  just before drawing;
//   OnDisable  when disabled, deactivated or destroyed while enabled;
//   OnDestroy  at the end-of-frame flush after Destroy, if Awake ran.
// Components on assets (loaded descriptions) and on inactive objects get no hooks.
// Every hook runs inside a guard: an exception is logged as type Exception and the frame goes on.
//
// Timed calls and routines belong to their component: they stop when it is destroyed or its
// object is deactivated.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct MethodArg;

using TimerId = uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    // Simple class name of the dynamic type ("Button", "MenuUI"), without namespaces.
    std::string TypeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in a loaded scene.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Timed calls. Game time (scaled) unless unscaled is set. A repeating call with interval <= 0
    // runs every frame.
    TimerId Invoke(std::function<void()> fn, float delaySeconds, bool unscaled = false);
    TimerId InvokeRepeating(std::function<void()> fn, float delaySeconds, float intervalSeconds, bool unscaled = false);
    // Calls a registered method by name after the delay.
    TimerId Invoke(const std::string& method, float delaySeconds);
    void CancelInvoke(TimerId id);
    void CancelInvoke();  // all of this component's timed calls
    bool IsInvoking() const;
    bool IsInvoking(TimerId id) const;

    // Routines: the routine runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnWillRender() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The engine's own base classes (widgets, canvases, overlay behaviours) keep their lifecycle
    // work here, so a subclass that overrides a hook never has to call the base. Each runs right
    // before the hook of the same moment, inside the same guard. Game components leave them alone.
    virtual void BaseAwake() {}
    virtual void BaseOnEnable() {}
    virtual void BaseOnWillRender() {}
    virtual void BaseOnDisable() {}

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;
    // Widest first and the flags last, so that no padding falls between them and a subclass's
    // own fields start right after the last flag.
    GameObject* gameObject_ = nullptr;
    size_t startSlot_ = SIZE_MAX;  // place in the world's pending-start list, while waiting
    uint32_t frameHooks_ = 0;      // per-frame hooks this type overrides (World::kHook*)
    uint32_t kinds_ = 0;           // the classifier's kinds, taken when registered
    mutable uint32_t uiKind_ = UINT32_MAX;  // UiKindOf's answer, once asked
    // The scheduler's index of what this component owns: the first of its timers (a slot of the
    // scheduler's list, UINT32_MAX for none) and whether it may own routines. A component owning
    // neither is stopped without any look-up.
    mutable uint32_t firstTimer_ = UINT32_MAX;
    mutable bool mayOwnRoutines_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // OnEnable ran and OnDisable has not yet
    bool startPending_ = false;
    bool inUpdateList_ = false;
    bool startInBatch_ = false;  // startSlot_ indexes the batch RunStarts is working through
    friend uint32_t UiKindOfSlow(const Component& c);
    friend struct UiKindCache;
};

// The simple, unqualified name of a C++ type as the engine prints it.
std::string SimpleTypeName(const std::type_info& type);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
}  // namespace engine
