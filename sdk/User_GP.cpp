/*
 * Carries account calls to static methods of one Java class, whose handle doInit finds; until then
 * the methods that need it take their fallback or do nothing. Plain getters return Java's value
 * directly. Requests with a later answer first put a receiver in place, then pass Java the name of
 * an object or method to send the reply to. Rank requests instead park their callbacks on
 * SDKLinkUI, and country and language come from the activity's locale without the account class.
 */
#include "sdk/User_GP.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/java/JavaObject.h"
#include "engine/services/Device.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDK.h"
#include "sdk/RequestReceivers.h"
#include "sdk/SDKCallbackInf.h"
#include "sdk/SDKGetterInf.h"
#include "sdk/SDKLinkUI.h"
#include "sdk/UServerData.h"

namespace KVXSDKUSER {

namespace {
constexpr const char* kBridgeObject = "SDKLinkUI";
constexpr const char* kOfferPrefix = "getDynamicChargeConfig_Result_";
constexpr const char* kCDKeyPrefix = "SDK_CDKEY_RESULT__";

// The activity's current locale object, or a null object when any link of the chain is missing.
engine::JavaObject CurrentLocale() {
    // Finds the player class itself instead of relying on doInit, so the locale can be read before
    // the account SDK starts.
    engine::JavaClass player = engine::JavaClass::Find(User_GP::kPlayerClass);
    if (!player) return {};
    engine::JavaObject activity = player.CallStatic<engine::JavaObject>("currentActivity");
    if (!activity) return {};
    engine::JavaObject resources = activity.Call<engine::JavaObject>("getResources");
    engine::JavaObject configuration = resources ? resources.Call<engine::JavaObject>("getConfiguration") : engine::JavaObject();
    return configuration ? configuration.Get<engine::JavaObject>("locale") : engine::JavaObject();
}

// The named method is called on Java's Locale, which gives codes such as "US" for getCountry and
// "en" for getLanguage. A broken chain gives "".
std::string LocaleText(const char* method) {
    engine::JavaObject locale = CurrentLocale();
    return locale ? locale.Call<std::string>(method) : std::string();
}
}  // namespace

void User_GP::doInit(SDKCallbackInf* inf) {
    callback = inf;
    mJava = engine::JavaClass::Find(kJavaClass);
    engine::JavaObject activity;
    if (engine::JavaClass player = engine::JavaClass::Find(kPlayerClass))
        activity = player.CallStatic<engine::JavaObject>("currentActivity");
    // Wired before initAPI, so the receiver has its target by the time Java can send to it. This
    // happens even when the account class is missing.
    if (inf) inf->callback = KVXSDK::mInf();
    int width = engine::Device::ScreenWidth();
    int height = engine::Device::ScreenHeight();
    // 1920 by 1080 counts as horizontal, 1080 by 1920 does not; a square screen does not either,
    // as the comparison is strict.
    bool isHorizontal = height < width;
    engine::Debug::LogError("width=" + std::to_string(width));
    engine::Debug::LogError("height=" + std::to_string(height));
    engine::Debug::LogError(std::string("isHorizontal=") + (isHorizontal ? "True" : "False"));
    if (!mJava) return;
    // Java gets the receiver by object name, not by pointer, so the object must keep this name for
    // messages to reach it.
    std::string receiver = inf ? inf->gameObject()->name() : std::string();
    mJava.CallStatic("initAPI", activity, isHorizontal, std::make_shared<SDKGetterInf>(), receiver);
}

std::string User_GP::getNickName() { return mJava ? mJava.CallStatic<std::string>("getNickName") : ""; }

std::string User_GP::getChannelId() {
    return mJava ? mJava.CallStatic<std::string>("getChannelId") : std::string("9999999");
}

void User_GP::exitGame() {
    if (mJava) mJava.CallStatic("exitGame");
}

std::string User_GP::getHelp() { return mJava ? mJava.CallStatic<std::string>("gethelpstr") : std::string(); }

std::string User_GP::getAbout() { return mJava ? mJava.CallStatic<std::string>("getaboutstr") : std::string(); }

void User_GP::updateUserInfo(const std::string& nickname, const std::string& phone) {
    if (!mJava) return;
    engine::GameObject* bridge = engine::GameObject::Find(kBridgeObject);
    if (!bridge) {
        engine::Debug::LogError("updateUserInfo: no \"SDKLinkUI\" object to receive the reply; not sent");
        return;
    }
    // The component joins the shared bridge object instead of getting an object of its own,
    // because this Java call is given only a method name for the reply.
    auto* receiver = bridge->AddComponent<OnStringResult>();
    // The platform in place when the reply comes holds the pending callback.
    receiver->callback = [](const std::string& data) {
        KVXSDKControl::KVXControl::getUserImpl()->updateUserInfoResultCallback(data);
    };
    // Phone comes before nickname here, the reverse of the C++ parameters. Both are strings, so a
    // swap would compile and send each as the other.
    mJava.CallStatic("updateUserInfo", phone, nickname, std::string(StringReceiver::METHOD));
}

std::string User_GP::getUid() { return mJava ? mJava.CallStatic<std::string>("getUid") : ""; }

void User_GP::getDynamicChargeConfig(DynamicChargeAction callback) {
    if (!mJava) return;
    std::string name;
    if (callback) {
        // The ticks in the name keep requests made at different moments on separate result
        // objects. The object is created before the Java call, so it exists whenever the reply
        // comes.
        name = RequestName(kOfferPrefix);
        OnStringResult::Create(name, [callback](const std::string& data) {
            callback(parseDynamicChargeInfo(data));
        });
    }
    mJava.CallStatic("getDynamicChargeConfig", name);
}

}  // namespace KVXSDKUSER

