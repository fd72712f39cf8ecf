#pragma once
// KVXSDKPUSH::IPush: the publisher SDK's advert and cross-promotion platform, one implementation
// per platform, chosen once by the SDK control (KVXSDKControl::KVXControl::getPushImpl). The
// advert room provides an editor implementation and a device one that calls the Java class
// "com.games.gp.sdks.ad.AdSDKApi". The game's adverts go through the advert module instead; of
// this interface the wrapper uses initModule and ShowNative2 only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AdvertWrapper.h"
#include "sdk/GameShowData.h"

namespace KVXSDKPUSH {

class IPush {
public:
    using ResultAction = AdvertWrapper::ResultAction;
    using BoolAction = AdvertWrapper::BoolAction;
    using PromotionAction = AdvertWrapper::PromotionAction;

    virtual ~IPush() = default;

    virtual void initModule() {}
    virtual void GetGamePromotionData(bool isOnlyOne, int positioin, PromotionAction _onGotDatas) = 0;
    virtual void SendGamePromotionLog(int position, int adId) = 0;
    virtual void CallPushEvent(const GameShowData& data, int position) = 0;
    virtual void SetIsVIP(bool isVIP) = 0;
    virtual void ShowAdAndVideo(int position, ResultAction _callback) = 0;
    virtual void ShowBanner(int position, const std::string& bgColor_argb, bool bottom, BoolAction _callback) = 0;
    virtual int GetBannerHeight() = 0;
    virtual bool hasAdType(PushType type) = 0;
    virtual bool canPlayToday(int pos, PushType type) = 0;
    virtual void isVideoReady(BoolAction callback) = 0;
    virtual void isAdReady(int position, BoolAction callback) = 0;
    virtual void ShowNative(int position, int x, int y, int height, BoolAction _callback, int bgColor) = 0;
    virtual void ShowNative2(int /*position*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/, BoolAction /*_callback*/,
                             int /*bgColor*/) {}
    virtual void HideNative() = 0;
    virtual void HideBanner() = 0;
    virtual bool HasBannerShow() = 0;
    virtual bool canShowMoreGame() = 0;
    virtual void startMoreGame() = 0;
    virtual bool checkCanVideoShow(int position) = 0;
    virtual std::string getVideoPosInfo() = 0;

    // The entries of a JSON array of promotion objects, in order; elements that are not objects
    // or do not parse are skipped. Nothing (logged) for "" or a text that is not a JSON array.
    static std::optional<std::vector<GameShowData>> Parse(const std::string& data);
    // Logs that `method` has no implementation on the SDK control's platform.
    static void printNotImpl(const std::string& method);
};

}  // namespace KVXSDKPUSH
