#pragma once
// UPellary: the publisher SDK bridge's scene component, on the kept object "SDKLinkUI" that
// USDKLinker builds at boot. Sections: the kept instance; process-wide events and state (they
// outlive the component and are only cleared by a process reset); link settings read through
// USDKLinker; the start (initSDK, initAPI); messages from the device; game queries.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/DateTime.h"
#include "framework/ULanguageInf.h"
#include "sdk/log/ULogManager.h"
#include "sdk/pay/UPayResult.h"
#include "engine/core/TypeRegistry.h"

class UPellary : public engine::Component {
public:
    // The kept component; when none is kept (or it is gone), the first active one in the loaded
    // scenes, which is then kept; null before the bridge objects exist.
    static UPellary* Instance();
    static void SetInstance(UPellary* pellary);

    // ---- process-wide events and state
    static engine::Signal<bool>& OnSDKDialogShowEvent();
    static engine::Signal<bool, int>& OnSDKDialogShowEvent2();
    static engine::Signal<>& OnGotPackageListData();
    static engine::Signal<const std::string&>& OnGotServerRewardData();
    static engine::Signal<>& OnInit();
    static engine::Signal<bool>& OnChannelLoginListener();
    // Open SDK dialogs: +1 per "1" message, -1 per any other; not bounded, so more closes than
    // opens make it negative.
    static int dialogCount();
    // Set once OnInit has been raised.
    static bool isAlreadyInited();

    // ---- link settings (USDKLinker::Instance())
    int32_t appId() const;
    std::string chanelId() const;
    void SetChanelId(const std::string& id);
    std::string testParamKey() const;
    std::string testParamValue() const;
    bool testInternetPC() const;
    bool isLandscape() const;
    // Editor: testInternetPC; device: the network is reachable by any means.
    bool IsHaveInternet() const;
    // The tip-text provider (process-wide, see USDKUtils::UCommon).
    static const ULanguageInf& getLangugae();
    static void setLanguageInf(ULanguageInf* inf);

    // The Oppo, 4399, Huawei and Vivo channels show their own purchase validation.
    static bool IsForceValidateUIChannel();

    // ---- start
    void initSDK();
    void initAPI();

    // ---- messages from the device
    // "1": a dialog opened; anything else: one closed. Raises OnSDKDialogShowEvent2 with the new
    // count, then OnSDKDialogShowEvent.
    void SDKDialogShow(const std::string& s);
    // Each package list of server parameters (subscribed to the core's event in initAPI). A list
    // whose "status" is 1 or more fills USDKUtils::UServerData (the whole text, every named member
    // of "param") and applies the special keys "showConfigDialog" (else "isShowCostConfirm"),
    // "appLog", "channelIcon" and "datetimes"; an empty, unparsable, "status"-less or lower-status
    // list changes nothing there. Inside the editor USDKLinker's testParamKey / testParamValue is
    // added to the special keys (not to the stores). Every list then raises OnGotPackageListData,
    // answers the action kept by getPackageListData and sets the log collector's forwarding to
    // the "logCollect" parameter (true by default).
    void onGotPackageListData(const std::string& data);
    // Keeps `callback` (replacing an earlier one) for the end of the next arrival. Nothing is
    // asked of the device: the Java side sends the list on its own. Inside the editor, 2 s of game
    // time later the test module is asked for "getPacksList"; its reply arrives here as a list.
    void getPackageListData(std::function<void(const std::string&)> callback);

    // ---- user (bodies in UPellaryUser.cpp)
    // Editor: USDKLinker's testUIDPC; device: the user wrapper's id ("" without it).
    std::string UID() const;
    // Editor: the stored "nickname" ("PC_" + the device name by default); device: the user
    // wrapper's nickname ("" without it).
    std::string NickName() const;
    // Once the account service accepted a change, for ever.
    bool IsNicknameMofifed() const;
    // Offline: the network tip and callback(false, "网络无连接"). Otherwise keeps `callback` (replacing
    // the pending one) and sends the change (the editor's test hook inside the editor); the reply
    // goes to IsNameOK. Names are not checked here.
    void UpdateNickName(const std::string& nickName, const std::string& phoneNum,
                        std::function<void(bool, const std::string&)> callback);
    // Judges a nickname reply and answers the pending callback: "status" "1" accepts (and marks
    // the nickname modified), "0" is a sensitive word (with its tip), anything else refuses.
    void IsNameOK(const std::string& res);
    // Shows `tip` as a toast through the panel manager, when there is one.
    void ShowAlertTip(const std::string& tip) const;

