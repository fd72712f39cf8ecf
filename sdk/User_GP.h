#pragma once
// KVXSDKUSER::User_GP: the account SDK on a device, static calls into the Java class
// "com.games.gp.sdks.account.DARIV". Without that class (doInit not run, or the Java side lacks
// it) every call returns its fallback and sends nothing.
#include <string>

#include "engine/core/Object.h"
#include "engine/java/JavaClass.h"
#include "sdk/IUser.h"
#include "sdk/SDKCallbackInf.h"

namespace KVXSDKUSER {

class User_GP : public IUser {
public:
    static constexpr const char* kJavaClass = "com.games.gp.sdks.account.DARIV";
    // The engine's Java player class, whose static "currentActivity" is the running activity.
    static constexpr const char* kPlayerClass = "com.kr.engine.GamePlayer";

    // Finds the Java class, hands the receiver the core's callback object and calls "initAPI"
    // (activity, landscape, a new SDKGetterInf proxy, the receiver's object name).
    void doInit(SDKCallbackInf* inf) override;
    std::string getNickName() override;                 // "" without the class
    std::string getChannelId() override;                // "9999999" without the class
    // The reply comes as "OnResult" on "SDKLinkUI", where a result component waits for it; nothing
    // is sent without the class or without that object.
    void updateUserInfo(const std::string& nickname, const std::string& phone) override;
    std::string getUid() override;                      // "" without the class
    // With `callback`, a result object "getDynamicChargeConfig_Result_" + ticks parses the reply and
    // answers it (null included); the request is also sent without one (name ""). Without the
    // class nothing happens and `callback` is never called.
    void getDynamicChargeConfig(DynamicChargeAction callback) override;

    // The class handle; empty before doInit.
    engine::JavaClass mJava;
    engine::Ref<SDKCallbackInf> callback;
};

}  // namespace KVXSDKUSER
