/*
 * Passes account calls on to the platform implementation from KVXControl::getUserImpl, looked up
 * afresh at each use, and adds logic of its own in a few places. Init comes first: it makes the
 * receiver object and starts the platform with it. updateUserInfo parks its callback on the
 * implementation, delMails waits on a named result object, and the typed remote reads first test
 * whether the key has text.
 */
#include "sdk/User.h"

#include "engine/core/GameObject.h"
#include "sdk/KVXControl.h"
#include "sdk/RequestReceivers.h"
#include "sdk/SDKCallbackInf.h"
#include "sdk/SDKJson.h"
#include "sdk/UServerData.h"

namespace KVXSDKUSER {

namespace {
IUser& Impl() { return *KVXSDKControl::KVXControl::getUserImpl(); }
}  // namespace

void User::Init() {
    callback = engine::GameObject::Create(SDKCallbackInf::kObjectName)->AddComponent<SDKCallbackInf>();
    // The component is stored before its raw pointer goes out, so getInf already answers it while
    // doInit runs. On a device, doInit also takes the object's name from it for Java.
    Impl().doInit(callback.get());
}

std::string User::getNickName() { return Impl().getNickName(); }

std::string User::getUid() { return Impl().getUid(); }

std::string User::getChannelId() { return Impl().getChannelId(); }

void User::updateUserInfo(const std::string& nickname, const std::string& phone, NicknameAction callback) {
    // Stored before the request goes out, so a reply arriving within the call finds it. There is
    // one slot: a second change replaces a callback still pending.
    Impl().mUpdateNicknameCallback = std::move(callback);
    Impl().updateUserInfo(nickname, phone);
}

// Whether an answer comes depends on the platform: the editor calls back with null before
// returning, the device drops the callback without its Java class.
void User::getDynamicChargeConfig(DynamicChargeAction callback) { Impl().getDynamicChargeConfig(std::move(callback)); }
void User::getCDKey(const std::string& cdkey) { Impl().getCDKey(cdkey); }
void User::getCDKey(const std::string& cdkey, CDKeyAction callback) { Impl().getCDKey(cdkey, std::move(callback)); }
void User::getAdPage() { Impl().getAdPage(); }
void User::showMailDialog() { Impl().showMailDialog(); }
int32_t User::getNeverReadMailNum() { return Impl().getNeverReadMailNum(); }
void User::getMailList(TextAction callback) { Impl().getMailList(std::move(callback)); }

void User::delMails(const std::string& mailIds, std::function<void(bool, const std::string&)> callback) {
    std::string name = OnStringResult::createCallback("delMails", [callback](const std::string& reply) {
        if (!callback) return;
        // A status text of "1" converts to 1 and reports true; "0", "2" or a reply without a
        // status reports false. The raw reply is passed on either way.
        int32_t status = 0;
        nlohmann::json json = SDKJson::Parse(reply);
        if (std::optional<std::string> text = SDKJson::StatusText(json))
            status = USDKUtils::UServerData::ToInt(*text).value_or(0);
        callback(status == 1, reply);
    });
    // False means nothing was sent and no reply will come, so the result object made above is
    // removed. The lambda took its own copy of callback, which leaves this one usable.
    if (!Impl().delMail(mailIds, name, StringReceiver::METHOD)) {
        if (engine::GameObject* unused = engine::GameObject::Find(name)) engine::Object::Destroy(unused);
        if (callback) callback(false, "");
    }
}

void User::jumpToFBPage(const std::string& url) { Impl().jumpToFBPage(url); }
void User::sendGameRequest(const std::string& message, IntAction callbacks) { Impl().sendGameRequest(message, std::move(callbacks)); }
void User::shareFackbook(BoolAction result, const std::string& imagePath) { Impl().shareFackbook(std::move(result), imagePath); }
void User::showActivityDialog() { Impl().showActivityDialog(); }
void User::jumpToGP() { Impl().jumpToGP(); }
void User::showGoogleReviewPage() { Impl().showGoogleReviewPage(); }
void User::sendJoinGroupPageShow() { Impl().sendJoinGroupPageShow(); }
bool User::isInstallFB() { return Impl().isInstallFB(); }
void User::uploadRankScore(int32_t score, TextAction callback) { Impl().uploadRankScore(score, std::move(callback)); }
void User::getRankData(TextAction callback) { Impl().getRankData(std::move(callback)); }

// Asking with "" as the default makes a missing key and an empty text look the same. The typed
// reads below then return defaultVal without calling the platform's typed getter.
bool User::hasRemoteParam(const std::string& key) { return !Impl().getRemoteStringParam(key, "").empty(); }
std::string User::getRemoteStringParam(const std::string& key, const std::string& defaultVal) {
    return hasRemoteParam(key) ? Impl().getRemoteStringParam(key, defaultVal) : defaultVal;
}
bool User::getRemoteBooleanParam(const std::string& key, bool defaultVal) {
    return hasRemoteParam(key) ? Impl().getRemoteBooleanParam(key, defaultVal) : defaultVal;
}
int64_t User::getRemoteLongParam(const std::string& key, int64_t defaultVal) {
    return hasRemoteParam(key) ? Impl().getRemoteLongParam(key, defaultVal) : defaultVal;
}
double User::getRemoteDoubleParam(const std::string& key, double defaultVal) {
    return hasRemoteParam(key) ? Impl().getRemoteDoubleParam(key, defaultVal) : defaultVal;
}

void User::sendFBEvent(const std::string& eventName) { Impl().sendFBEvent(eventName); }
void User::sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) {
    Impl().sendFBEvent(eventName, datas);
}
void User::sendFBEvent(const std::string& eventName, double value) { Impl().sendFBEvent(eventName, value); }
std::string User::getCountryCode() { return Impl().getCountry(); }
std::string User::getLanguage() { return Impl().getLanguage(); }
void User::showToast(const std::string& msg) { Impl().showToast(msg); }
void User::showTestToast(const std::string& message) { Impl().showTestToast(message); }
void User::showTipsDialog(const std::string& msg) { Impl().showTipsDialog(msg); }
void User::requestPermission(const std::string& name) { Impl().requestPermission(name); }
void User::SetParamJson(int32_t score, int32_t chargeToday, int32_t chargeTotal, int32_t levelMax,
                        const std::string& itemStr) {
    Impl().SetParamJson(score, chargeToday, chargeTotal, levelMax, itemStr);
}
bool User::getActivityPage() { return Impl().getActivityPage(); }

}  // namespace KVXSDKUSER
