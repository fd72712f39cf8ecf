// UPellary's mail, rank and archive requests and the channel and store switches.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/services/Device.h"
#include "framework/TavroLog.h"
#include "framework/UNumberText.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKHosts.h"
#include "sdk/SDKJson.h"
#include "sdk/UCommon.h"
#include "sdk/UPellary.h"
#include "sdk/UServerData.h"

namespace {
bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }
}  // namespace

// ---- mail

void UPellary::ShowMailDialog(const std::string&) {
    // Runs before the dialog so that the SDK holds the current player facts; it also runs when
    // there is no user and no dialog opens.
    SetParamJson();
    if (KVXSDKUSER::User* user = KVXSDK::user()) user->showMailDialog();
}

void UPellary::getMailList(std::function<void(const std::string&)> callback) {
    if (InEditor()) {
        engine::Debug::Log("getMailList 该接口需要在手机上可用！");
        return;
    }
    // The callback waits here for OnGetMailResult. A later request replaces it, and in the editor
    // the method has returned before this point, leaving the old one in place.
    OnGetMailResultCallback = std::move(callback);
    TavroLog::Print("DARIV没有getMailList方法");
}

void UPellary::OnGetMailResult(const std::string& data) {
    if (auto callback = OnGetMailResultCallback) callback(data);
}

void UPellary::delMail(const std::string&, std::function<void(const std::string&)> callback) {
    if (InEditor()) {
        engine::Debug::Log("delMail 该接口需要在手机上可用！");
        return;
    }
    // Kept apart from the mail-list callback, so a list request and a delete request can wait side
    // by side.
    mDelMailCallback = std::move(callback);
    TavroLog::Print("DARIV没有delMail方法");
}

void UPellary::OnDelMailResultCallback(const std::string& data) {
    if (auto callback = mDelMailCallback) callback(data);
}

// ---- rank and archive

void UPellary::FetchOnRankHost(const std::string& path, const std::string& replyMethod,
                               std::optional<std::map<std::string, std::string>> extParam) {
    // The reply comes back by method name, so replyMethod must match the handler's name exactly;
    // renaming OnGotRankInfo or OnGameArchiveResult means changing the strings passed in here too.
    const std::string host = SDKHosts::Rank();
    if (host.empty()) {
        engine::Debug::LogWarning("UPellary." + replyMethod + ": no rank host set; nothing posted");
        // With no host set, an empty reply is sent to the same handler, so the waiting callback is
        // still answered instead of being left without a reply.
        engine::Messages::SendNow(gameObject()->name(), replyMethod, "");
        return;
    }
    StartCoroutine(TestOnPC(host + path, replyMethod, std::move(extParam)));
}

void UPellary::GetGameRank(std::function<void(const std::string&)> callBack) {
    if (!IsHaveInternet()) {
        ShowAlertTip(getLangugae().getNetErrorTip());
        return;
    }
    // Stored before the fetch, because OnGotRankInfo reads it when the reply arrives. When
    // offline, the method returns earlier and the callback is neither stored nor called.
    OnGotRankDataCB = std::move(callBack);
    if (InEditor()) FetchOnRankHost("/getAddRank/?app_id=" + std::to_string(appId()), "OnGotRankInfo", std::nullopt);
}

void UPellary::OnGotRankInfo(const std::string& data) {
    if (auto callback = OnGotRankDataCB) callback(data);
}

void UPellary::GameArchive(const std::string& data, std::function<void(bool, const std::string&)> callback) {
    OnGameArchiveCB = std::move(callback);
    // The archive text travels as the value of a "data" parameter, while GetGameRank puts its
    // parameter in the path and passes none.
    if (InEditor()) FetchOnRankHost("/Newgame/gameArchive", "OnGameArchiveResult", std::map<std::string, std::string>{{"data", data}});
}

void UPellary::OnGameArchiveResult(const std::string& data) {
    auto callback = OnGameArchiveCB;
    if (!callback) return;
    // The empty check comes first, so the empty reply sent for a missing host counts as not saved
    // without being parsed. Otherwise the status text must be "1". The callback gets the raw reply
    // in both cases.
    const bool saved = !data.empty() && SDKJson::StatusText(SDKJson::Parse(data)) == "1";
    callback(saved, data);
}

// ---- channel and store switches

bool UPellary::UseValidateUI(bool isGift) {
    if (IsForceValidateUIChannel()) return true;
    if (isGift && USDKUtils::UCommon::IsSpecialUser()) return true;
    return USDKUtils::UServerData::GetServerParamB("ShowBtUI", true);
}

bool UPellary::CanShowLottery() { return USDKUtils::UServerData::GetServerParamB("RandomControl", false); }

// Only the number 1 counts as a successful login: "1" reports true, while "0", "2" and "abc"
// report false.
void UPellary::LeShiLoginStatus(const std::string& status) {
    int32_t code = 0;
    if (!UNumberText::ParseInt32(status, code)) {
        engine::Debug::LogWarning("LeShiLoginStatus: \"" + status + "\" is no number; the login failed");
        // Resets whatever the failed parse may have left in code, so the comparison below gives
        // false.
        code = 0;
    }
    OnChannelLoginResult(code == 1);
}

void UPellary::OnChannelLoginResult(bool isLoginSuccess) {
    // The result is not stored, so a listener added after this call does not learn of it.
    if (OnChannelLoginListener().ListenerCount() > 0) OnChannelLoginListener().Invoke(isLoginSuccess);
}
