#pragma once
// LAdsAPI: the advert module's only entry point (static). The SDK advert wrapper calls it on the
// main thread; nothing here throws to the caller.
//
// Positions are the game's integers: negative ones rewarded videos, zero and positive ones
// interstitials or banners. Every show operation answers its callback exactly once: false at once
// when refused (or on an error), later with the play result when the show reached the platform.
// In the editor (engine::Device::Platform() is Editor) ShowAd answers true at once and returns
// READY, and the readiness and daily-limit queries answer true; the rest runs against the empty
// platform.
//
// Index: start-up; shows; banner and floating icon; queries; settings.
#include <functional>
#include <string>

#include "ads/module/AdType.h"
#include "engine/services/DateTime.h"

namespace ads {

class LAdsAPI {
public:
    using Callback = std::function<void(bool)>;

    // --- start-up: loads the module store, notes the first start, makes the main-thread handler
    // and the event receivers, asks for the configuration. A second call does nothing.
    static void InitSDK();

    // --- shows; the result is an AdStatus as int
    // position >= 0: an interstitial (pool AD); below 0: a rewarded video (pool Video).
    static int ShowAd(int position, Callback callback);
    // Records the banner request (shown once a banner unit loads when none is ready yet).
    static int ShowBanner(int position, const std::string& bgColor_argb, bool bottom, Callback callback);
    static int ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY, Callback callback);

    // --- banner and floating icon
    static void HideBanner();
    static int GetBannerHeight();
    static bool HasBannerShow();
    static void CloseFloatIcon();

    // --- queries
    // Whether a show would find a ready unit (for AD also position settings and daily limit).
    static bool hasReadyAd(int position, AdType poolType);
    // Whether the pool may still play today at pos (for AD: below the position's daily limit).
    static bool canPlayToday(int pos, AdType type);
    // The pool's display positions as a JSON array, each negated when positive: "1,2,-3" gives
    // [-1,-2,-3]; no control text gives [0].
    static std::string getDisplayPosInfo(AdType type);
    // canPlayToday and the position test: no control text or "all" admits every position,
    // "none" none, else the listed integers exactly.
    static bool checkCanShowEnter(AdType type, int pos);

    // --- settings
    // Interstitials are refused while set (plain settings store "__ad_vip__").
    static void VIP(bool isVIP);
    // The date of the first start ("firstEnterGameTime", "yyyy-MM-dd"); now when none is stored.
    static engine::DateTime FirstInitTime();
    static void FirstInitTime(const engine::DateTime& value);

    // The Java side's charge-video request (receiver "AdChargeObj"): nothing to play yet.
    static void ShowChargeVideo() {}

    static bool IsEditor();

    static constexpr const char* kFirstInitKey = "firstEnterGameTime";
};

}  // namespace ads