namespace KVXSDKUSER {

void User_GP::getCDKey(const std::string& cdkey) {
    if (mJava) mJava.CallStatic("getCDKey", cdkey);
}

void User_GP::getCDKey(const std::string& cdkey, CDKeyAction callback) {
    if (!mJava) return;
    std::string name = RequestName(kCDKeyPrefix);
    // Made even for an empty callback, unlike in getDynamicChargeConfig, so the reply is still
    // received and logged.
    OnStringResult::Create(name, [callback](const std::string& reply) {
        engine::Debug::LogError("getCDKeyWithCallback>>> " + reply);
        callCDKeyCallback(reply, callback);
    });
    mJava.CallStatic("getCDKeyWithCallback", cdkey, name);
}

void User_GP::getAdPage() {
    if (mJava) mJava.CallStatic("getAdPage");
}

void User_GP::showMailDialog() {
    if (mJava) mJava.CallStatic("showMailDialog");
}

int32_t User_GP::getNeverReadMailNum() { return mJava ? mJava.CallStatic<int32_t>("getNeverReadMailNum") : 0; }

void User_GP::getMailList(TextAction callback) {
    if (!mJava) {
        // Answers at once with empty text, where getRankData and the other requests here stay
        // silent without the class.
        if (callback) callback("");
        return;
    }
    // A fixed name without ticks: two mail lists pending at once cannot be told apart by it.
    const std::string name = "getMailList_Callback_";
    OnStringResult::Create(name, [callback](const std::string& reply) {
        if (callback) callback(reply);
    });
    mJava.CallStatic("getAllMailListT", name);
}

bool User_GP::delMail(const std::string& mailIds, const std::string& objectName, const std::string& methodName) {
    // False tells User::delMails, which made the object called objectName, to clean it up and
    // answer the caller itself.
    if (!mJava) return false;
    mJava.CallStatic("delMails", mailIds, objectName, methodName);
    return true;
}

void User_GP::jumpToFBPage(const std::string& url) {
    if (mJava) mJava.CallStatic("jumpToFBPage", url);
}

void User_GP::sendGameRequest(const std::string& message, IntAction callbacks) {
    if (!mJava) return;
    const std::string name = "App_Request_Facebook_Callback_";
    OnStringResult::Create(name, [callbacks](const std::string& reply) {
        if (!callbacks) return;
        // A reply of "3" gives 3, and one that is no integer gives -1, which keeps it distinct
        // from a real 0.
        callbacks(USDKUtils::UServerData::ToInt(reply).value_or(-1));
    });
    mJava.CallStatic("sendGameRequest", name, message);
}

void User_GP::shareFackbook(BoolAction result, const std::string& imagePath) {
    if (!mJava) return;
    const std::string name = "Share_Facebook_Callback_";
    OnShareResult::Create(name, std::move(result));
    mJava.CallStatic("shareFBWithCallback", name, false, imagePath);
}

void User_GP::showActivityDialog() {
    if (mJava) mJava.CallStatic("showActivityDialog");
}

void User_GP::jumpToGP() {
    if (mJava) mJava.CallStatic("jumpToGP");
}

void User_GP::showGoogleReviewPage() {
    if (mJava) mJava.CallStatic("showGoogleReviewPage");
}

void User_GP::sendJoinGroupPageShow() {
    if (mJava) mJava.CallStatic("sendJoinGroupPageShow");
}

bool User_GP::isInstallFB() { return mJava && mJava.CallStatic<bool>("isInstallFB"); }

void User_GP::uploadRankScore(int32_t score, TextAction callback) {
    if (!mJava) return;
    // The callback waits in a slot on SDKLinkUI, and Java gets the receiving method's name instead
    // of an object's. The score is sent even when there is no link object; the callback is then
    // dropped.
    if (SDKLinkUI* link = SDKLinkUI::Instance()) link->uploadRankCB = std::move(callback);
    mJava.CallStatic("uploadRankScoreT", score, std::string("OnUploadRankScoreResultReceiver"));
}

void User_GP::getRankData(TextAction callback) {
    if (!mJava) return;
    // A slot separate from the upload's, so a pending upload and a pending ranking request do not
    // displace each other.
    if (SDKLinkUI* link = SDKLinkUI::Instance()) link->getRanksDataCB = std::move(callback);
    mJava.CallStatic("getRanksDataT", std::string("OnGetRankDataResultReceiver"));
}

std::string User_GP::getRemoteStringParam(const std::string& key, const std::string& defaultVal) {
    // The default travels to Java too, so its answer for an unknown key can be the caller's own.
    // User::hasRemoteParam builds on this by passing "".
    return mJava ? mJava.CallStatic<std::string>("getRemoteStringParam", key, defaultVal) : defaultVal;
}

bool User_GP::getRemoteBooleanParam(const std::string& key, bool defaultVal) {
    return mJava ? mJava.CallStatic<bool>("getRemoteBooleanParam", key, defaultVal) : defaultVal;
}

int64_t User_GP::getRemoteLongParam(const std::string& key, int64_t defaultVal) {
    return mJava ? mJava.CallStatic<int64_t>("getRemoteLongParam", key, defaultVal) : defaultVal;
}

double User_GP::getRemoteDoubleParam(const std::string& key, double defaultVal) {
    return mJava ? mJava.CallStatic<double>("getRemoteDoubleParam", key, defaultVal) : defaultVal;
}

void User_GP::sendFBEvent(const std::string& eventName) {
    // The same Java method as in the map overload below, which puts its JSON text in the second
    // place; an event without data sends empty text there.
    if (mJava) mJava.CallStatic("sendFBEvent", eventName, std::string());
}

void User_GP::sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) {
    if (!mJava) return;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : datas) object[key] = value;
    // Written on one line with keys in the map's sorted order: b=2 and a=1 give {"a":"1","b":"2"},
    // values staying quoted strings, and an empty map gives {}. The replace handler swaps invalid
    // UTF-8 for the replacement character, where the default handler would throw.
    mJava.CallStatic("sendFBEvent", eventName, object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void User_GP::sendFBEvent(const std::string& eventName, double value) {
    if (mJava) mJava.CallStatic("sendFBValueEvent", eventName, value);
}

std::string User_GP::getCountry() { return LocaleText("getCountry"); }

std::string User_GP::getLanguage() { return LocaleText("getLanguage"); }

void User_GP::showToast(const std::string& msg) {
    if (mJava) mJava.CallStatic("showToastT", msg);
}

void User_GP::showTestToast(const std::string& message) {
    if (mJava) mJava.CallStatic("showTestToast", message);
}

void User_GP::showTipsDialog(const std::string& msg) {
    if (mJava) mJava.CallStatic("showDialog", msg);
}

void User_GP::requestPermission(const std::string& name) {
    if (mJava) mJava.CallStatic("requestPermission", name);
}

void User_GP::SetParamJson(int32_t score, int32_t chargeToday, int32_t chargeTotal, int32_t levelMax,
                           const std::string& itemStr) {
    if (!mJava) return;
    // No JSON is built here despite the method's name: the values go out through five separate
    // setters, and itemStr is passed exactly as received.
    mJava.CallStatic("setPlayerScore", score);
    mJava.CallStatic("setPlayerDayCharge", chargeToday);
    mJava.CallStatic("setPlayerTotalPrice", chargeTotal);
    mJava.CallStatic("setPlayerLevel", levelMax);
    mJava.CallStatic("setPlayerDropCount", itemStr);
}

// The handle is tested first, so without the class the answer is false and Java is not called.
bool User_GP::getActivityPage() { return mJava && mJava.CallStatic<bool>("getActivityPage"); }

}  // namespace KVXSDKUSER