    // ---- redeem codes and server rewards (bodies in UPellaryRewards.cpp)
    // The answer of a redeem request: accepted, and the service's reply (absent when the account
    // SDK handed none on).
    using CDKeyAction = std::function<void(bool, const std::optional<std::string>&)>;
    // Offline: the network tip and callback(false, "网络异常"). Otherwise keeps `callback` as the
    // pending redeem callback (replacing an earlier one; never cleared) and asks the account SDK;
    // inside the editor the reply is "" at once. `callback` may be empty.
    void GetCDKeyData(const std::string& cdKey, CDKeyAction callback);
    // Judges a redeem reply: absent or empty shows the invalid-code tip and answers false;
    // otherwise grants it (giveUserReward) and answers true when it is a JSON object whose
    // "status" reads "1".
    void OnGotCDKeyData(const std::optional<std::string>& data);
    // Grants a reply or a pushed server reward: {"status", "data": ["type_itemId_count", ...]}.
    // Empty or status "0": the invalid-code tip; not an object or no "status": nothing. A "data"
    // array goes to ParseReward and then raises OnGotServerRewardData.
    void giveUserReward(const std::string& data);
    // Message entry points, the same as giveUserReward.
    void addUserItem(const std::string& data) { giveUserReward(data); }
    void AddItem(const std::string& data) { giveUserReward(data); }
    // Grants each entry (1 items, a negative count taking away; 2 an upgrade to level count; 3 the
    // levels up to count when fewer are passed; others skipped; entries with fewer than three
    // fields skipped; a field that is no integer reads 0) and shows their tips as one toast.
    void ParseReward(const std::vector<std::optional<std::string>>& datas);
    // Message entry point "itemId_count": takes count of an item above 0 (a negative count adds)
    // and shows the cost tip when that worked and the item has a name; anything malformed does
    // nothing.
    void reduceUserItems(const std::string& value);
    CDKeyAction mGotCDKeyResult;

    // ---- mail count (USDKUtils::UMail)
    // Keeps `listener` (replacing the earlier one), then reports the count to it.
    void SetMailCountListener(std::function<void(int32_t)> listener);
    // Reads the unread count and hands it to the listener, when one is kept.
    void GetNeverReadMailNum();
    // The account SDK's unread count (editor 1; device "getNeverReadMailNum"; 0 without it).
    int32_t GetUnReadMailNum() const;
    std::function<void(int32_t)> mMailCountEvent;

    // ---- mail, rank, archive and channel switches (bodies in UPellaryServices.cpp)
    // Hands the player statistics to the SDK, then opens the account SDK's mail dialog; linkType
    // is not used.
    void ShowMailDialog(const std::string& linkType);
    // Inside the editor only logged. On a device the callback is kept for OnGetMailResult, but the
    // account SDK offers no list through this door: nothing is sent and no answer comes.
    void getMailList(std::function<void(const std::string&)> callback);
    // Message entry: hands `data` to the kept mail-list callback.
    void OnGetMailResult(const std::string& data);
    // As getMailList, for a deletion (kept for OnDelMailResultCallback; nothing is sent).
    void delMail(const std::string& ids, std::function<void(const std::string&)> callback);
    void OnDelMailResultCallback(const std::string& data);
    std::function<void(const std::string&)> OnGetMailResultCallback;
    std::function<void(const std::string&)> mDelMailCallback;

    // Offline: the network tip, nothing kept. Otherwise keeps `callBack` (replacing the earlier
    // one); inside the editor posts the request form to the rank host's "/getAddRank/?app_id=" +
    // app id, whose reply comes back as OnGotRankInfo ("" at once without a host or network); a
    // device sends nothing.
    void GetGameRank(std::function<void(const std::string&)> callBack);
    // Message entry: hands `data` to the kept rank callback.
    void OnGotRankInfo(const std::string& data);
    // The rank service takes no scores on this build.
    static void submitRankScore(int32_t score) { (void)score; }
    std::function<void(const std::string&)> OnGotRankDataCB;

