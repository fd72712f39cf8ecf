#include "sdk/User_Editor.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "sdk/KVXControl.h"

namespace KVXSDKUSER {

namespace {
ENGINE_ON_RESET(UserEditorHook) { User_Editor::TestHook() = nullptr; }
}  // namespace

User_Editor::Hook& User_Editor::TestHook() {
    static Hook hook;
    return hook;
}

void User_Editor::invokeTestHook(const std::string& tag, const std::string& platform, const Fields& fields,
                                 HookReply reply) {
    if (const Hook& hook = TestHook()) {
        hook(tag, platform, fields, std::move(reply));
        return;
    }
    engine::Debug::LogWarning("User_Editor: no test hook for \"" + tag + "\"; answered empty");
    if (reply) reply("");
}

void User_Editor::doInit(SDKCallbackInf*) {}

void User_Editor::updateUserInfo(const std::string& nickname, const std::string& phone) {
    Fields fields{{"nickname", nickname}};
    if (!phone.empty()) fields["phone"] = phone;
    invokeTestHook("updateUser", KVXSDKControl::KVXControl::PlatName(), fields,
                   [](const std::string& reply) {
                       KVXSDKControl::KVXControl::getUserImpl()->updateUserInfoResultCallback(reply);
                   });
}

void User_Editor::getDynamicChargeConfig(DynamicChargeAction callback) {
    if (callback) callback(nullptr);
}

}  // namespace KVXSDKUSER
