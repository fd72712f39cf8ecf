#pragma once
// KVXSDK: the publisher SDK core's entry points the game calls. The frame: the one-time start
// (Init, tryInit), the callback object, the core's events and the platform. The advert group
// forwards to the advert wrapper (sdk/AdvertWrapper.h) after its guards; the limited-time offer is
// still what the publisher's server would answer, set by a test.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DynamicCharge.h"
#include "sdk/AdvertWrapper.h"
#include "sdk/KVXControl.h"
#include "sdk/SDKCallback.h"
#include "sdk/SDKEvent.h"

class KVXSDK {
public:
    using ResultAction = AdvertWrapper::ResultAction;
    using BoolAction = AdvertWrapper::BoolAction;

    // Test switch: while set, the core's advert requests answer at once without showing anything.
    // Nothing in the game sets it.
    static bool test;

    // ---- start
    // Starts the core once per run: logs "Init KVXSDK"; when a callback object is already held it
    // does nothing more. Otherwise it keeps `callback` (a DefaultSDKCallback when null), stores
    // today's date as "first_open_day_" in the plain settings store when that is empty, and runs
    // tryInit.
    static void Init(std::shared_ptr<SDKCallback> callback);
    // Makes the service wrappers anew and initialises them, logging the steps "1" to "6"; nothing
    // in test mode. Of the wrappers only the advert one exists so far (step "5").
    static void tryInit();
    // The callback object kept by Init; null before the start.
    static SDKCallback* mInf();
    static KVXSDKControl::UPlatType SDKPlat() { return KVXSDKControl::KVXControl::mPlat; }

    // ---- events
    // The text of each package list of server parameters.
    static SDKEvent<const std::string&>& OnGotPackageListDataEvent();
    // The player refused the storage permission. A listener added after a refusal arrived is
    // called at once (only that listener: the earlier ones have heard it already).
    static int AddRefuseStoragePermissionListener(std::function<void()> listener);
    static void RemoveRefuseStoragePermissionListener(int id);
    // A refusal from the device: calls every listener and remembers it for later ones.
    static void OnRefuseStoragePermission();
    static bool isAlreadyRefuseStoragePermission();
    // Read by the charge checks.
    static bool checkChargeCountryBySDK;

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
