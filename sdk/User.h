#pragma once
// KVXSDKUSER::User: the core's user wrapper (KVXSDK::user), made at the SDK start. It forwards to
// the platform implementation of KVXSDKControl::KVXControl::getUserImpl.
#include <string>

#include "engine/core/Object.h"
#include "sdk/IUser.h"
#include "sdk/SDKCallbackInf.h"

namespace KVXSDKUSER {

class User {
public:
    // Makes the kept receiver object "JavaCallback11" with its SDKCallbackInf and starts the
    // platform's account SDK with it.
    void Init();
    // The receiver made by Init; null before it.
    SDKCallbackInf* getInf() const { return callback.get(); }

    std::string getNickName();
    std::string getUid();
    std::string getChannelId();
    // Keeps `callback` as the platform's pending nickname callback, then sends the change.
    void updateUserInfo(const std::string& nickname, const std::string& phone, NicknameAction callback);
    void getDynamicChargeConfig(DynamicChargeAction callback);

    engine::Ref<SDKCallbackInf> callback;
};

}  // namespace KVXSDKUSER
