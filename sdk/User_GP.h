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
    void getCDKey(const std::string& cdkey) override;
    // A result object "SDK_CDKEY_RESULT__" + ticks takes the reply ("getCDKeyWithCallback").
    void getCDKey(const std::string& cdkey, CDKeyAction callback) override;
    void getAdPage() override;
    void showMailDialog() override;
    int32_t getNeverReadMailNum() override;  // 0 without the class
    // callback("") without the class.
    void getMailList(TextAction callback) override;
    bool delMail(const std::string& mailIds, const std::string& objectName, const std::string& methodName) override;
    void jumpToFBPage(const std::string& url) override;
    void sendGameRequest(const std::string& message, IntAction callbacks) override;
    void shareFackbook(BoolAction result, const std::string& imagePath) override;
    void showActivityDialog() override;
    void jumpToGP() override;
    void showGoogleReviewPage() override;
    void sendJoinGroupPageShow() override;
    bool isInstallFB() override;
    void uploadRankScore(int32_t score, TextAction callback) override;
    void getRankData(TextAction callback) override;
    std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal) override;
    bool getRemoteBooleanParam(const std::string& key, bool defaultVal) override;
    int64_t getRemoteLongParam(const std::string& key, int64_t defaultVal) override;
    double getRemoteDoubleParam(const std::string& key, double defaultVal) override;
    void sendFBEvent(const std::string& eventName) override;
    void sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) override;
    void sendFBEvent(const std::string& eventName, double value) override;
    // The activity's locale through the engine's player class (needs no account class).
    std::string getCountry() override;
    std::string getLanguage() override;
    void showToast(const std::string& msg) override;
    void showTestToast(const std::string& message) override;
    void showTipsDialog(const std::string& msg) override;
    void requestPermission(const std::string& name) override;
    // "setPlayerScore", "setPlayerDayCharge", "setPlayerTotalPrice", "setPlayerLevel" (ints), then
    // "setPlayerDropCount", in this order.
    void SetParamJson(int32_t score, int32_t chargeToday, int32_t chargeTotal, int32_t levelMax,
                      const std::string& itemStr) override;
    bool getActivityPage() override;
    void exitGame() override;             // "exitGame"; nothing without the class
    std::string getHelp() override;       // "gethelpstr"; "" without the class
    std::string getAbout() override;      // "getaboutstr"; "" without the class

    // The class handle; empty before doInit.
    engine::JavaClass mJava;
    engine::Ref<SDKCallbackInf> callback;
};

}  // namespace KVXSDKUSER
