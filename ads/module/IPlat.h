#pragma once
// IPlat: everything the advert module asks of the outside world. PlatGP forwards to the
// device's Java advert class; PlatEmpty is the editor's platform, which answers with nothing.
// PlatManager picks one. Operations run on the main thread; an exception from the device is not
// caught here but by the module code that called.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/module/AdDetail.h"
#include "ads/module/AdType.h"

namespace ads {

class IPlat {
public:
    virtual ~IPlat() = default;

    // Whether the platform serves this network and unit type; false drops the unit.
    virtual bool HasAdType(const std::string& platName, AdType type) = 0;
    virtual void ShowAd(int position, AdType type, const AdDetail& item) = 0;
    // The configuration text (possibly empty) arrives later, on the main thread.
    virtual void GetAdConfig(std::function<void(const std::string&)> callback) = 0;
    virtual std::string GetDefaultAdConfig() = 0;
    virtual void LoadAd(AdType poolType, const std::vector<AdDetailPtr>& items) = 0;
    virtual int GetBannerHeight() = 0;
    virtual bool IsBannerShown() = 0;
    virtual void HideBanner() = 0;
    virtual void CloseFloatIcon() = 0;
    virtual void setEventObjName(const std::string& name) = 0;
    virtual void SendLTLog(const std::string& plat, AdType type, int position, const std::string& message,
                           const std::string& unit) = 0;
    virtual void SendFirebaseLog(const std::string& category, const std::string& action) = 0;
    virtual void SendFacebookLog(const std::string& eventName, const std::string& data) = 0;
    virtual bool CheckIsVIP() = 0;
    virtual void log(const std::string& message) = 0;

    // The unit as sent to Java: channel, type, appId, appKey, unit, bottom, bgColor (null until
    // the unit is first shown), offsetX and offsetY (only once both are set), revert (the
    // object the Java side echoes in its events).
    static nlohmann::ordered_json ToJson(AdType poolType, const AdDetail& detail);
};

}  // namespace ads
