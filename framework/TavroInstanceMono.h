#pragma once
// TavroInstanceMono<T>: a component singleton that is found or made on first use.
//
// Instance: the cached component while it is alive; else the first active T in the loaded scenes;
// else a new scene object named after T (e.g. "TavroCameraFade") carrying a new T. OnInstance()
// then runs on the result. A T that wakes while nothing is cached adopts itself (and runs
// OnInstance()); a second T is neither adopted nor removed. So a T made by Instance runs
// OnInstance() twice (on waking and after), which its overrides must tolerate.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Search.h"

template <class T>
class TavroInstanceMono : public engine::Component {
public:
    // Never null.
    static T* Instance() {
        if (!engine::IsAlive(mInstance.get())) {
            RegisterReset();
            mInstance = FirstLive();
            if (!mInstance) {
                auto* go = engine::GameObject::Create(engine::SimpleTypeName(typeid(T)));
                mInstance = go->AddComponent<T>();
            }
            static_cast<TavroInstanceMono*>(mInstance.get())->OnInstance();
        }
        return mInstance.get();
    }

    // Whether an instance is cached and alive; never searches or creates.
    static bool HasInstance() { return engine::IsAlive(mInstance.get()); }

protected:
    virtual void OnInstance() {}

    // Adoption happens when the component first wakes (inside AddComponent too), so derived
    // classes use OnInstance or the later hooks instead of Awake.
    void Awake() final {
        if (engine::IsAlive(mInstance.get())) return;
        RegisterReset();
        mInstance = static_cast<T*>(this);
        OnInstance();
    }

private:
    // The first active T not waiting for destruction.
    static T* FirstLive() {
        for (T* t : engine::FindObjectsOfType<T>())
            if (engine::IsAlive(t)) return t;
        return nullptr;
    }
    static void RegisterReset() {
        static const bool registered = [] {
            engine::ResetRegistry::Add("TavroInstanceMono<" + engine::SimpleTypeName(typeid(T)) + ">",
                                       [] { mInstance.Reset(); });
            return true;
        }();
        (void)registered;
    }

    static inline engine::Ref<T> mInstance;
};
