// UPellary's user members: identity, nickname and the nickname change.
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "sdk/KVXSDK.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKUtils.h"
#include "sdk/TestHelper.h"

namespace {

// IsNameOK writes this key and IsNicknameMofifed reads it. It is a stored name: with another
// spelling, changes already made would read as not made.
constexpr const char* kModifiedKey = "is_user_nickname_has_modify___-1111";
constexpr const char* kEditorNicknameKey = "nickname";
constexpr const char* kOfflineReply = "网络无连接";

// Both reply paths of UpdateNickName come through here. When the reference no longer resolves, the
// reply is only logged, and the callback kept in the component is not called.
void Judge(const engine::Ref<UPellary>& pellary, const std::string& reply) {
    if (UPellary* live = pellary.get()) {
        live->IsNameOK(reply);
    } else {
        engine::Debug::LogWarning("UpdateNickName: the SDK bridge is gone; reply dropped: " + reply);
    }
}

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

}  // namespace

// The editor uses the linker's test id and does not ask the user service; elsewhere a missing user
// gives an empty id, so callers must accept one.
std::string UPellary::UID() const {
    if (InEditor()) return USDKLinker::Instance().testUIDPC;
    KVXSDKUSER::User* user = KVXSDK::user();
    return user ? user->getUid() : std::string();
}

// In the editor the name is the one IsNameOK saved after an accepted change, or "PC_" plus the
// device name before that.
std::string UPellary::NickName() const {
    if (InEditor()) return UPlayerUtils::GetString(kEditorNicknameKey, "PC_" + engine::Device::DeviceName());
    KVXSDKUSER::User* user = KVXSDK::user();
    return user ? user->getNickName() : std::string();
}

bool UPellary::IsNicknameMofifed() const { return UPlayerUtils::GetInt(kModifiedKey, 0) == 1; }

// Sends the change to the editor's test module or to the user service; IsNameOK then judges the
// reply and reports it. One callback is kept at a time, so a second call made before the reply
// replaces the first caller's.
void UPellary::UpdateNickName(const std::string& nickName, const std::string& phoneNum,
                              std::function<void(bool, const std::string&)> callback) {
    if (!IsHaveInternet()) {
        ShowAlertTip(getLangugae().getNetErrorTip());
        // The offline refusal answers the caller directly and returns before the member is
        // assigned, so a callback still waiting for an earlier reply stays in place.
        if (callback) callback(false, kOfflineReply);
        return;
    }
    // Stored before anything is asked, because IsNameOK reads the member and the refusals below
    // call it within this same call.
    nicknameCallback_ = std::move(callback);
    // A reply may come late: it is judged only while this component is still there.
    engine::Ref<UPellary> self(this);
    if (InEditor()) {
        UCommonModule::TestHelper::Fields fields{{"nickname", nickName}, {"phone", phoneNum}};
        // Without a test module no reply would ever come: the change is refused at once.
        if (!UCommonModule::TestHelper::invoke("updateUser", "GP", &fields,
                                               [self](const std::string& reply) { Judge(self, reply); })) {
            engine::Debug::LogWarning("UpdateNickName: no test module answers \"updateUser\"; refused");
            IsNameOK("");
        }
        return;
    }
    KVXSDKUSER::User* user = KVXSDK::user();
    if (!user) {
        // Without a user the refusal still goes through IsNameOK, so the callback hears it the
        // same way as a judged reply.
        IsNameOK("");
        return;
    }
    // The platform's verdict is not used: the reply text is judged here.
    user->updateUserInfo(nickName, phoneNum, [self](bool, const std::string& reply) { Judge(self, reply); });
}

// Accepts a change only on "status" 1, as a number or a text: 1 dumps to "1" and the text "1" is
// taken as it is, while 1.0 dumps to "1.0" and is not accepted. Status 0 shows the sensitive-word
// tip; other replies are refused without a tip.
void UPellary::IsNameOK(const std::string& res) {
    USDKUtils::LogOnTestChannel("修改昵称服务器返回:" + res);
    bool accepted = false;
    // Parse and conversion errors are caught here so that control still reaches the callback at
    // the end, with accepted left false.
    try {
        nlohmann::json reply = engine::ParseJson(res, "IsNameOK");
        auto status = reply.is_object() ? reply.find("status") : reply.end();
        if (reply.is_object() && status != reply.end()) {
            std::string text = status->is_string() ? status->get<std::string>() : status->dump();
            if (text == "0") {
                ShowAlertTip(getLangugae().getSensitivewordTip());
            } else if (text == "1") {
                accepted = true;
                UPlayerUtils::Save(kModifiedKey, 1);
                // Only the editor keeps the name itself, for NickName to read back; on a device
                // NickName asks the user service.
                if (InEditor()) {
                    if (auto name = reply.find("nickname"); name != reply.end())
                        UPlayerUtils::Save(kEditorNicknameKey, name->is_string() ? name->get<std::string>() : name->dump());
                }
            }
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("IsNameOK: ") + e.what());
    }
    // The callback gets the raw reply beside the verdict, so a caller can read more from it than
    // the status.
    if (nicknameCallback_) nicknameCallback_(accepted, res);
}

// Without a panel manager the tip is dropped silently; the callers' results do not depend on it
// being shown.
void UPellary::ShowAlertTip(const std::string& tip) const {
    if (UPanelManager* panels = UPanelManager::Instance()) panels->ShowTips(tip);
}