    // Keeps `callback` (replacing the earlier one); inside the editor posts the request form with
    // "data" = `data` to the rank host's "/Newgame/gameArchive", the reply coming back as
    // OnGameArchiveResult ("" at once without a host or network); a device sends nothing.
    void GameArchive(const std::string& data, std::function<void(bool, const std::string&)> callback);
    // Message entry: (true, data) for a JSON object whose "status" is "1", else (false, data).
    void OnGameArchiveResult(const std::string& data);
    std::function<void(bool, const std::string&)> OnGameArchiveCB;

    // Whether a purchase shows the store's validation window: always on a forced channel; for a
    // gift when the payment module marks the user special; otherwise the server flag "ShowBtUI"
    // (true by default).
    static bool UseValidateUI() { return UseValidateUI(false); }
    static bool UseValidateUI(bool isGift);
    // The server flag "RandomControl" (false by default).
    static bool CanShowLottery();
    // No sign-in service on this build.
    static int32_t GetSignedDay() { return -1; }
    // Message entries of the channel logins: "1" is a success, anything else a failure.
    void LeShiLoginStatus(const std::string& status);
    void LoginQHSuccess() { OnChannelLoginResult(true); }
    void LoginAZSuccess() { OnChannelLoginResult(true); }
    // Raises OnChannelLoginListener when anybody listens.
    void OnChannelLoginResult(bool isLoginSuccess);

    // ---- discount purchase and other pay operations (bodies in UPellaryDiscount.cpp)
    // One discount purchase: the charge point, the reward entries and request code of its own
    // text, and its caller (may be empty). Each purchase answers only its own caller and grants
    // only its own rewards.
    struct DiscountOrder {
        int32_t chargeId = 0;
        std::string rewardItem;
        int32_t reqCode = 0;
        std::function<void(bool)> caller;
    };
    // Buys the discount text's charge point; `callback` hears whether it was paid.
    void CallDiscount(const std::string& data, std::function<void(bool)> callback);
    // Message entry (from the Java side): the same without a caller.
    void discount(const std::string& data);
    // Reads the text {"chargeId": int or its text, "data": "type_id_count,...", "reqCode": int}
    // and starts the purchase with the payment module. A text that is no such object, or whose
    // charge point the pay configuration does not hold, is logged and buys nothing; its caller
    // hears false.
    void DealDiscount(const std::string& data, std::function<void(bool)> caller);
    // A paid purchase grants its reward entries; the caller hears whether it was paid.
    void OnDiscountPayResult(DiscountOrder& order, USDKUtils::UPayResult result, int param1, int param2);
    // Grants "type_id_count" entries joined by "," through the server-reward routine, then raises
    // OnGotServerRewardData with the text.
    void ParseReward(const std::string& data);
    // Answers and forgets the order's caller.
    static void FeedBackPayResult(DiscountOrder& order, bool result);
    void IsCanDoCharge(const std::string& data) { (void)data; }
    // Conditions "type_id_value" joined by ",", walked in order: 0 yes; 1 yes when item id is not
    // owned; 2 yes when item id's level is below value; 3 decides: whether charge point id was
    // never paid. Others, and conditions of fewer than three fields, go on; a field that is no
    // integer reads 0. Empty: true; nothing decided: false.
    static bool CheckChargeValidate(const std::string& validateStr);
    // The paid total over a date range: inside the editor `_getTotalPriceCallback("10")`; a
    // device sends nothing and keeps nothing.
    void GetTotelPriceFromServer(engine::DateTime start, engine::DateTime end,
                                 std::function<void(const std::string&)> _getTotalPriceCallback);
    // Reads {"data": {"sum_pay": text}}: the text; null when "sum_pay" is no text; "" for an empty
    // reply or one without those members; "0" for a reply that does not parse. The answer also
    // goes to mOnGotTotelPriceFromServerCB when it is set (nothing sets it in the game).
    std::optional<std::string> OnGotTotelPriceFromServer(const std::string& data);
    std::function<void(const std::optional<std::string>&)> mOnGotTotelPriceFromServerCB;
    // The request code and reward entries of the last discount text taken.
    int32_t reqCode = 0;
    std::string rewardItem;

