// UPellary's pages and common services.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"
#include "framework/UDataSupport.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKHosts.h"
#include "sdk/UChannelID.h"
#include "sdk/UPellary.h"
#include "sdk/URank.h"
#include "sdk/pay/UPayment.h"

namespace {

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

struct PaidTotals {
    double today = 0;
    double total = 0;
};

// The purchase coordinator's paid totals.
PaidTotals Paid() { return {UPayment::TodayPay(), UPayment::TotalPay()}; }

// A paid total as the SDK takes it: rounded toward zero, within the int range.
int32_t WholeAmount(double amount) {
    // NaN and the infinities become 0. The clamp must come before the cast, because converting a
    // double outside the int range is undefined behaviour. So 12.9 gives 12, -3.7 gives -3 and
    // 3000000000 gives 2147483647.
    if (!std::isfinite(amount)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(amount), -2147483648.0, 2147483647.0));
}

struct GameFacts {
    int32_t passed = 0;
    std::string packageData;
};

// Without a game-data bridge the defaults stand in: level 0 and an empty package text.
GameFacts Facts() {
    UDataSupport* data = UDataSupport::Instance();
    if (!data) return {};
    return {data->PassedGameLevel(), data->GetPakcageData()};
}

// Opens host + pathAndQuery when a host is set.
void OpenOnHost(const std::string& host, const std::string& pathAndQuery, const char* what) {
    if (host.empty()) {
        engine::Debug::LogWarning(std::string(what) + ": no host set; nothing opened");
        return;
    }
    engine::Device::OpenURL(host + pathAndQuery);
}

}  // namespace

// Hands the current score, paid totals, level and package data to the SDK. The values are a
// snapshot, which is why callers run this right before they open a page or dialog.
void UPellary::SetParamJson() {
    PaidTotals paid = Paid();
    GameFacts facts = Facts();
    KVXSDK::SetParamJson(URank::highestScore(), WholeAmount(paid.today), WholeAmount(paid.total), facts.passed,
                         facts.packageData);
}

void UPellary::OpenWebPage(const std::string&, const std::string&) {
    if (!IsHaveInternet()) {
        ShowAlertTip(getLangugae().getNetErrorTip());
        return;
    }
    if (!InEditor()) {
        SetParamJson();
        return;
    }
    using engine::WebRequest;
    // The text values are escaped one by one, so that a "&" or "=" inside a value cannot split the
    // query.
    OpenOnHost(SDKHosts::Portal(),
               "/moss/index.php?m=Top&appid=" + WebRequest::Escape(std::to_string(appId())) +
                   "&uid=" + WebRequest::Escape(SDKHosts::EditorUid()) +
                   "&channel_id=" + WebRequest::Escape(USDKUtils::UChannelID::Current()),
               "OpenWebPage");
}

void UPellary::OpenOnlineChatRoom(int32_t vipLevel) {
    if (!InEditor()) return;
    using engine::WebRequest;
    OpenOnHost(SDKHosts::Chat(),
               "?nickname=" + WebRequest::Escape(NickName()) + "&vip=" + std::to_string(vipLevel) + "&sex=1",
               "OpenOnlineChatRoom");
}

void UPellary::OpenKefu() {
    if (InEditor()) OpenOnHost(SDKHosts::Portal(), "/moss/index.php?m=Top&a=kefu", "OpenKefu");
}

bool UPellary::ShowActivityPage(bool autoAlertTip) {
    // The parameters go first, so the SDK has current values when the activity page is requested.
    SetParamJson();
    bool shown = KVXSDK::getActivityPage();
    // The tip tells a lost connection from an activity that is not open. It does not change the
    // result: the method still returns false.
    if (!shown && autoAlertTip)
        ShowAlertTip(IsHaveInternet() ? getLangugae().getActivityNotOpenTip() : getLangugae().getNetErrorTip());
    return shown;
}

void UPellary::checkHeart(std::function<void(const std::string&)> callback) {
    if (InEditor()) {
        engine::Debug::Log("checkHeart 该接口需要在手机上可用！");
        return;
    }
    // One callback is held at a time, so a later request replaces the earlier one, and
    // OnCheckHeartResult answers the latest.
    checkHeartCallback_ = std::move(callback);
}

void UPellary::OnCheckHeartResult(const std::string& data) {
    // The callback stays stored after the call, so a further result reaches it again. Calling a
    // copy lets it start a new checkHeart safely.
    if (auto callback = checkHeartCallback_) callback(data);
}

// Builds much the same facts as SetParamJson, but as text and with unrounded totals: a day total
// of 12.5 is written as 12.5 here, while SetParamJson passes 12.
std::string UPellary::getParamJson(const std::string& linkType) const {
    PaidTotals paid = Paid();
    GameFacts facts = Facts();
    // The ordered variant keeps the keys in the order they are set; plain json would sort them by
    // name.
    nlohmann::ordered_json param;
    param["distance"] = URank::highestDistance();
    param["score"] = URank::highestScore();
    param["dropCount"] = facts.packageData;
    param["dayCharge"] = paid.today;
    param["totalPrice"] = paid.total;
    param["level"] = facts.passed;
    param["linkType"] = linkType;
    // The replace handler substitutes invalid UTF-8 in the package data or linkType. With the
    // default handler, dump would throw on such bytes.
    std::string text = param.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    engine::Debug::Log("getParamJson:" + text);
    return text;
}
