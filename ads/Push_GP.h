#pragma once
// Push_GP: the promotion and push platform on the device. Every operation is a static call of the
// Java class "com.games.gp.sdks.ad.AdSDKApi" (found on first use and kept); without the class each
// answers its fallback: no promotion data, banner height 0, false for the yes/no queries and the
// readiness queries, "" for the video positions, and advert requests get no answer.
//
// Results come back as engine messages: adverts, banners and native adverts to a new
// "AdCallback_" / "BannerCallback_" / "NativeCallback_" + ticks object with a U3DAdResultCallback
// (the advert one is removed after its answer), readiness queries to an "isVideoReady__" /
// "isAdReady___" + ticks OnStringResult whose answer "1" means ready. A readiness call that fails
// on the Java side answers ready, as the SDK does.
#include "engine/java/JavaClass.h"
#include "sdk/KVXSDKPush.h"

class Push_GP : public KVXSDKPUSH::IPush {
public:
    static constexpr const char* kJavaClass = "com.games.gp.sdks.ad.AdSDKApi";

    void GetGamePromotionData(bool isOnlyOne, int positioin, PromotionAction _onGotDatas) override;
    void SendGamePromotionLog(int position, int adId) override;
    void CallPushEvent(const GameShowData& data, int position) override;
    void SetIsVIP(bool isVIP) override;
    void ShowAdAndVideo(int position, ResultAction _callback) override;
    void ShowBanner(int position, const std::string& bgColor_argb, bool bottom, BoolAction _callback) override;
    int GetBannerHeight() override;  // at most 150
    bool hasAdType(PushType type) override;
    bool canPlayToday(int pos, PushType type) override;
    void isVideoReady(BoolAction callback) override;
    void isAdReady(int position, BoolAction callback) override;
    void ShowNative(int position, int x, int y, int height, BoolAction _callback, int bgColor) override;
    void HideNative() override;
    void HideBanner() override;
    bool HasBannerShow() override;
    bool canShowMoreGame() override;
    void startMoreGame() override;
    bool checkCanVideoShow(int position) override;
    std::string getVideoPosInfo() override;

private:
    // The class handle, looked up once.
    const engine::JavaClass& Api();
    bool looked_ = false;
    engine::JavaClass api_;
};
