/*
 * Stands in for the account SDK in the editor: some calls answer before they return, while
 * nickname changes, the mail list and mail deletion go to TestHelper, whose replies come back
 * through the lambdas.
 */
#include "sdk/User_Editor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "sdk/KVXControl.h"
#include "sdk/TestHelper.h"

namespace KVXSDKUSER {

using UCommonModule::TestHelper;

void User_Editor::doInit(SDKCallbackInf*) {}

void User_Editor::updateUserInfo(const std::string& nickname, const std::string& phone) {
    TestHelper::Fields fields{{"nickname", nickname}};
    if (!phone.empty()) fields["phone"] = phone;
    TestHelper::invoke("updateUser", KVXSDKControl::KVXControl::PlatName(), &fields, [](const std::string& reply) {
        // Looks the implementation up when the reply comes instead of capturing this, so the
        // lambda holds no pointer to an object that may be replaced.
        KVXSDKControl::KVXControl::getUserImpl()->updateUserInfoResultCallback(reply);
    });
}

void User_Editor::getDynamicChargeConfig(DynamicChargeAction callback) {
    if (callback) callback(nullptr);
}

void User_Editor::getCDKey(const std::string&, CDKeyAction callback) {
    if (callback) callback(std::string(), std::nullopt);
}

void User_Editor::getMailList(TextAction callback) {
    TestHelper::invoke("getMailList", KVXSDKControl::KVXControl::PlatName(), nullptr, [callback](const std::string& reply) {
        if (callback) callback(reply);
    });
}

bool User_Editor::delMail(const std::string& mailIds, const std::string& objectName, const std::string& methodName) {
    TestHelper::Fields fields{{"mailIds", mailIds}};
    TestHelper::invoke("delMails", KVXSDKControl::KVXControl::PlatName(), &fields,
                       [objectName, methodName](const std::string& reply) {
                           if (engine::GameObject::Find(objectName)) engine::Messages::SendNow(objectName, methodName, reply);
                       });
    // True makes User::delMails keep its result object for the reply; false would make it destroy
    // that object and answer (false, "").
    return true;
}

}  // namespace KVXSDKUSER
