#pragma once
// IAdJavaCalls: the static methods of the device's advert class com.games.gp.sdks.AdAPIV2 that
// the device platform (PlatGP) calls, one method each, named and typed as on the Java side
// (integers are Java ints, texts Java strings). The Java bridge implements it; tests install a
// scripted one. A call may throw (a Java exception); the caller decides what that means.
//
// Install sets the implementation in use (tests); with none installed the calls go through the
// engine's Java bridge (AdJavaBridge) when the Java side has the class, and otherwise the class
// counts as missing and every device call answers its fixed fallback. The Process reset removes
// what was installed.
#include <memory>
#include <string>

namespace ads {

class IAdJavaCalls {
public:
    static constexpr const char* kJavaClass = "com.games.gp.sdks.AdAPIV2";

    virtual ~IAdJavaCalls() = default;

    virtual bool hasAdType(const std::string& platName, int type) = 0;
    virtual void ShowAd(int position, const std::string& unitJson) = 0;
    // The answer comes later as the message "OnResult" (method) to the object named objName.
    virtual void getAdConfig(const std::string& objName, const std::string& method) = 0;
    virtual std::string getDefaultAdConfig() = 0;
    // unitsJson: a JSON array of unit objects.
    virtual void LoadAd(int poolType, const std::string& unitsJson) = 0;
    virtual void setEventObjName(const std::string& name) = 0;
    virtual void sendLTLog(const std::string& plat, int type, int position, const std::string& message,
                           const std::string& unit) = 0;
    virtual void sendFirebaseLog(const std::string& category, const std::string& action) = 0;
    virtual void sendFacebookLog(const std::string& eventName, const std::string& data) = 0;
    virtual bool checkIsVIP() = 0;
    virtual void log(const std::string& message) = 0;
    virtual int getBannerHeight() = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerShown() = 0;
    virtual void CloseFloatIcon() = 0;

    static void Install(std::shared_ptr<IAdJavaCalls> calls);
    // The installed implementation, else the Java bridge's, or null: the Java class is missing.
    static IAdJavaCalls* Current();
};

}  // namespace ads
