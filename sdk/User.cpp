#include "sdk/User.h"

#include "engine/core/GameObject.h"
#include "sdk/KVXControl.h"
#include "sdk/SDKCallbackInf.h"

namespace KVXSDKUSER {

namespace {
IUser& Impl() { return *KVXSDKControl::KVXControl::getUserImpl(); }
}  // namespace

void User::Init() {
    callback = engine::GameObject::Create(SDKCallbackInf::kObjectName)->AddComponent<SDKCallbackInf>();
    Impl().doInit(callback.get());
}

std::string User::getNickName() { return Impl().getNickName(); }

std::string User::getUid() { return Impl().getUid(); }

std::string User::getChannelId() { return Impl().getChannelId(); }

void User::updateUserInfo(const std::string& nickname, const std::string& phone, NicknameAction callback) {
    Impl().mUpdateNicknameCallback = std::move(callback);
    Impl().updateUserInfo(nickname, phone);
}

void User::getDynamicChargeConfig(DynamicChargeAction callback) { Impl().getDynamicChargeConfig(std::move(callback)); }

}  // namespace KVXSDKUSER
