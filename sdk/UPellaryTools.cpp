// UPellary's editor tooling: its request form, direct web requests and timed waits.
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"
#include "framework/UDataSupport.h"
#include "sdk/SDKHosts.h"
#include "sdk/UChannelID.h"
#include "sdk/UPellary.h"
#include "sdk/pay/UPayment.h"

namespace {
bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }
}  // namespace

std::string UPellary::getChannelID() const { return USDKUtils::UChannelID::Current(); }

// Builds a new form on each call, in a fixed field order. Without a UDataSupport instance the
// "data" field is left out, not sent empty.
UPellary::FormFields UPellary::GetBasicForm() const {
    FormFields form;
    form.emplace_back("app_id", std::to_string(appId()));
    form.emplace_back("channel_id", getChannelID());
    if (UDataSupport* data = UDataSupport::Instance()) form.emplace_back("data", data->GetPakcageData());
    double today = UPayment::TodayPay();
    // A non-finite amount is replaced by 0 before the cast, since converting NaN or infinity to an
    // integer is undefined. Floor drops the fraction: 12.9 is sent as "12".
    form.emplace_back("payLimit", std::to_string(std::isfinite(today) ? static_cast<long long>(std::floor(today)) : 0));
    form.emplace_back("uid", SDKHosts::EditorUid());
    return form;
}

// The arguments are taken by value because the coroutine is suspended while the request runs, when
// a caller's own strings may be gone.
engine::Routine UPellary::TestOnPC(std::string url, std::string callback,
                                   std::optional<std::map<std::string, std::string>> extParam) {
    // The name is copied before the wait; after it the body uses only locals, not this component.
    const std::string self = gameObject()->name();
    if (InEditor() && !IsHaveInternet()) {
        engine::Messages::SendNow(self, callback, "");
        co_return;
    }
    FormFields form = GetBasicForm();
    // Extra fields are appended, not merged, so a key already in the basic form is sent twice.
    if (extParam)
        for (const auto& field : *extParam) form.push_back(field);
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Post(url, engine::WebRequest::FormBody(form));
    engine::WaitUntil done([request] { return request->isDone(); });
    co_await done;
    engine::Messages::SendNow(self, callback, request->bytes());
}

// A by-value callback stays in the coroutine frame through the wait; an empty one turns this into
// a plain delay.
engine::Routine UPellary::waitForSeconds(float seconds, std::function<void()> cb) {
    co_await engine::WaitForSeconds{seconds};
    if (cb) cb();
}
