// UPellary's pay operations beside the purchase flow: the discount purchase, the charge-point
// rule and the paid-total request.
#include <memory>

#include <nlohmann/json.hpp>

#include "data/UDataFormat.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "sdk/UPellary.h"
#include "sdk/UServerData.h"
#include "sdk/log/ULogData.h"
#include "sdk/pay/PayText.h"
#include "sdk/pay/UInnerDataManager.h"
#include "sdk/pay/UPayment.h"
#include "sdk/pay/UPaymentConfigManager.h"

namespace {

using USDKUtils::UPayResult;

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

// "chargeId" and "reqCode": an integer, or a text holding one.
std::optional<int32_t> IntegerOf(const nlohmann::json& value) {
    // The number form is tried first, then the text form, so 12 and "12" should both give 12. A
    // value of neither kind gives nullopt, which DealDiscount turns into a refusal.
    int32_t number = 0;
    if (engine::JsonAs(value, number)) return number;
    if (value.is_string()) return USDKUtils::UServerData::ToInt(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace

void UPellary::CallDiscount(const std::string& data, std::function<void(bool)> callback) {
    DealDiscount(data, std::move(callback));
}

// No caller is passed, so FeedBackPayResult later finds an empty function and the outcome is
// reported to nobody.
void UPellary::discount(const std::string& data) { DealDiscount(data, nullptr); }

// Reads and checks the whole text before any payment starts, then hands the order to UPayment.
// Each early exit goes through refuse, so the caller gets false; once StartBuyCharge is called,
// the answer comes from its result callback instead.
void UPellary::DealDiscount(const std::string& data, std::function<void(bool)> caller) {
    // Shared because the payment callback keeps the order after this method has returned. Each
    // purchase has its own order, so overlapping ones don't mix up their rewards or callers.
    auto order = std::make_shared<DiscountOrder>();
    order->caller = std::move(caller);
    // A text that buys nothing still answers its caller, who would otherwise wait for ever.
    auto refuse = [&order](const std::string& why) {
        engine::Debug::LogWarning("DealDiscount: " + why + "; nothing is bought");
        FeedBackPayResult(*order, false);
    };
    nlohmann::json text;
    std::string error;
    // Valid JSON that is not an object, such as [1], is refused too; error is then empty and no
    // parser message is added to the log.
    if (!engine::TryParseJson(data, text, error) || !text.is_object())
        return refuse("the text is no JSON object" + (error.empty() ? std::string() : " (" + error + ")"));
    auto charge = text.find("chargeId");
    if (charge == text.end()) return refuse("the text has no \"chargeId\"");
    std::optional<int32_t> chargeId = IntegerOf(*charge);
    if (!chargeId) return refuse("\"chargeId\" " + engine::JsonForLog(*charge) + " is no integer");
    order->chargeId = *chargeId;
    // A missing "data" is allowed: the reward text stays as DiscountOrder starts it and the
    // purchase goes on. A "data" of another type than string is refused.
    if (auto rewards = text.find("data"); rewards != text.end()) {
        // Unreadable rewards would take the money and give nothing: such a text is not bought.
        if (!rewards->is_string()) return refuse("\"data\" " + engine::JsonForLog(*rewards) + " is no text of rewards");
        order->rewardItem = rewards->get<std::string>();
    }
    if (auto code = text.find("reqCode"); code != text.end()) {
        std::optional<int32_t> value = IntegerOf(*code);
        if (!value) return refuse("\"reqCode\" " + engine::JsonForLog(*code) + " is no integer");
        order->reqCode = *value;
    }
    // The members change after the text's fields have passed, so a malformed text leaves the
    // previous values in place. The payment result reads the order's own copy, not these.
    rewardItem = order->rewardItem;
    reqCode = order->reqCode;

    // Checked before the payment module is asked, so a charge point missing from the configuration
    // is answered with false and no payment is started.
    if (!USDKUtils::UPaymentConfigManager::GetCharge(order->chargeId))
        return refuse("charge point " + std::to_string(order->chargeId) + " is not in the pay configuration");
    UPayment* payment = UPayment::Instance();
    if (!payment) return refuse("no payment module");
    // The result can arrive after this object is gone. The callback therefore asks the reference
    // for a live object and, if there is none, still answers the order's caller with false.
    engine::Ref<UPellary> self(this);
    payment->StartBuyCharge(
        order->chargeId,
        [self, order](UPayResult result, int param1, int param2) {
            if (UPellary* live = self.get()) {
                live->OnDiscountPayResult(*order, std::move(result), param1, param2);
                return;
            }
            engine::Debug::LogError("DealDiscount: the SDK bridge is gone; the rewards of charge point " +
                                    std::to_string(order->chargeId) + " are not granted");
            FeedBackPayResult(*order, false);
        },
        nullptr, ULogData::Get(1, -1, -1, -2));
}

// Answers true when the payment succeeded and no failure to store its rewards was reported. A paid
// order without rewards skips the grant and is answered true; an unpaid one grants nothing and is
// answered false.
void UPellary::OnDiscountPayResult(DiscountOrder& order, UPayResult result, int, int) {
    const bool paid = result.code == USDKUtils::UPayResultCode::计费成功;
    // Starts as true and is cleared by the batch's completion callback. It is shared so that the
    // callback keeps a valid flag of its own, whenever it runs.
    auto stored = std::make_shared<bool>(true);
    if (paid && !order.rewardItem.empty()) {
        // The block matters: the batch is destroyed at its end, before stored is read below.
        // Widening the batch's scope would move the read ahead of that.
        engine::Settings::Batch grant;  // the entries of one purchase: all or none
        ParseReward(order.rewardItem);
        grant.Then([stored, chargeId = order.chargeId](bool ok) {
            if (ok) return;
            engine::Debug::LogError("DealDiscount: the rewards of charge point " + std::to_string(chargeId) +
                                    " could not be stored; the purchase is answered as failed");
            *stored = false;
        });
    }
    FeedBackPayResult(order, paid && *stored);
}

// Splits a comma-separated reward text and lets the list overload grant the entries. Listeners are
// told afterwards and get the unsplit text, whereas giveUserReward passes them the whole JSON
// reply.
void UPellary::ParseReward(const std::string& data) {
    std::vector<std::optional<std::string>> entries;
    for (std::string& entry : USDKUtils::paytext::Split(data, ',')) entries.emplace_back(std::move(entry));
    ParseReward(entries);
    if (OnGotServerRewardData().ListenerCount() > 0) OnGotServerRewardData().Invoke(data);
}

// Answers an order at most once: the function is moved out and the member cleared before the call,
// so a second call for the same order, even from inside the caller, does nothing.
void UPellary::FeedBackPayResult(DiscountOrder& order, bool result) {
    auto caller = std::move(order.caller);
    order.caller = nullptr;
    if (caller) caller(result);
}

// Reads conditions of the form type_id_value, separated by commas, and returns true at the first
// one that holds. For "1_5_0,2_7_3" the answer is true if item 5 is not held, or if item 7 is
// below level 3; otherwise it is false. An empty text gives true.
bool UPellary::CheckChargeValidate(const std::string& validateStr) {
    using USDKUtils::UInnerDataManager;
    if (validateStr.empty()) return true;
    for (const std::string& condition : USDKUtils::paytext::Split(validateStr, ',')) {
        std::vector<int> fields = UDataFormat::IntList(condition, '_');
        // Conditions with fewer than three fields are skipped, as are unknown types below. A text
        // made up of nothing else therefore ends in false.
        if (fields.size() < 3) continue;
        const int type = fields[0], id = fields[1], value = fields[2];
        switch (type) {
            case 0: return true;
            case 1:
                if (UInnerDataManager::GetItemCount(id) < 1) return true;
                break;
            case 2:
                if (UInnerDataManager::GetItemLevel(id) < value) return true;
                break;
            // Unlike types 1 and 2, this one settles the answer either way, so conditions after it
            // are not looked at. One earlier successful payment for the id already gives false.
            case 3: return UPayment::GetPaySuccessTimes(id) < 1;
            default: break;
        }
    }
    return false;
}

void UPellary::GetTotelPriceFromServer(engine::DateTime, engine::DateTime,
                                       std::function<void(const std::string&)> _getTotalPriceCallback) {
    // In the editor the fixed answer reaches the callback before this method returns.
    if (InEditor() && _getTotalPriceCallback) _getTotalPriceCallback("10");
}

// The result depends on the reply: {"data":{"sum_pay":"30"}} gives "30", text that does not parse
// gives "0", and an empty reply or one without sum_pay gives an empty text.
std::optional<std::string> UPellary::OnGotTotelPriceFromServer(const std::string& data) {
    std::optional<std::string> answer = std::string();
    if (!data.empty()) {
        nlohmann::json reply;
        std::string error;
        if (!engine::TryParseJson(data, reply, error)) {
            engine::Debug::LogWarning("OnGotTotelPriceFromServer: the reply does not parse (" + error + "); reading 0");
            answer = "0";
        } else if (reply.is_object()) {
            auto inner = reply.find("data");
            if (inner != reply.end() && inner->is_object()) {
                // A sum_pay that is not a string gives nullopt, so the callback and the caller
                // must handle a missing value as well as an empty one.
                if (auto sum = inner->find("sum_pay"); sum != inner->end())
                    answer = sum->is_string() ? std::optional<std::string>(sum->get<std::string>()) : std::nullopt;
            }
        }
    }
    // A copy is called, so the callback may replace the member while it runs.
    if (auto callback = mOnGotTotelPriceFromServerCB) callback(answer);
    return answer;
}
