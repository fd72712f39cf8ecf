#include "sdk/User_GP.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/java/JavaObject.h"
#include "engine/services/Device.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDK.h"
#include "sdk/RequestReceivers.h"
#include "sdk/SDKCallbackInf.h"
#include "sdk/SDKGetterInf.h"

namespace KVXSDKUSER {

namespace {
constexpr const char* kBridgeObject = "SDKLinkUI";
constexpr const char* kOfferPrefix = "getDynamicChargeConfig_Result_";
}  // namespace

void User_GP::doInit(SDKCallbackInf* inf) {
    callback = inf;
    mJava = engine::JavaClass::Find(kJavaClass);
    engine::JavaObject activity;
    if (engine::JavaClass player = engine::JavaClass::Find(kPlayerClass))
        activity = player.CallStatic<engine::JavaObject>("currentActivity");
    if (inf) inf->callback = KVXSDK::mInf();
    int width = engine::Device::ScreenWidth();
    int height = engine::Device::ScreenHeight();
    bool isHorizontal = height < width;
    engine::Debug::LogError("width=" + std::to_string(width));
    engine::Debug::LogError("height=" + std::to_string(height));
    engine::Debug::LogError(std::string("isHorizontal=") + (isHorizontal ? "True" : "False"));
    if (!mJava) return;
    std::string receiver = inf ? inf->gameObject()->name() : std::string();
    mJava.CallStatic("initAPI", activity, isHorizontal, std::make_shared<SDKGetterInf>(), receiver);
}

std::string User_GP::getNickName() { return mJava ? mJava.CallStatic<std::string>("getNickName") : ""; }

std::string User_GP::getChannelId() {
    return mJava ? mJava.CallStatic<std::string>("getChannelId") : std::string("9999999");
}

void User_GP::updateUserInfo(const std::string& nickname, const std::string& phone) {
    if (!mJava) return;
    engine::GameObject* bridge = engine::GameObject::Find(kBridgeObject);
    if (!bridge) {
        engine::Debug::LogError("updateUserInfo: no \"SDKLinkUI\" object to receive the reply; not sent");
        return;
    }
    auto* receiver = bridge->AddComponent<OnStringResult>();
    // The platform in place when the reply comes holds the pending callback.
    receiver->callback = [](const std::string& data) {
        KVXSDKControl::KVXControl::getUserImpl()->updateUserInfoResultCallback(data);
    };
    mJava.CallStatic("updateUserInfo", phone, nickname, std::string(StringReceiver::METHOD));
}

std::string User_GP::getUid() { return mJava ? mJava.CallStatic<std::string>("getUid") : ""; }

void User_GP::getDynamicChargeConfig(DynamicChargeAction callback) {
    if (!mJava) return;
    std::string name;
    if (callback) {
        name = RequestName(kOfferPrefix);
        OnStringResult::Create(name, [callback](const std::string& data) {
            callback(parseDynamicChargeInfo(data));
        });
    }
    mJava.CallStatic("getDynamicChargeConfig", name);
}

}  // namespace KVXSDKUSER