    // ---- pages and common services (bodies in UPellaryPages.cpp)
    // Hands the player statistics to the SDK: the best score, today's and all-time paid totals
    // rounded toward zero, the highest passed level and the package data.
    void SetParamJson();
    void GetAdPage() { SetParamJson(); }
    // Offline the network tip; online inside the editor the portal's page (a setting; nothing
    // without a host); on a device only SetParamJson. The arguments are not used.
    void OpenWebPage(const std::string& data, const std::string& linkType);
    // Inside the editor only: the chat page (a setting) with nickname, vip and sex.
    void OpenOnlineChatRoom(int32_t vipLevel);
    // Inside the editor only: the portal's customer-service page.
    void OpenKefu();
    // SetParamJson, then the activity page; when none opens and autoAlertTip is set, the
    // activity-not-open tip online, else the network tip. Whether a page opened.
    bool ShowActivityPage(bool autoAlertTip);
    void ShowWebPage(const std::string&, int32_t) {}
    // Keeps `callback` for OnCheckHeartResult (a device service; inside the editor only logged).
    void checkHeart(std::function<void(const std::string&)> callback);
    void OnCheckHeartResult(const std::string& data);
    // The JSON object of the player statistics with the link type, logged.
    std::string getParamJson(const std::string& linkType) const;

    // ---- editor tooling (bodies in UPellaryTools.cpp)
    using FormFields = std::vector<std::pair<std::string, std::string>>;
    // The form of the bridge's own requests: "app_id", "channel_id", "data" (only with a game-data
    // bridge), "payLimit" (today's paid total rounded down), "uid" (the editor account setting).
    FormFields GetBasicForm() const;
    // The channel id (USDKUtils::UChannelID::Current).
    std::string getChannelID() const;
    // The routine of a direct web request (its caller starts it): the form plus `extParam` posted
    // to `url`, the reply sent as message `callback` to this component's object. Inside the editor
    // without network the message carries "" at once.
    engine::Routine TestOnPC(std::string url, std::string callback, std::optional<std::map<std::string, std::string>> extParam);
    // Waits `seconds` of game time, then calls `cb` when present.
    engine::Routine waitForSeconds(float seconds, std::function<void()> cb);

    // ---- game queries
    // isMaxLeve: the highest passed level; otherwise the current level while one is played, else
    // -9999. Without a game-data bridge: 0 and -9999, with a warning.
    int GetGameLevel(bool isMaxLeve) const;
    // No Java class handle on this build.
    const void* GetSDKJavaClass() const { return nullptr; }

    // Takes one error text (condition + "=>" + stack trace) for the publisher's error log. The
    // publisher's side does nothing with it; the texts are kept for tests.
    void recordErrorLog(const std::string& msg);

    std::vector<std::string> recordedErrors;

    // ---- logs
    // The game-log manager, made and initialised by initSDK.
    std::unique_ptr<ULogManager> logSender;
    // Keeps the switches' answer; the editor answers at once (status 1, seven 1s), a device sends
    // nothing and answers when onGotInitLog arrives.
    void initLogFlag(std::function<void(const std::string&)> callback);
    void onGotInitLog(const std::string& data);
    // Inside the editor the moment the bridge started; nothing reads it.
    engine::DateTime startTime;

protected:
    void OnDestroy() override;

private:
    // Inside the editor: TestOnPC on the rank host's `path`, its reply as message `replyMethod`;
    // without a host that message carries "" at once and nothing is posted.
    void FetchOnRankHost(const std::string& path, const std::string& replyMethod,
                         std::optional<std::map<std::string, std::string>> extParam);

    int packageListListener_ = 0;
    std::function<void(const std::string&)> packageListReply_;
    std::function<void(bool, const std::string&)> nicknameCallback_;
    std::function<void(const std::string&)> logFlagCallback_;
    std::function<void(const std::string&)> checkHeartCallback_;
};
