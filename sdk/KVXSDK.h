#pragma once
// KVXSDK: the publisher SDK core's entry points the game calls. The frame: the one-time start
// (Init, tryInit), the callback object, the core's events and the platform. The advert group
// forwards to the advert wrapper (sdk/AdvertWrapper.h) after its guards; the user wrapper
// (sdk/User.h) carries the account services; the analytics wrapper (sdk/log/Analystics.h) the
// analytics events.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "data/DynamicCharge.h"
#include "data/DynamicChargeItem.h"
#include "sdk/log/Analystics.h"
#include "sdk/log/LogSender.h"
#include "sdk/pay/Payment.h"
#include "sdk/AdvertWrapper.h"
#include "sdk/KVXControl.h"
#include "sdk/SDKCallback.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/DateTime.h"
#include "sdk/User.h"

// The SDK core's version constants; nothing reads them.
struct KVXSDK_Version {
    static constexpr int32_t version = 78;
    static constexpr const char* channel = "GP";
};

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
    // in test mode. The user wrapper starts at step "2", the advert one at step "5".
    static void tryInit();
    // The callback object kept by Init; null before the start.
    static SDKCallback* mInf();
    static KVXSDKControl::UPlatType SDKPlat() { return KVXSDKControl::KVXControl::mPlat; }

    // ---- events
    // The text of each package list of server parameters.
    static engine::Signal<const std::string&>& OnGotPackageListDataEvent();
    // The player refused the storage permission. A listener added after a refusal arrived is
    // called at once (only that listener: the earlier ones have heard it already).
    static int AddOnRefuseStoragePermissionEvent(std::function<void()> listener);
    static void RemoveOnRefuseStoragePermissionEvent(int id);
    // A refusal from the device: calls every listener and remembers it for later ones.
    static void OnRefuseStoragePermission();
    static bool isAlreadyRefuseStoragePermission();
    static int RefuseStoragePermissionListenerCount();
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

    // ---- promotion: nothing without a wrapper
    // Logs "GetGamePromotionData" (error log) and asks the wrapper for the promotion entries.
    static void GetGamePromotionData(bool isOnlyForOne, int positioin, AdvertWrapper::PromotionAction _onGotDatas);
    static void SendGamePromotionLog(int position, int adId);
    // The click on a promotion entry (GameShowData::clickEvt).
    static void CallPushEvent(const GameShowData& item, int position);

    // ---- payment: the service made at the start (null before and in test mode)
    static KVXSDKPAY::Payment* payment();
    // Guard of the charge calls: without the payment service _callback(test); in test mode
    // _callback(true) with no store call; otherwise the store.
    static void DoCharge(int cId, bool isBuyItem, int itemIdFor, int consumePath, std::function<void(bool)> _callback);
    // The charge index every pack of the server's offer is bought under (its sku the product code).
    static constexpr int kDynamicChargeIndex = 999;
    static void DoDyanmicCharge(const DynamicChargeItem& sku, bool isBuyItem, int itemIdFor, int consumePath,
                                std::function<void(bool)> _callback);
    static void upgardeChargeTo(int newCid, int oldCid, int itemIdFor, int consumePath,
                                std::function<void(bool)> _callback);
    static void CheckMonthValidate(int chargeId, std::function<void(bool)> _callback);
    static std::shared_ptr<const GP_ChargeItem> getChargeInfo(int chargeId);
    // Product details: of every charge point, of some, of one. The editor builds them from the
    // charge-point table ("US$" + amount, "USD"); a device asks the store.
    static void GetChargesDetail(KVXSDKPAY::DetailsAction callback);
    static void GetChargesDetail(const std::vector<int>& chargeIds, KVXSDKPAY::DetailsAction callback);
    static void GetChargeDetail(int chargeId, std::function<void(const SkuDetails*)> callback);
    // At once: the store's detail on a device, else (or when it gives none) one built from the
    // table with the plain amount as price; null for an unknown charge point.
    static std::optional<SkuDetails> getChargeDetailImmediate(int cId);
    // False without a charge-point configuration; an Oppo build charges only in a country its
    // country groups configure; otherwise true.
    static bool canDoCharge();
    static float TotalPay();
    static float TodayPay();
    // Adding a listener hands it every store order queued before anybody listened.
    static int AddOnKVXMissOrderEvent(std::function<void(const std::string&)> listener);
    static void RemoveOnKVXMissOrderEvent(int id);
    static std::vector<std::string>& missOrdersBeforeEventReg();
    // Undelivered store orders from the device: to the listeners when there are any, else kept for
    // the first one.
    static void OnKVXMissOrder(const std::string& order);
    // The device's country ("CN" in the editor).
    static std::string getCountryCode();

    // ---- logs: nothing without the log builder (before the start and in test mode)
    static KVXSDKLOG::LogSender* log();
    static void SendStartGameLog();
    static void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                int coinCollection);
    static void SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath);
    static void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);

    // ---- analytics (bodies in KVXSDKAnalytics.cpp): nothing without the analytics wrapper (before
    // the start and in test mode); the Facebook and group-page events need the user wrapper.
    static KVXSDKANALY::Analystics* analys();
    static void SendGPLog(const std::string& category, const std::string& action, const std::string& label);
    // Both stream entries write "SendStreamEvent:" (or "SendStreamEventJson:") + name + ", " + param
    // + ", " + "True"/"False" to the error log, with or without the wrapper.
    static void SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent);
    static void SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent);
    static void SendViewCharges(const std::string& pageName, const std::vector<int>& ids);
    static void SendCallCharge(const std::string& pageName, int chargeId);
    static void SendChargeSuccess(const std::string& pageName, int chargeId);
    static void sendFBEvent(const std::string& eventName);
    static void sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& data);
    static void sendFBEvent(const std::string& eventName, double value);
    // "fb_mobile_level_achieved" with {"fb_level": level}.
    static void sendCompleLevelEvent(int level);
    // "fb_mobile_tutorial_completion" without data.
    static void sendCompletedTutorialEvent();
    static void sendJoinGroupPageShowLog();

    // ---- local pushes and the more-games wall (bodies in KVXSDKAnalytics.cpp). Local pushes are
    // not offered: nothing is scheduled or removed, and the callback hears 0 only without the user
    // wrapper (with it the wrapper answers nothing).
    static void sendPushDelay(const std::string& title, const std::string& message, int64_t delayInSeconds,
                              std::function<void(int)> callback);
    static void sendPushAtTime(const std::string& title, const std::string& message, engine::DateTime time,
                               std::function<void(int)> callback);
    static void delPush(int id, std::function<void(int)> callback);
    static void delPush(const std::vector<int>& ids, std::function<void(int)> callback);
    // False without the user wrapper, else the advert wrapper's answer (false; false without one).
    static bool canShowMoreGame();
    // Nothing without the user wrapper, else the advert wrapper's (which does nothing).
    static void startMoreGame();

    // The user wrapper; null before the start (tryInit) and in test mode.
    static KVXSDKUSER::User* user();

    // Asks the user wrapper for the current limited-time offer; the callback receives it, or null
    // when none could be read. Without the wrapper nothing happens and the callback is never
    // called; the platform decides the rest (KVXSDKUSER::User_GP / User_Editor).
    static void getDynamicChargeConfig(std::function<void(std::shared_ptr<const DynamicCharge>)> callback);

    // ---- server parameters
    // The package list from the Java account SDK (received by SDKCallbackInf): keeps a non-empty text as
    // serverControlData and, when it is a JSON object with a "param" object, stores each named
    // member in serverDynamicData as text ("status" is not looked at here). Then raises
    // OnGotPackageListDataEvent with the unchanged text, whatever was stored.
    static void onGotPackListData(const std::string& data);
    static const std::map<std::string, std::string>& serverDynamicData();
    static const std::string& serverControlData();
    // Typed reads: the remote configuration's value when it has a non-empty text for key, else the
    // package-list value converted as USDKUtils::UServerData describes, else the default.
    static int32_t GetServerParamI(const std::string& key, int32_t deaultVal);
    static std::string GetServerParamS(const std::string& key, const std::string& defaultVal);
    static bool GetServerParamB(const std::string& key, bool defaultVal);
    static float GetServerParamF(const std::string& key, float deaultVal);
    // The Java remote configuration (always empty inside the editor and without the Java class).
    static bool hasRemoteConfig(const std::string& key);
    // The remote value, or defaultVal when there is no non-empty remote text for key.
    static std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal);
    static bool getRemoteBooleanParam(const std::string& key, bool defaultVal);
    static int64_t getRemoteLongParam(const std::string& key, int64_t defaultVal);
    static double getRemoteDoubleParam(const std::string& key, double defaultVal);

    // ---- account pages and services (bodies in KVXSDKAccount.cpp): each forwards to the user
    // wrapper and does nothing, or answers the value given, without it
    static void showComplaintDialog();
    static void jumpToGP();
    static bool getActivityPage();  // whether the activity page opened (false)
    static void showGoogleReviewPage();
    // "setPlayerScore", "setPlayerDayCharge", "setPlayerTotalPrice", "setPlayerLevel",
    // "setPlayerDropCount", in this order.
    static void SetParamJson(int32_t score, int32_t chargeToday, int32_t chargeTotal, int32_t levelMax,
                             const std::string& itemStr);
    static std::string getLanguage();  // the activity locale's language ("")
    // Logs "ShowToast: " + message + ", " + whether the wrapper exists, then "showToastT".
    static void showToast(const std::string& message);
    static void showTestToast(const std::string& message);
    // Today's date as year "_" month "_" day equals the stored first-open day.
    static bool isFirstOpenDay();
    // When the storage permission is refused and the resource `testRes` cannot be loaded, `tips`
    // shows in the account SDK's dialog. Inside the editor the resource is checked once at once.
    static void checkObbStoragePermission(const std::string& testRes, const std::string& tips);
    static void requestPermission(const std::string& name);

    // ---- sharing, friends and the account SDK's rank (bodies in KVXSDKSocial.cpp): each forwards
    // to the user wrapper and does nothing, or answers false, without it
    // The share answer comes to `result` (true when shared).
    static void ShareFacebook(std::function<void(bool)> result, const std::string& imagePath);
    // A share of the game's dynamic picture (the image path "dynmic").
    static void ShareFacebookDynmic(std::function<void(bool)> result);
    static void jumpToFBPage(const std::string& url);
    // The answer read as an integer, -1 when it is none.
    static void sendGameRequest(const std::string& message, std::function<void(int32_t)> callbacks);
    static bool isInstallFB();
    // The replies come to SDKLinkUI's rank receivers, then to `callback`.
    static void uploadRankScore(int32_t score, std::function<void(const std::string&)> callback);
    static void getRankData(std::function<void(const std::string&)> callback);

    // ---- scripting (tests)
    // true: a user wrapper without the start's receiver object, when there is none; false: none.
    static void SetInitialised(bool initialised);
    // The user wrapper exists.
    static bool IsInitialised();
    // Puts a scripted user platform in place that answers every offer request with `offer` at once.
    static void SetDynamicCharge(std::shared_ptr<const DynamicCharge> offer);
    // How often the offer was asked for while a user wrapper existed.
    static int dynamicChargeRequests();
};
