/*
 * Forwards advert operations to Java, fetching the call object afresh through mJava() each time
 * instead of keeping it. Current() prefers an object set with Install and otherwise falls back to
 * AdJavaBridge. Advert types cross as integers and unit records as JSON text, while the
 * configuration comes back through a named receiver object, not a return value.
 */
#include "ads/module/PlatGP.h"

#include "ads/module/ADStringCallback.h"
#include "ads/module/AdJavaBridge.h"
#include "engine/core/ResetRegistry.h"

namespace ads {
namespace {

std::shared_ptr<IAdJavaCalls>& Installed() {
    static std::shared_ptr<IAdJavaCalls> calls;
    return calls;
}

}  // namespace

void IAdJavaCalls::Install(std::shared_ptr<IAdJavaCalls> calls) { Installed() = std::move(calls); }
// The pointer is borrowed: an installed object stays owned by Installed(), so a later Install or
// the reset can end its life. Available() is asked on each call that finds nothing installed, so a
// null answer is not remembered.
IAdJavaCalls* IAdJavaCalls::Current() {
    if (Installed()) return Installed().get();
    static AdJavaBridge _java;
    return AdJavaBridge::Available() ? &_java : nullptr;
}

bool PlatGP::HasAdType(const std::string& platName, AdType type) {
    auto* java = mJava();
    return java && java->hasAdType(platName, ToInt(type));
}

void PlatGP::ShowAd(int position, AdType type, const AdDetail& item) {
    if (auto* java = mJava()) java->ShowAd(position, ToJson(type, item).dump());
}

void PlatGP::GetAdConfig(std::function<void(const std::string&)> callback) {
    auto* java = mJava();
    // Leaves before the receiver is made, so no receiver is left waiting for an answer; the
    // callback is dropped uncalled.
    if (!java) return;
    ADStringCallback* receiver = ADStringCallback::newInstance("getADConfig", std::move(callback));
    java->getAdConfig(receiver->gameObject()->name(), "OnResult");
}

std::string PlatGP::GetDefaultAdConfig() {
    auto* java = mJava();
    return java ? java->getDefaultAdConfig() : std::string();
}

void PlatGP::LoadAd(AdType poolType, const std::vector<AdDetailPtr>& items) {
    auto* java = mJava();
    if (!java) return;
    // Starts as an array so that an empty list goes out as [] and not null. Null units are
    // skipped, so the array can be shorter than items.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (auto& item : items)
        if (item) array.push_back(ToJson(poolType, *item));
    java->LoadAd(ToInt(poolType), array.dump());
}

int PlatGP::GetBannerHeight() {
    auto* java = mJava();
    return java ? java->getBannerHeight() : 0;
}

bool PlatGP::IsBannerShown() {
    auto* java = mJava();
    return java && java->isBannerShown();
}

void PlatGP::HideBanner() {
    if (auto* java = mJava()) java->hideBanner();
}

void PlatGP::CloseFloatIcon() {
    if (auto* java = mJava()) java->CloseFloatIcon();
}

void PlatGP::setEventObjName(const std::string& name) {
    if (auto* java = mJava()) java->setEventObjName(name);
}

void PlatGP::SendLTLog(const std::string& plat, AdType type, int position, const std::string& message,
                       const std::string& unit) {
    if (auto* java = mJava()) java->sendLTLog(plat, ToInt(type), position, message, unit);
}

void PlatGP::SendFirebaseLog(const std::string& category, const std::string& action) {
    if (auto* java = mJava()) java->sendFirebaseLog(category, action);
}

void PlatGP::SendFacebookLog(const std::string& eventName, const std::string& data) {
    if (auto* java = mJava()) java->sendFacebookLog(eventName, data);
}

bool PlatGP::CheckIsVIP() {
    auto* java = mJava();
    return java && java->checkIsVIP();
}

void PlatGP::log(const std::string& message) {
    if (auto* java = mJava()) java->log(message);
}

ENGINE_ON_RESET(AdsJavaCalls) { Installed().reset(); }

}  // namespace ads
