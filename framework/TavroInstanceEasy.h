#pragma once
// TavroInstanceEasy<T>: the lazy singleton of a plain manager. The first read of Instance makes T
// with its parameterless constructor and runs OnInstance() once; the object then lives for the
// whole process (a test reset drops it so each test starts fresh).
//
//   class LevelManager : public TavroInstanceEasy<LevelManager> { ... };
//   LevelManager::Instance().Load(3);
#include <memory>
#include <string>

#include "engine/core/ResetRegistry.h"
#include "engine/core/Component.h"

template <class T>
class TavroInstanceEasy {
public:
    virtual ~TavroInstanceEasy() = default;

    // Never null.
    static T& Instance() {
        if (!mInstance) {
            RegisterReset();
            mInstance = std::make_unique<T>();
            static_cast<TavroInstanceEasy*>(mInstance.get())->OnInstance();
        }
        return *mInstance;
    }

protected:
    TavroInstanceEasy() = default;
    // Runs once, right after the instance was made.
    virtual void OnInstance() {}

private:
    static void RegisterReset() {
        static const bool registered = [] {
            engine::ResetRegistry::Add("TavroInstanceEasy<" + engine::SimpleTypeName(typeid(T)) + ">",
                                       [] { mInstance.reset(); });
            return true;
        }();
        (void)registered;
    }

    static inline std::unique_ptr<T> mInstance;
};
