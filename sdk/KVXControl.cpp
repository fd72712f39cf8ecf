/*
 * Chooses the implementation behind the push, account, store, log and analytics services by asking
 * whether the engine runs as the editor, and keeps the chosen objects in one State. The getters
 * build on first call and hand out raw pointers that State still owns, so a pointer holds until
 * the next reset, or for the account service until SetUserImpl replaces it. Push differs from the
 * rest: its implementations come from registered factories, so it can end up with none.
 */
#include "sdk/KVXControl.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "sdk/KVXSDKPush.h"
#include "sdk/log/IAnaly.h"
#include "sdk/log/ILog.h"
#include "sdk/pay/Payment_GP.h"
#include "sdk/User_Editor.h"
#include "sdk/User_GP.h"

namespace KVXSDKControl {

namespace {

struct State {
    bool pushChosen = false;
    std::unique_ptr<KVXSDKPUSH::IPush> push;
    std::unique_ptr<KVXSDKUSER::IUser> user;
    std::unique_ptr<KVXSDKPAY::IPayment> pay;
    std::unique_ptr<KVXSDKLOG::ILog> log;
    std::unique_ptr<KVXSDKANALY::IAnaly> analy;
};

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

State& S() {
    static State state;
    return state;
}

// Assigning a new State destroys the held implementations and clears pushChosen, so the next
// getter chooses again.
ENGINE_ON_RESET(KVXControlPush) { S() = State{}; }

}  // namespace

// A function-local static is built on the first call, so a static initialiser in another source
// file can fill it whatever the initialisation order.
KVXControl::PushFactories& KVXControl::RegisteredPushFactories() {
    static PushFactories factories;
    return factories;
}

KVXSDKPUSH::IPush* KVXControl::getPushImpl() {
    State& s = S();
    // The flag, not the pointer, marks the choice as made: without a factory the warning is logged
    // once, and a factory registered later is not tried until a reset.
    if (!s.pushChosen) {
        s.pushChosen = true;
        bool editor = engine::Device::Platform() == engine::RuntimePlatform::Editor;
        const auto& factory = editor ? RegisteredPushFactories().editor : RegisteredPushFactories().device;
        if (factory) s.push = factory();
        if (!s.push) engine::Debug::LogWarning("KVXControl: no push implementation for this platform");
    }
    return s.push.get();
}

const char* KVXControl::PlatName() {
    switch (mPlat) {
        case UPlatType::GP: return "GP";
        case UPlatType::IOS: return "IOS";
        case UPlatType::CN: return "CN";
    }
    return "GP";
}

KVXSDKUSER::IUser* KVXControl::getUserImpl() {
    State& s = S();
    if (!s.user) {
        if (engine::Device::Platform() == engine::RuntimePlatform::Editor) {
            s.user = std::make_unique<KVXSDKUSER::User_Editor>();
        } else {
            s.user = std::make_unique<KVXSDKUSER::User_GP>();
        }
    }
    return s.user.get();
}

void KVXControl::SetUserImpl(std::unique_ptr<KVXSDKUSER::IUser> user) { S().user = std::move(user); }

KVXSDKPAY::IPayment* KVXControl::getPayImpl() {
    State& s = S();
    if (!s.pay) {
        if (InEditor()) s.pay = std::make_unique<KVXSDKPAY::Payment_Editor>();
        else s.pay = std::make_unique<KVXSDKPAY::Payment_GP>();
    }
    return s.pay.get();
}

KVXSDKLOG::ILog* KVXControl::getLogImpl() {
    State& s = S();
    if (!s.log) {
        if (InEditor()) s.log = std::make_unique<KVXSDKLOG::Log_Editor>();
        else s.log = std::make_unique<KVXSDKLOG::Log_GP>();
    }
    return s.log.get();
}

KVXSDKANALY::IAnaly* KVXControl::getAnalyImpl() {
    State& s = S();
    if (!s.analy) {
        if (InEditor()) s.analy = std::make_unique<KVXSDKANALY::Analy_Editor>();
        else s.analy = std::make_unique<KVXSDKANALY::Analy_GP>();
    }
    return s.analy.get();
}

}  // namespace KVXSDKControl
