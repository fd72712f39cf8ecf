#pragma once
// USingletonMono<T>: a component singleton that is only ever found, never made. Instance is null
// while the loaded scenes hold no active T, and searches again on each call until one exists.
#include "engine/core/Component.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Search.h"

template <class T>
class USingletonMono : public engine::Component {
public:
    static T* Instance() {
        if (!engine::IsAlive(instance.get())) {
            static const bool registered = [] {
                engine::ResetRegistry::Add("USingletonMono<" + engine::SimpleTypeName(typeid(T)) + ">",
                                           [] { instance.Reset(); });
                return true;
            }();
            (void)registered;
            instance = nullptr;
            for (T* t : engine::FindObjectsOfType<T>())
                if (engine::IsAlive(t)) { instance = t; break; }
        }
        return instance.get();
    }

private:
    static inline engine::Ref<T> instance;
};
