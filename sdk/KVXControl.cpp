#include "sdk/KVXControl.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "sdk/KVXSDKPush.h"

namespace KVXSDKControl {

namespace {

struct State {
    bool pushChosen = false;
    std::unique_ptr<KVXSDKPUSH::IPush> push;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(KVXControlPush) { S() = State{}; }

}  // namespace

KVXControl::PushFactories& KVXControl::RegisteredPushFactories() {
    static PushFactories factories;
    return factories;
}

KVXSDKPUSH::IPush* KVXControl::getPushImpl() {
    State& s = S();
    if (!s.pushChosen) {
        s.pushChosen = true;
        bool editor = engine::Device::Platform() == engine::RuntimePlatform::Editor;
        const auto& factory = editor ? RegisteredPushFactories().editor : RegisteredPushFactories().device;
        if (factory) s.push = factory();
        if (!s.push) engine::Debug::LogWarning("KVXControl: no push implementation for this platform");
    }
    return s.push.get();
}

}  // namespace KVXSDKControl
