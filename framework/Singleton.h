#pragma once
// Singleton<T>: base of the static-style managers (their state lives in their own statics). Its
// one service is Trans, a scene anchor named after T under the pump object "UToolsManager", made
// on first demand and kept across scene loads with the pump.
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "framework/UTools.h"

template <class T>
class Singleton {
public:
    static engine::Transform* Trans() {
        if (!engine::IsAlive(mTrans.get())) {
            static const bool registered = [] {
                engine::ResetRegistry::Add("Singleton<" + engine::SimpleTypeName(typeid(T)) + ">",
                                           [] { mTrans.Reset(); });
                return true;
            }();
            (void)registered;
            mTrans = UTools::CreateTransform<T>();
        }
        return mTrans.get();
    }

private:
    static inline engine::Ref<engine::Transform> mTrans;
};
