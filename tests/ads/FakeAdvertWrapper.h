/*
 * Stands in for the advert platform by recording requests in public members that a test reads
 * directly. Full-screen and floating-icon requests share one list in call order, each with its
 * result callback, and stay pending until the test calls Answer with an index into that list.
 * Readiness queries answer true inside the call, while banner, native and promotion callbacks are
 * dropped without being run. SetPush takes the unique_ptr, so a test that wants to read the
 * records keeps the raw pointer before moving it in.
 */
#pragma once
// A scripted advert wrapper for the SDK core: records what it is asked and answers when the test
// says so. Install with KVXSDK::SetPush(std::make_unique<FakeAdvertWrapper>(...)).
#include <string>
#include <utility>
#include <vector>

#include "sdk/AdvertWrapper.h"

class FakeAdvertWrapper : public AdvertWrapper {
public:
    struct Shown {
        int position;
        ResultAction action;
    };
    std::vector<Shown> shown;
    std::vector<int> bannerCalls;
    int hideBanner = 0;
    bool vip = false;
    std::string posInfo = "[]";
    std::vector<std::pair<bool, int>> promotionRequests;  // (isOnlyOne, position)
    std::vector<std::pair<int, int>> promotionLogs;       // (position, adId)
    std::vector<std::pair<int, int>> pushEvents;          // (entry id, position)

    // Runs the stored callback synchronously and leaves the entry in the list, so one index can be
    // answered again to imitate a platform that reports twice. An index that was not recorded
    // throws std::out_of_range.
    void Answer(size_t index, AdPlayResultCode code) {
        Shown& s = shown.at(index);
        // The kind follows the sign of the position: -9 answers as Video, 2 as AD. The time is 0
        // for every code, CD included.
        s.action(code == AdPlayResultCode::成功, s.position < 0 ? PushType::Video : PushType::AD, code, 0);
    }

    void Init() override {}
    void ShowAdAndVideo(int position, ResultAction action) override { shown.push_back({position, std::move(action)}); }
    void ShowFloatIcon(int position, const std::string&, const std::string&, ResultAction action) override {
        shown.push_back({position, std::move(action)});
    }
    void closeFloatIcon() override {}
    void SetIsVIP(bool isVIP) override { vip = isVIP; }
    void ShowBanner(int position, const std::string&, bool, BoolAction) override { bannerCalls.push_back(position); }
    int GetBannerHeight() override { return 90; }
    void HideBanner() override { ++hideBanner; }
    bool HasBannerShow() override { return true; }
    bool canPlayToday(int, PushType) override { return true; }
    void isVideoReady(BoolAction callback) override { callback(true); }
    void isAdReady(int, BoolAction callback) override { callback(true); }
    std::string getVideoPosInfo() override { return posInfo; }
    bool checkCanDisplayVideoEnter(int) override { return true; }
    void ShowNative(int, int, int, int, BoolAction, int) override {}
    void ShowNative2(int, int, int, int, int, BoolAction, int) override {}
    void HideNative() override {}
    void GetGamePromotionData(bool isOnlyOne, int position, PromotionAction) override {
        promotionRequests.push_back({isOnlyOne, position});
    }
    void SendGamePromotionLog(int position, int adId) override { promotionLogs.push_back({position, adId}); }
    void CallPushEvent(const GameShowData& item, int position) override { pushEvents.push_back({item.id, position}); }
    bool canShowMoreGame() override { return moreGames; }
    void startMoreGame() override { ++moreGameStarts; }
    bool moreGames = false;
    int moreGameStarts = 0;
};
