#pragma once
// PlatGP: the device's advert platform. Each operation is one static call on the Java advert
// class (IAdJavaCalls). When the class is missing every operation answers its fallback: false,
// 0, "" or nothing. Java exceptions pass through to the caller.
#include "ads/module/IAdJavaCalls.h"
#include "ads/module/IPlat.h"

namespace ads {

class PlatGP : public IPlat {
public:
    bool HasAdType(const std::string& platName, AdType type) override;
    // Sends the position and the JSON text of ToJson(type, item).
    void ShowAd(int position, AdType type, const AdDetail& item) override;
    // Makes a one-shot receiver ("getADConfig" + "_Result_Callback_" + ticks) and asks Java to
    // answer it with "OnResult".
    void GetAdConfig(std::function<void(const std::string&)> callback) override;
    std::string GetDefaultAdConfig() override;
    // One call with the JSON array of ToJson(poolType, unit), in list order.
    void LoadAd(AdType poolType, const std::vector<AdDetailPtr>& items) override;
    int GetBannerHeight() override;
    bool IsBannerShown() override;
    void HideBanner() override;
    void CloseFloatIcon() override;
    void setEventObjName(const std::string& name) override;
    void SendLTLog(const std::string& plat, AdType type, int position, const std::string& message,
                   const std::string& unit) override;
    void SendFirebaseLog(const std::string& category, const std::string& action) override;
    void SendFacebookLog(const std::string& eventName, const std::string& data) override;
    bool CheckIsVIP() override;
    void log(const std::string& message) override;

private:
    // The Java class handle; null when the class is missing.
    static IAdJavaCalls* mJava() { return IAdJavaCalls::Current(); }
};

}  // namespace ads
