#pragma once
// Object descriptions: JSON trees of named objects for scenes, panels, prefabs, kitchens, models.
//
//   {"name": "MenuUI", "active": true,
//    "transform": {"type": "RectTransform", "position": [0, 0, 0], ...fields of that type},
//    "components": [{"type": "Button", "enabled": true, "onClick": [{"target": "Top/Close",
//                     "method": "ClickClose", "arg": 3}], ...fields by name}],
//    "children": [ ...descriptions, or {"prefab": "UIPrefabs/Item", "name": ..., "active": ...,
//                   "transform": {...}} to place a copy of another description ]}
//
// Fields that reference objects hold a path relative to the description's root ("" is the root).
// An unknown component type or field is logged with its path and skipped; the rest loads.
//
// A loaded description is an asset: it lives outside every scene, gets no hooks, is never updated,
// drawn or found, and can still be changed (a template deactivated). Instantiate copies an asset or
// a live object; references inside the copied subtree point into the copy.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Scene;
class Transform;

class Assets {
public:
    // The description at a resource path ("UIPrefabs/MenuUI"), loaded once and cached.
    // Null, with a log line, when missing or malformed.
    static GameObject* Load(const std::string& resourceName);
    // A new asset from a description (not cached); where names it in log lines.
    static GameObject* FromJson(const nlohmann::json& description, const std::string& where);
    static void Unload(const std::string& resourceName);
    static void Clear();

    // Builds a description into a scene (or the asset store) under parent, without hooks:
    // the caller activates the result. Used by scene loading.
    static GameObject* Build(const nlohmann::json& description, Scene* scene, Transform* parent, const std::string& where);
};

// Copies original (an asset or a live object) under parent, or as a root of the active scene.
// The copy is inactive when the original is; its hooks run inside the call when it is active.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

// Copies the object of a component and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
Component* InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays);
}

template <class T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return Instantiate(static_cast<const GameObject*>(original), parent, worldPositionStays);
    } else {
        return static_cast<T*>(detail::InstantiateComponent(original, parent, worldPositionStays));
    }
}

}  // namespace engine
