#pragma once
// KVXSDKUSER::User_Editor: the account SDK inside the editor. It answers at once from fixed values;
// a nickname change and mail go to the editor's test module (UCommonModule::TestHelper), whose
// reply is handled as a device reply. Without a test module they get no answer.
#include <functional>
#include <map>
#include <string>

#include "sdk/IUser.h"

namespace KVXSDKUSER {

class User_Editor : public IUser {
public:
    void doInit(SDKCallbackInf* inf) override;
    std::string getNickName() override { return "pc"; }
    std::string getChannelId() override { return "9999999"; }
    // The test module's tag "updateUser" with "nickname" and, when not empty, "phone".
    void updateUserInfo(const std::string& nickname, const std::string& phone) override;
    std::string getUid() override { return "123456789"; }
    // Answers null at once when `callback` is present.
    void getDynamicChargeConfig(DynamicChargeAction callback) override;
    void getCDKey(const std::string&) override {}
    // ("", no list) at once.
    void getCDKey(const std::string& cdkey, CDKeyAction callback) override;
    void getAdPage() override {}
    void showMailDialog() override {}
    int32_t getNeverReadMailNum() override { return 1; }
    // The test module's tag "getMailList".
    void getMailList(TextAction callback) override;
    // The test module's tag "delMails" with "mailIds"; its reply goes as message `methodName` to
    // the object `objectName` when it exists. True.
    bool delMail(const std::string& mailIds, const std::string& objectName, const std::string& methodName) override;
    void jumpToFBPage(const std::string&) override {}
    void sendGameRequest(const std::string&, IntAction callbacks) override {
        if (callbacks) callbacks(1);
    }
    void shareFackbook(BoolAction result, const std::string&) override {
        if (result) result(true);
    }
    void showActivityDialog() override {}
    void jumpToGP() override {}
    void showGoogleReviewPage() override {}
    void sendJoinGroupPageShow() override {}
    bool isInstallFB() override { return true; }
    void uploadRankScore(int32_t, TextAction callback) override {
        if (callback) callback("");
    }
    void getRankData(TextAction callback) override {
        if (callback) callback("");
    }
    std::string getRemoteStringParam(const std::string&, const std::string& defaultVal) override { return defaultVal; }
    bool getRemoteBooleanParam(const std::string&, bool defaultVal) override { return defaultVal; }
    int64_t getRemoteLongParam(const std::string&, int64_t defaultVal) override { return defaultVal; }
    double getRemoteDoubleParam(const std::string&, double defaultVal) override { return defaultVal; }
    void sendFBEvent(const std::string&) override {}
    void sendFBEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void sendFBEvent(const std::string&, double) override {}
    std::string getCountry() override { return "CN"; }
    std::string getLanguage() override { return "ZH"; }
    void exitGame() override {}
    std::string getHelp() override { return ""; }
    std::string getAbout() override { return ""; }
};

}  // namespace KVXSDKUSER
