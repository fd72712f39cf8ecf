#pragma once
// AdJavaBridge: the device's advert calls (IAdJavaCalls) made through the engine's Java bridge,
// as static calls on com.games.gp.sdks.AdAPIV2. It is what IAdJavaCalls::Current answers when no
// other implementation was installed and the Java side has the class. A Java exception or an
// answer of the wrong kind is thrown on as std::runtime_error, for the platform layer to handle
// as it handles any failing Java call.
#include "ads/module/IAdJavaCalls.h"

namespace ads {

class AdJavaBridge : public IAdJavaCalls {
public:
    // The Java side has the advert class.
    static bool Available();

    bool hasAdType(const std::string& platName, int type) override;
    void ShowAd(int position, const std::string& unitJson) override;
    void getAdConfig(const std::string& objName, const std::string& method) override;
    std::string getDefaultAdConfig() override;
    void LoadAd(int poolType, const std::string& unitsJson) override;
    void setEventObjName(const std::string& name) override;
    void sendLTLog(const std::string& plat, int type, int position, const std::string& message,
                   const std::string& unit) override;
    void sendFirebaseLog(const std::string& category, const std::string& action) override;
    void sendFacebookLog(const std::string& eventName, const std::string& data) override;
    bool checkIsVIP() override;
    void log(const std::string& message) override;
    int getBannerHeight() override;
    void hideBanner() override;
    bool isBannerShown() override;
    void CloseFloatIcon() override;
};

}  // namespace ads
