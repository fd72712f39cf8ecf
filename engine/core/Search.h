#pragma once
// Global searches over the loaded scenes (assets are never found).
#include <vector>

#include "engine/core/World.h"

namespace engine {

// The first component of type T (or a subclass), in creation order, on an object active in a
// loaded scene (with includeInactive, on any object of a loaded scene).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : World::Get().components()) {
        if (!c) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->gameObject()->activeInHierarchy()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : World::Get().components()) {
        if (!c) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
