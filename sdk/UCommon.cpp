/*
 * Gives the screens one static entry point to services that live elsewhere. Most page calls fetch
 * the bridge component through Bridge and forward to it, while other members go to the user
 * service, the payment module, the gift-box manager or the page stack. The state held here is the
 * tip-text provider, a borrowed pointer that a reset clears. Nothing here waits: results that come
 * later arrive through the callbacks handed on.
 */
#include "sdk/UCommon.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "framework/TavroLog.h"
#include "sdk/IUser.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDK.h"
#include "sdk/ULogPageManager.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/UShowGiftsBoxManager.h"
#include "sdk/pay/UPayment.h"

namespace USDKUtils {
namespace {
ULanguageInf*& Inf() {
    static ULanguageInf* inf = nullptr;
    return inf;
}
// The provider is not owned, so a reset forgets the pointer and deletes nothing.
ENGINE_ON_RESET(UCommon) { Inf() = nullptr; }

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

constexpr const char* kPhoneOnly = "checkHeart 该接口需要在手机上可用！";

// The bridge component; its absence before the SDK start is logged once per call.
UPellary* Bridge(const char* what) {
    // Looked up on every call and not cached, so a bridge that appears later is used from then on.
    UPellary* pellary = UPellary::Instance();
    if (!pellary) engine::Debug::LogWarning(std::string("UCommon.") + what + ": no SDK bridge component");
    return pellary;
}
}  // namespace

void UCommon::setLanguageInf(ULanguageInf* inf) { Inf() = inf; }
ULanguageInf* UCommon::languageInf() { return Inf(); }

const ULanguageInf& UCommon::tips() {
    // Built on the first call and kept for the rest of the run, so a reference to the defaults
    // stays valid. A reference to a set provider lasts only as long as that provider does.
    static const ULanguageInf builtIn;
    return Inf() ? *Inf() : builtIn;
}

int32_t UCommon::TopChargePageId() { return ULogPageManager::Instance().TopPageId(); }

std::string UCommon::AboutText() {
    // The service may be absent, which gives an empty text instead of a null access.
    KVXSDKUSER::IUser* user = KVXSDKControl::KVXControl::getUserImpl();
    return user ? user->getAbout() : std::string();
}

std::string UCommon::HelpText() {
    KVXSDKUSER::IUser* user = KVXSDKControl::KVXControl::getUserImpl();
    return user ? user->getHelp() : std::string();
}

void UCommon::GetAdPage() {
    if (UPellary* pellary = Bridge("GetAdPage")) pellary->GetAdPage();
}

void UCommon::OpenKefu() {
    if (UPellary* pellary = Bridge("OpenKefu")) pellary->OpenKefu();
}

// With a bridge the callback is moved into it, and the answer is the bridge's to give. Without one
// the callback hears (false, nullopt) before this returns, so callers must be ready for an answer
// during the call.
void UCommon::GetCDKeyData(const std::string& cdKey, std::function<void(bool, const std::optional<std::string>&)> callback) {
    if (UPellary* pellary = Bridge("GetCDKeyData")) {
        pellary->GetCDKeyData(cdKey, std::move(callback));
    } else if (callback) {
        callback(false, std::nullopt);  // never left waiting
    }
}

void UCommon::OpenWebPage(const std::string& data, const std::string& linkType) {
    // The arguments are not passed on: the page is the portal's own.
    (void)data, (void)linkType;
    if (UPellary* pellary = Bridge("OpenWebPage")) pellary->OpenWebPage("", "normal");
}

void UCommon::OpenOnlineChatRoom(int32_t vipLevel) {
    if (UPellary* pellary = Bridge("OpenOnlineChatRoom")) pellary->OpenOnlineChatRoom(vipLevel);
}

bool UCommon::ShowActivityPage(bool autoAlertTip) {
    UPellary* pellary = Bridge("ShowActivityPage");
    // The null test comes first, so a missing bridge reads as "not opened", and no tip is shown
    // even with autoAlertTip.
    return pellary && pellary->ShowActivityPage(autoAlertTip);
}

void UCommon::getPacksData(std::function<void(const std::string&)> callback) {
    // Without the bridge the callback is dropped uncalled, so a screen must not block on its
    // answer.
    if (UPellary* pellary = Bridge("getPacksData")) pellary->getPackageListData(std::move(callback));
}

void UCommon::GameArchive(const std::string& data, std::function<void(bool, const std::string&)> callback) {
    if (UPellary* pellary = Bridge("GameArchive")) pellary->GameArchive(data, std::move(callback));
}

bool UCommon::CanShowLottery() { return UPellary::CanShowLottery(); }
bool UCommon::UseValidateUI() { return UPellary::UseValidateUI(); }
bool UCommon::UseValidateUI(bool isGift) { return UPellary::UseValidateUI(isGift); }
bool UCommon::HasGiftToShow(int32_t pageId) { return UShowGiftsBoxManager::Instance().HasGiftToShow(pageId); }

void UCommon::TryShowPushGift(int32_t pageId, const std::function<void(int32_t)>& callback) {
    UShowGiftsBoxManager::Instance().TryShow(pageId, callback);
}

void UCommon::GetTotelPriceFromServer(engine::DateTime start, engine::DateTime end,
                                      std::function<void(const std::string&)> _getTotalPriceCallback) {
    // start and end are handed on in the order given; nothing here checks that the range runs
    // forward.
    if (UPellary* pellary = Bridge("GetTotelPriceFromServer"))
        pellary->GetTotelPriceFromServer(start, end, std::move(_getTotalPriceCallback));
}

engine::DateTime UCommon::StartTime() {
    // Asks UPellary directly and not through Bridge, so reading the time before the SDK starts
    // logs no warning. The answer is then a default DateTime, which callers must tell from a real
    // one.
    UPellary* pellary = UPellary::Instance();
    return pellary ? pellary->startTime : engine::DateTime();
}

bool UCommon::IsSpecialUser() {
    UPayment* payment = UPayment::Instance();
    // Two things may be missing, the payment module and its store-call layer; either one gives
    // false. The pointer is borrowed for this call only.
    const UPaymentSDK* storeCalls = payment ? payment->paySDK.get() : nullptr;
    return storeCalls && storeCalls->IsSpecialUser();
}

// The platform is tested first, so on a device the linker's flag has no effect, whatever it holds.
bool UCommon::MonthlyStatus() { return InEditor() && USDKLinker::Instance().mIsMonthlyStatusPC; }

bool UCommon::IsHaveInternet() {
    UPellary* pellary = UPellary::Instance();
    // A missing bridge reads as no connection, without a log line.
    return pellary && pellary->IsHaveInternet();
}

bool UCommon::isFormGameCenter() {
    if (InEditor()) return true;
    TavroLog::Print("DARIV没有isFormGameCenter方法");
    return false;
}

void UCommon::launchGameCenter() {
    if (!InEditor()) TavroLog::Print("DARIV没有launchGameCenter方法");
}

void UCommon::jumpToMarket() {
    if (InEditor()) {
        engine::Debug::Log(kPhoneOnly);
        // Leaves before the store call, which must run only on a device.
        return;
    }
    KVXSDK::jumpToGP();
}

void UCommon::submitComments(const std::string&) {
    // The comment text is dropped on both platforms; a device does not even log the call.
    if (InEditor()) engine::Debug::Log(kPhoneOnly);
}

}  // namespace USDKUtils
