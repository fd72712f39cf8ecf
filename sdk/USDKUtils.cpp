/*
 * Gives the game one place for the recorded channel, for editor and test-channel messages and for
 * SDK event subscriptions. The UListeners methods keep no list of their own: they pass each
 * listener to an event of UPellary or UPayment and return that event's id, so an id must go back
 * to the Remove of the same event. AddOnInit and AddOnPayEvent do more, because the bridge may
 * have started already and the payment module may not exist.
 */
#include "sdk/USDKUtils.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "framework/UPanelManager.h"
#include "sdk/UChannelID.h"
#include "sdk/UPellary.h"
#include "sdk/pay/UPayment.h"

namespace USDKUtils {

UGameChannel curChannel = UGameChannel::默认;

namespace {
// Goes back to the value held before USDKManager::Initialize, so the last run's channel does not
// carry over.
ENGINE_ON_RESET(USDKUtils) { curChannel = UGameChannel::默认; }

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }
}  // namespace

void LogOnTestChannel(const std::string& logStr) {
    if (InEditor()) engine::Debug::Log(logStr);
}

void ShowTipsOnTestChannel(const std::string& tips) {
    // The editor test comes first, so the channel is asked for only outside the editor.
    if (!InEditor() && !UChannelID::IsTestChannel()) return;
    if (UPanelManager* panels = UPanelManager::Instance()) panels->ShowTips(tips);
}

int UListeners::AddOnSDKDialogShowEvent(std::function<void(bool)> listener) {
    return UPellary::OnSDKDialogShowEvent().AddListener(std::move(listener));
}
void UListeners::RemoveOnSDKDialogShowEvent(int id) { UPellary::OnSDKDialogShowEvent().RemoveListener(id); }

int UListeners::AddOnSDKDialogShowEvent2(std::function<void(bool, int)> listener) {
    return UPellary::OnSDKDialogShowEvent2().AddListener(std::move(listener));
}
void UListeners::RemoveOnSDKDialogShowEvent2(int id) { UPellary::OnSDKDialogShowEvent2().RemoveListener(id); }

int UListeners::AddOnChannelLoginListener(std::function<void(bool)> listener) {
    return UPellary::OnChannelLoginListener().AddListener(std::move(listener));
}
void UListeners::RemoveOnChannelLoginListener(int id) { UPellary::OnChannelLoginListener().RemoveListener(id); }

int UListeners::AddOnGotPackageListData(std::function<void()> listener) {
    return UPellary::OnGotPackageListData().AddListener(std::move(listener));
}
void UListeners::RemoveOnGotPackageListData(int id) { UPellary::OnGotPackageListData().RemoveListener(id); }

int UListeners::AddOnInit(std::function<void()> listener) {
    if (!listener) return 0;
    // This copy is needed because the next line moves listener into the event.
    std::function<void()> now = listener;
    int id = UPellary::OnInit().AddListener(std::move(listener));
    // Runs inside this call, before the caller has the id, so the listener cannot yet use it to
    // remove itself.
    if (UPellary::isAlreadyInited()) now();
    return id;
}
void UListeners::RemoveOnInit(int id) { UPellary::OnInit().RemoveListener(id); }

int UListeners::AddOnGotServerRewardData(std::function<void(const std::string&)> listener) {
    return UPellary::OnGotServerRewardData().AddListener(std::move(listener));
}
void UListeners::RemoveOnGotServerRewardData(int id) { UPellary::OnGotServerRewardData().RemoveListener(id); }

int UListeners::AddOnPayTriggerEvent(std::function<void(bool, int)> listener) {
    return UPayment::onPayTriggerEvent().AddListener(std::move(listener));
}
void UListeners::RemoveOnPayTriggerEvent(int id) { UPayment::onPayTriggerEvent().RemoveListener(id); }

// onPayEvent is a member of the UPayment instance, unlike the static onPayTriggerEvent, so a
// listener can be added only once that instance exists.
int UListeners::AddOnPayEvent(std::function<void(bool, int, float, const std::optional<ULogData>&)> listener) {
    UPayment* payment = UPayment::Instance();
    if (!payment) {
        engine::Debug::LogWarning("UListeners.AddOnPayEvent: no payment module; nothing is kept");
        return 0;
    }
    return payment->onPayEvent.AddListener(std::move(listener));
}
void UListeners::RemoveOnPayEvent(int id) {
    // With no payment module there is no event to remove from, so the id is ignored.
    if (UPayment* payment = UPayment::Instance()) payment->onPayEvent.RemoveListener(id);
}

}  // namespace USDKUtils
