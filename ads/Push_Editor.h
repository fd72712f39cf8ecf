#pragma once
// Push_Editor: the promotion and push platform inside the editor. Adverts count as watched at
// once, readiness and the yes/no queries answer yes, the banner has no height and is not shown,
// and everything else does nothing.
#include "sdk/KVXSDKPush.h"

class Push_Editor : public KVXSDKPUSH::IPush {
public:
    void GetGamePromotionData(bool, int, PromotionAction) override {}
    void SendGamePromotionLog(int, int) override {}
    void CallPushEvent(const GameShowData&, int) override {}
    void SetIsVIP(bool) override {}
    void ShowAdAndVideo(int position, ResultAction _callback) override {
        if (_callback) _callback(true, position < 0 ? PushType::Video : PushType::AD, AdPlayResultCode::成功, 0);
    }
    void ShowBanner(int, const std::string&, bool, BoolAction) override {}
    int GetBannerHeight() override { return 0; }
    bool hasAdType(PushType) override { return true; }
    bool canPlayToday(int, PushType) override { return true; }
    void isVideoReady(BoolAction callback) override {
        if (callback) callback(true);
    }
    void isAdReady(int, BoolAction callback) override {
        if (callback) callback(true);
    }
    void ShowNative(int, int, int, int, BoolAction, int) override {}
    void HideNative() override {}
    void HideBanner() override {}
    bool HasBannerShow() override { return false; }
    bool canShowMoreGame() override { return true; }
    void startMoreGame() override {}
    bool checkCanVideoShow(int) override { return true; }
    std::string getVideoPosInfo() override { return ""; }
};
