#pragma once
// Push: the SDK core's advert wrapper. It sends the advert operations to the advert module
// (ads::LAdsAPI) and turns the module's yes/no answers into the result form the game reads:
// (answer, kind by the position's sign, 0 watched or 7 anything else, 0). Registered as the SDK
// core's wrapper factory from a static initialiser (KVXSDK::push).
//
// Of the SDK control's promotion platform (KVXControl::getPushImpl) it uses initModule, after the
// module has started, and ShowNative2. Promotion data answers nothing to show; the promotion log,
// the promotion click and the more-games calls do nothing.
#include "sdk/AdvertWrapper.h"

class Push : public AdvertWrapper {
public:
    void Init() override;
    void ShowAdAndVideo(int position, ResultAction action) override;
    void ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY,
                       ResultAction action) override;
    void closeFloatIcon() override;
    void SetIsVIP(bool isVIP) override;
    void ShowBanner(int position, const std::string& bgColor_argb, bool bottom, BoolAction callback) override;
    int GetBannerHeight() override;
    void HideBanner() override;
    bool HasBannerShow() override;
    bool canPlayToday(int pos, PushType type) override;
    void isVideoReady(BoolAction callback) override;
    void isAdReady(int position, BoolAction callback) override;
    std::string getVideoPosInfo() override;
    bool checkCanDisplayVideoEnter(int position) override;
    void ShowNative(int position, int xOfLeft, int yOfBottom, int sizeOfHeight, BoolAction callback,
                    int bgColor) override;
    void ShowNative2(int position, int x, int y, int width, int height, BoolAction callback, int bgColor) override;
    void HideNative() override;
    void GetGamePromotionData(bool isOnlyOne, int positioin, PromotionAction action) override;
    void SendGamePromotionLog(int position, int adId) override;
    void CallPushEvent(const GameShowData& item, int position) override;
    bool canShowMoreGame() override { return false; }
    void startMoreGame() override {}
};
