#pragma once
// KVXSDKUSER::IUser: the account SDK of one platform (User_GP on a device, User_Editor inside the
// editor), chosen once by KVXSDKControl::KVXControl::getUserImpl and reached through the wrapper
// KVXSDKUSER::User. Sections: the nickname reply; the platform operations; the shared parsers.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DynamicCharge.h"
#include "sdk/GRewardItem.h"

class SDKCallbackInf;

namespace KVXSDKUSER {

// The answer of a nickname request: accepted, and the service's reply text.
using NicknameAction = std::function<void(bool, const std::string&)>;
// The limited-time offer, or null when none could be read.
using DynamicChargeAction = std::function<void(std::shared_ptr<const DynamicCharge>)>;
// A redeem reply as the account SDK hands it on: the reply text and its reward entries, both
// absent for a refused or unreadable reply.
using CDKeyAction =
    std::function<void(const std::optional<std::string>&, const std::optional<std::vector<GRewardItem>>&)>;
using TextAction = std::function<void(const std::string&)>;
using IntAction = std::function<void(int32_t)>;
using BoolAction = std::function<void(bool)>;

class IUser {
public:
    virtual ~IUser() = default;

    // Set by the wrapper right before each nickname request; a later request replaces it and
    // nothing clears it, so a late reply reaches the latest caller.
    NicknameAction mUpdateNicknameCallback;

    // ---- platform operations
    // Starts the platform's account SDK with the receiver component on "JavaCallback11".
    virtual void doInit(SDKCallbackInf* inf) = 0;
    virtual std::string getNickName() = 0;
    virtual std::string getChannelId() = 0;
    // Sends a nickname change; the reply reaches updateUserInfoResultCallback (or never comes).
    virtual void updateUserInfo(const std::string& nickname, const std::string& phone) = 0;
    virtual std::string getUid() = 0;
    // Asks for the offer; see the implementations for when `callback` is called.
    virtual void getDynamicChargeConfig(DynamicChargeAction callback) = 0;
    virtual void getCDKey(const std::string& cdkey) = 0;
    // The reply goes through callCDKeyCallback to `callback`.
    virtual void getCDKey(const std::string& cdkey, CDKeyAction callback) = 0;
    virtual void getAdPage() = 0;
    virtual void showMailDialog() = 0;
    virtual int32_t getNeverReadMailNum() = 0;
    virtual void getMailList(TextAction callback) = 0;
    // The reply goes as message `methodName` to the object `objectName`; false when nothing was sent.
    virtual bool delMail(const std::string& mailIds, const std::string& objectName, const std::string& methodName) {
        (void)mailIds, (void)objectName, (void)methodName;
        return false;
    }
    virtual void jumpToFBPage(const std::string& url) = 0;
    // The reply read as an integer (-1 when it is none).
    virtual void sendGameRequest(const std::string& message, IntAction callbacks) = 0;
    virtual void shareFackbook(BoolAction result, const std::string& imagePath) = 0;
    virtual void showActivityDialog() = 0;
    virtual void jumpToGP() = 0;
    virtual void showGoogleReviewPage() = 0;
    virtual void sendJoinGroupPageShow() = 0;
    virtual bool isInstallFB() = 0;
    // The reply reaches SDKLinkUI's uploadRankCB / getRanksDataCB.
    virtual void uploadRankScore(int32_t score, TextAction callback) = 0;
    virtual void getRankData(TextAction callback) = 0;
    virtual std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal) = 0;
    virtual bool getRemoteBooleanParam(const std::string& key, bool defaultVal) = 0;
    virtual int64_t getRemoteLongParam(const std::string& key, int64_t defaultVal) = 0;
    virtual double getRemoteDoubleParam(const std::string& key, double defaultVal) = 0;
    virtual void sendFBEvent(const std::string& eventName) = 0;
    virtual void sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) = 0;
    virtual void sendFBEvent(const std::string& eventName, double value) = 0;
    // The country and language of the activity's current locale; "" when it cannot be read.
    virtual std::string getCountry() = 0;
    virtual std::string getLanguage() = 0;
    virtual void showToast(const std::string& msg) { (void)msg; }
    virtual void showTestToast(const std::string& message) { (void)message; }
    virtual void showTipsDialog(const std::string& msg) { (void)msg; }
    virtual void requestPermission(const std::string& name) { (void)name; }
    virtual void SetParamJson(int32_t score, int32_t chargeToday, int32_t chargeTotal, int32_t levelMax,
                              const std::string& itemStr) {
        (void)score, (void)chargeToday, (void)chargeTotal, (void)levelMax, (void)itemStr;
    }
    virtual bool getActivityPage() { return false; }
    // Ends the game through the account SDK.
    virtual void exitGame() = 0;
    // The account SDK's help and about texts ("" where it has none).
    virtual std::string getHelp() = 0;
    virtual std::string getAbout() = 0;

    // ---- shared parsers
    // The nickname reply: nothing without a pending callback; an empty reply is (true, ""); a
    // reply that is no JSON object ends the request without an answer; otherwise "status" read as
    // text ("-1" when missing) and then as an integer (-1 when it is none): 1 accepts, anything
    // else refuses.
    void updateUserInfoResultCallback(const std::string& data);
    // The offer's JSON text ({"data": {"countdown", "current_time", "icon", "kac_pic": [{"skuId",
    // "img_url", "gift_content"}, ...]}}) as the game data's offer, products in array order; null
    // for anything missing or unreadable (logged "parse error:" + the reason, then "null"), and for
    // an empty "kac_pic". "countdown" is the end time; "current_time" is read and checked but the
    // game data keeps no field for it. Rewards map by type, see ToDataRewards.
    static std::shared_ptr<DynamicCharge> parseDynamicChargeInfo(const std::string& data);
    // The redeem reply: nothing without `callback`; empty or no JSON object gives (absent, absent)
    // (the latter logged "解析出来的数据 = "); "status" "0" gives (absent, absent); a "data" array
    // gives (data, its entries); anything else (absent, absent). A reply without "status", or an
    // entry with fewer than three fields, is refused the same way (with a log line), so the caller
    // is never left waiting.
    static void callCDKeyCallback(const std::string& data, const CDKeyAction& callback);
    // Logs that `method` has no body on this platform.
    void printNotImpl(const std::string& method) const;
};

}  // namespace KVXSDKUSER
