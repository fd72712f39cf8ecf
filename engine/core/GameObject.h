#pragma once
// GameObject: a named node of a scene, owning its children and its components.
//
// Every object belongs to a scene: a loaded scene (objects get hooks, updates and are found by
// searches) or the asset store (loaded descriptions: no hooks, never found, copied by Instantiate).
// Objects made at run time belong to the active scene.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
struct MethodArg;

class GameObject final : public Object {
public:
    // A new root object in the active scene (or under parent), active, with a plain Transform.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // As Create followed by AddComponent(std::move(transform)) (a transform made for it and on no
    // object yet), with no plain transform made and replaced on the way.
    static GameObject* Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    // The first object active in a loaded scene with this name; a name with '/' is a path from
    // a root object ("UIScene/Canvas/_NormalRoot").
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool IsAsset() const;
    // Slash path from the root object: "UIScene/Canvas/MenuUI".
    std::string Path() const;

    // Adds a component (runs Awake and OnEnable inside the call when the object is active in a
    // loaded scene). Adding a Transform subclass replaces the object's transform, keeping its
    // local position, rotation, scale, parent and children.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // Room for this many components (the transform counted) and children, so that a builder that
    // knows its counts grows neither list on the way. Changes nothing else.
    void Reserve(size_t components, size_t children);
    // By registered type name; null and a log line for an unknown name.
    Component* AddComponent(const std::string& typeName);

    template <class T> T* GetComponent() const {
        for (auto& c : components_) if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Own components first, then the children depth first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDown(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDown(includeInactive, [&](const GameObject& g) {
            for (auto* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Own components first, then each ancestor upwards.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (auto* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method on every component of this object whose type registers it; true if any did.
    bool SendMessage(std::string_view method, const MethodArg& arg);
    bool SendMessage(std::string_view method);

    // The epoch of the last structure change of this object or of one below it (SceneVersion).
    uint64_t SubtreeChangedAt() const { return subtreeChanged_; }

    // False only when no component of this registered object ever had one of these kinds (the
    // world's kind bits), so a pass looking for a kind can skip the object's components.
    bool MayHaveKinds(uint32_t kinds) const { return worldSlot_ == SIZE_MAX || (kindsSeen_ & kinds) != 0; }

    // Hierarchy (also reached through Transform).
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Component;
    GameObject(std::string name, Scene* scene, std::unique_ptr<Transform> transform);

    // Counts a structure change of this object (SceneVersion) and marks it here and on every
    // ancestor. An ancestor's mark is never below a descendant's, so the marking stops at the
    // first ancestor that has the epoch already.
    void MarkStructure();

    // Depth-first walk; visit returns false to stop.
    template <class F> bool VisitDown(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (auto& child : children_)
            if (!child->VisitDown(includeInactive, visit)) return false;
        return true;
    }

    // Sets the parent link, and the transform's link to the parent's transform with it.
    void LinkParent(GameObject* up);

    std::string name_;
    size_t nameSlot_ = SIZE_MAX;
    bool freePending_ = false;  // torn down, freed at the end of the flush round  // place in the world's list of objects of this name, while registered
    bool activeSelf_ = true;
    uint32_t kindsSeen_ = 0;  // every kind bit of the components registered so far
    uint64_t subtreeChanged_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
