#pragma once
// USingletonMono<T>: a component singleton that is only ever found, never made. Instance is null
// while the loaded scenes hold no active T, and searches again until one exists: on the first call
// after any structure change (SceneVersion), since nothing else can bring one in.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneVersion.h"
#include "engine/core/Search.h"

template <class T>
class USingletonMono : public engine::Component {
public:
    static T* Instance() {
        if (!engine::IsAlive(instance.get())) {
            static const bool registered = [] {
                engine::ResetRegistry::Add("USingletonMono<" + engine::SimpleTypeName(typeid(T)) + ">",
                                           [] {
                                               instance.Reset();
                                               missingAt = 0;
                                           });
                return true;
            }();
            (void)registered;
            if (missingAt != 0 && missingAt == engine::SceneVersion::Structure()) return nullptr;
            instance = nullptr;
            for (T* t : engine::FindObjectsOfType<T>())
                if (engine::IsAlive(t)) { instance = t; break; }
            missingAt = instance ? 0 : engine::SceneVersion::Structure();
        }
        return instance.get();
    }

private:
    static inline engine::Ref<T> instance;
    static inline uint64_t missingAt = 0;  // the structure count of the last search that found none
};
