#pragma once
// UPellary: the publisher SDK bridge's scene component, on the kept object "SDKLinkUI" that
// USDKLinker builds at boot. Sections: the kept instance; process-wide events and state (they
// outlive the component and are only cleared by a process reset); link settings read through
// USDKLinker; the start (initSDK, initAPI); messages from the device; game queries.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/DateTime.h"
#include "framework/ULanguageInf.h"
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

    // ---- start
    void initSDK();
    void initAPI();

    // ---- messages from the device
    // "1": a dialog opened; anything else: one closed. Raises OnSDKDialogShowEvent2 with the new
    // count, then OnSDKDialogShowEvent.
    void SDKDialogShow(const std::string& s);
    // The package list of server parameters as Java sends it (message "onGotPackListData"):
    // handed to the core (KVXSDK::onGotPackListData), whose event brings it back to
    // onGotPackageListData.
    void onGotPackListData(const std::string& data);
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
    // asked of the device: the Java side sends the list on its own.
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
    // Inside the editor the moment the bridge started; nothing reads it.
    engine::DateTime startTime;

protected:
    void OnDestroy() override;

private:
    int packageListListener_ = 0;
    std::function<void(const std::string&)> packageListReply_;
    std::function<void(bool, const std::string&)> nicknameCallback_;
};
