#pragma once
// KVXSDK: the publisher SDK core's entry points the game calls. The advert group forwards to the
// advert wrapper (sdk/AdvertWrapper.h) after its guards; the limited-time offer is still what the
// publisher's server would answer, set by a test.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DynamicCharge.h"
#include "sdk/AdvertWrapper.h"

class KVXSDK {
public:
    using ResultAction = AdvertWrapper::ResultAction;
    using BoolAction = AdvertWrapper::BoolAction;

    // Test switch: while set, the core's advert requests answer at once without showing anything.
    // Nothing in the game sets it.
    static bool test;

    // The advert wrapper, made on first use from the advert room's factory; null without one.
    static AdvertWrapper* push();
    // Replaces the wrapper (tests; null leaves the core without one until the next reset).
    static void SetPush(std::unique_ptr<AdvertWrapper> wrapper);

    // ---- adverts: each answers its guard result without a wrapper (and, where noted, in test mode)
    static void ShowAdAndVideo(int position, ResultAction action);
    static bool hasAdType(PushType type);  // always true
    static void SetIsVIP(bool isVIP);
    static void HideBanner();
    static void ShowFloatIcon(int position, int offsetX, int offsetY, ResultAction action);
    static void closeFloatIcon();
    static void ShowBanner(int position, BoolAction resultCB);
    static void ShowBanner(int position, bool bottom, BoolAction resultCB);
    static void ShowBanner(int position, const std::string& bgColor_argb, bool bottom, BoolAction resultCB);
    static int GetBannerHeight();
    static bool canPlayToday(int pos, PushType type);
    static void checkIsVideoReady(BoolAction callback);
    static void checkIsScreenAdReady(int position, BoolAction callback);
    static void ShowNativeHorizontalCenter(int position, int yOfBottom, int sizeOfHeight, BoolAction callback,
                                           int bgColor);
    static void ShowNative(int position, int xOfLeft, int yOfBottom, int sizeOfHeight, BoolAction callback,
                           int bgColor);
    static void ShowNative2(int position, int x, int y, int width, int height, BoolAction callback, int bgColor);
    static void HideNative();
    static bool HasBannerShow();
    // The video entrance positions: every element of the wrapper's JSON array whose text form is an
    // integer, in order; what cannot be read ends the list there.
    static std::vector<int> getVideoDisplayPosInfo();
    static bool checkCanDisplayVideoEnter(int position);

    // Asks for the current limited-time offer; the callback receives it, or null when the publisher
    // has none. While the SDK is not initialised nothing happens and the callback is never called.
    static void getDynamicChargeConfig(std::function<void(std::shared_ptr<const DynamicCharge>)> callback);

    // ---- scripting
    static void SetInitialised(bool initialised);
    static bool IsInitialised();
    // The offer the publisher answers with (null: none).
    static void SetDynamicCharge(std::shared_ptr<const DynamicCharge> offer);
    // How often the offer was asked for.
    static int dynamicChargeRequests();
};
