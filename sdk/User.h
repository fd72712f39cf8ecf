#pragma once
// KVXSDKUSER::User: the core's user wrapper (KVXSDK::user), made at the SDK start. It forwards to
// the platform implementation of KVXSDKControl::KVXControl::getUserImpl.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/DateTime.h"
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
    void getCDKey(const std::string& cdkey);
    void getCDKey(const std::string& cdkey, CDKeyAction callback);
    void getAdPage();
    void showMailDialog();
    int32_t getNeverReadMailNum();
    void getMailList(TextAction callback);
    // Asks for the deletion through a result object tagged "delMails"; its reply's "status" read as
    // an integer (0 when none) gives (status == 1, reply). (false, "") at once when nothing was sent.
    void delMails(const std::string& mailIds, std::function<void(bool, const std::string&)> callback);
    void jumpToFBPage(const std::string& url);
    void sendGameRequest(const std::string& message, IntAction callbacks);
    void shareFackbook(BoolAction result, const std::string& imagePath);
    void showActivityDialog();
    void jumpToGP();
    void showGoogleReviewPage();
    void sendJoinGroupPageShow();
    bool isInstallFB();
    void uploadRankScore(int32_t score, TextAction callback);
    void getRankData(TextAction callback);
    // A remote parameter exists when its text is not empty; each typed read answers defaultVal
    // unless it exists.
    bool hasRemoteParam(const std::string& key);
    std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal);
    bool getRemoteBooleanParam(const std::string& key, bool defaultVal);
    int64_t getRemoteLongParam(const std::string& key, int64_t defaultVal);
    double getRemoteDoubleParam(const std::string& key, double defaultVal);
    void sendFBEvent(const std::string& eventName);
    void sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas);
    void sendFBEvent(const std::string& eventName, double value);
    std::string getCountryCode();
    std::string getLanguage();
    void showToast(const std::string& msg);
    void showTestToast(const std::string& message);
    void showTipsDialog(const std::string& msg);
    void requestPermission(const std::string& name);
    void SetParamJson(int32_t score, int32_t chargeToday, int32_t chargeTotal, int32_t levelMax,
                      const std::string& itemStr);
    bool getActivityPage();
    // Local pushes are not offered on this platform: nothing happens and nothing answers.
    void sendPushAtTime(const std::string&, const std::string&, engine::DateTime, IntAction) {}
    void delPush(const std::string&, IntAction) {}

    engine::Ref<SDKCallbackInf> callback;
};

}  // namespace KVXSDKUSER
