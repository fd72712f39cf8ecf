#pragma once
// Global searches over the loaded scenes (assets are never found).
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// Whether c is a T (dynamic_cast<T*> would find it), known once per class: a class is a T or
// not whatever the object, so a walk over many components casts only the ones that are.
template <class T>
bool IsOfType(const Component& c) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info& type = typeid(c);
    auto it = known.find(&type);
    if (it == known.end()) it = known.emplace(&type, dynamic_cast<const T*>(&c) != nullptr).first;
    return it->second;
}

// The first component of type T (or a subclass), in creation order, on an object active in a
// loaded scene (with includeInactive, on any object of a loaded scene).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : World::Get().components()) {
        if (!c || !IsOfType<T>(*c)) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->gameObject()->activeInHierarchy()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : World::Get().components()) {
        if (!c || !IsOfType<T>(*c)) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
