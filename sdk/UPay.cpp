/*
 * Settles purchases and upgrades by trying the ways to pay in a fixed order: owned materials,
 * coins or diamonds, real money, and last a money purchase of the missing currency. The overloads
 * taking a UPayItem go through Entry, which refuses while another charge runs, builds a shared
 * Deal and hands it to Settle. The overloads taking log data go straight to the payment module,
 * and Settle uses them for its money steps. Their answer returns through OnPayResult, which on
 * success runs Settle again with `force` set, so a deal starts at most one money purchase.
 */
#include "sdk/UPay.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/services/Settings.h"
#include "sdk/UPellary.h"
#include "sdk/pay/PayText.h"
#include "sdk/log/ULogManager.h"
#include "sdk/pay/UInnerDataManager.h"
#include "sdk/pay/UPaymentConfigManager.h"
#include "sdk/pay/UPayment.h"

namespace USDKUtils {
namespace {

// Item ids of the two currencies, also used as the currency number in logs. The pay type given to
// callbacks is numbered the other way round: 1 for coins, 2 for diamonds.
constexpr int kDiamond = 1, kCoin = 2;

// One purchase through the facade, from its start to its answer.
struct Deal {
    // Shared ownership keeps the price row alive until a late payment answer has been handled.
    std::shared_ptr<const UPayItem> payItem;
    int itemId = 0;
    UDealPayReason reason = UDealPayReason::购买;
    // A number of items for a purchase, but the target level for an upgrade.
    int buyCount = 0;
    bool needCheckConfirm = true;
    std::optional<ULogData> logData;
    // -1 means no top-up was started; OnPayResult and the second run of Settle choose their path
    // by it.
    int intentToBuyCurrency = -1;  // 2 buying missing coins, 1 missing diamonds
    bool callChargeWhenCoinOrDiamondNotEnough = false;
    PayCallback callback;
};

using paytext::ReasonText;

const char* CurrencyName(int currency) { return currency == kCoin ? "金币" : "钻石"; }

// Writes the list with its closing bracket; the caller supplies the opening one. Two materials
// give "A * 2,B * 1]", where the last comma has become the bracket, and an empty list gives "]".
std::string MaterialList(const std::vector<UInternalItem>& materials) {
    std::string text;
    for (const UInternalItem& m : materials)
        text += UInnerDataManager::GetItemName(m.itemId) + " * " + std::to_string(m.Count) + ",";
    if (!text.empty()) text.back() = ']';
    else text = "]";
    return text;
}

void Answer(const Deal& deal, UPayResult result, int amount, int payType) {
    if (deal.callback) deal.callback(std::move(result), amount, payType);
}

void Settle(const std::shared_ptr<Deal>& deal, bool force, int param1);

// The answer of every money purchase a deal starts.
PayCallback OnPayResult(std::shared_ptr<Deal> deal) {
    // The closure shares the deal, which therefore outlives the call that started the payment.
    return [deal](UPayResult result, int param1, int param2) {
        if (result.code == UPayResultCode::计费成功) {
            Settle(deal, true, param1);
            return;
        }
        // A failed top-up is told to the caller as the shortage that caused it: failing to buy
        // coins becomes 金币不足. Other codes, and failures of a direct purchase, pass unchanged.
        if (result.code == UPayResultCode::计费失败 && deal->intentToBuyCurrency == kCoin) result.code = UPayResultCode::金币不足;
        else if (result.code == UPayResultCode::计费失败 && deal->intentToBuyCurrency == kDiamond)
            result.code = UPayResultCode::钻石不足;
        Answer(*deal, std::move(result), param1, param2);
    };
}

// Runs once with `force` false and, after a successful money purchase, once more with it true and
// `param1` from the payment answer. The order of the blocks is the order in which the ways to pay
// are tried.
void Settle(const std::shared_ptr<Deal>& deal, bool force, int param1) {
    UPayResult result;
    const UPayItem* row = deal->payItem.get();
    // A missing row and an unusable one both end as 配置未找到 with -1 for amount and pay type, before
    // anything is taken.
    if (!row || row->Unusable()) {
        if (row && row->missingCharge) engine::Debug::LogError("计费点" + std::to_string(row->chargeId) + "没有配置，无法购买");
        else if (row) engine::Debug::LogError("价格配置无法读取，无法购买: " + row->ToString());
        result.code = UPayResultCode::配置未找到;
        result.message = paytext::NotFoundMessage(deal->itemId, deal->buyCount, deal->reason);
        Answer(*deal, std::move(result), -1, -1);
        return;
    }
    // The price taken and the rewards given are one step of the store, answered once it is
    // stored: a step that cannot be (a full disk) is a failure that changed nothing.
    auto success = [&](engine::Settings::Batch& step, int amount, int payType) {
        // Runs while the caller's batch is still open, so the reward falls into the same step as
        // the price.
        row->GiveReward();
        // `result` is moved into the closure, so callers must set its message before calling
        // success and return right after it. The copied `deal` keeps the callback alive until the
        // answer is given.
        step.Then([deal, result = std::move(result), amount, payType](bool stored) mutable {
            if (!stored) {
                engine::Debug::LogError("UPay: " + result.message + " could not be stored; the purchase is answered as failed");
                result = UPayResult{UPayResultCode::计费失败, "购买无法保存"};
            }
            Answer(*deal, std::move(result), amount, payType);
        });
    };
    // After a money purchase of the row itself the payment module has granted it: nothing more.
    if (force && deal->intentToBuyCurrency == -1) {
        // Reached only when no top-up was involved. Giving the reward here as well would grant it
        // twice.
        result.message = "计费点" + std::to_string(param1) + "支付成功";
        Answer(*deal, std::move(result), param1, 4);
        return;
    }
    // Materials, when every one is owned.
    if (row->HasFragments()) {
        // Every material is checked before one is taken, so a partly owned set costs nothing and
        // the next way to pay is tried.
        bool owned = true;
        for (const UInternalItem& m : *row->priceInFragments)
            if (UInnerDataManager::GetItemCount(m.itemId) < m.Count) owned = false;
        if (owned) {
            engine::Settings::Batch step;
            for (const UInternalItem& m : *row->priceInFragments) UInnerDataManager::ChangeItemCount(m.itemId, -m.Count);
            result.message = "成功使用材料:[" + MaterialList(*row->priceInFragments);
            success(step, 0, 3);
            return;
        }
    }
    int currency = 0, price = 0;
    // Coins come before diamonds: a row with both prices is charged in coins only, and being short
    // of coins does not lead on to diamonds.
    if (row->priceInCoin > 0) currency = kCoin, price = row->priceInCoin;
    else if (row->priceInDiamond > 0) currency = kDiamond, price = row->priceInDiamond;
    if (currency != 0) {
        // Opened before the price is taken, so that the price and the reward share one step.
        engine::Settings::Batch step;
        // When the change is refused nothing is logged or rewarded, and control goes on to the
        // money and top-up ways below.
        if (UInnerDataManager::ChangeItemCount(currency, -price)) {
            if (UPellary* pellary = UPellary::Instance(); pellary && pellary->logSender)
                pellary->logSender->sendConsumeLog(price, currency, deal->logData);
            result.message = std::string("消耗") + CurrencyName(currency) + " * " + std::to_string(price);
            // Turns the currency id into the pay type: coins, id 2, answer as 1, and diamonds, id
            // 1, answer as 2.
            success(step, price, currency == kCoin ? 1 : 2);
            return;
        }
    }
    // Needs a currency price, as it names the currency and the amount. It answers with the full
    // price, not the missing part, and pay type 0.
    auto shortfall = [&] {
        result.code = currency == kCoin ? UPayResultCode::金币不足 : UPayResultCode::钻石不足;
        const std::string name = CurrencyName(currency);
        result.message = "当前" + name + "数量=" + std::to_string(UInnerDataManager::GetItemCount(currency)) + "," +
                         ReasonText(deal->reason) + UInnerDataManager::GetItemName(deal->itemId) + "需要" +
                         std::to_string(price) + "个" + name;
        Answer(*deal, std::move(result), price, 0);
    };
    // A money price on the row comes before a top-up. `force` blocks it on the second run, which
    // would otherwise charge again.
    if (row->priceInRMB > 0 && !force) {
        switch (deal->reason) {
            case UDealPayReason::购买:
                UPay::Buy(deal->itemId, deal->buyCount, OnPayResult(deal), deal->logData, deal->needCheckConfirm);
                break;
            case UDealPayReason::升级: UPay::Upgrade(deal->itemId, deal->buyCount, OnPayResult(deal), deal->logData); break;
            case UDealPayReason::一键满级:
                UPay::QuickUpgrade(deal->itemId, deal->buyCount, OnPayResult(deal), deal->logData);
                break;
        }
        return;
    }
    if (currency != 0) {
        if (deal->callChargeWhenCoinOrDiamondNotEnough && !force) {
            // The row's own priceInLess decides when positive; otherwise the gap is bought. A
            // price of 500 with 120 owned asks for 380. The subtraction is done in long long and
            // then clamped, so extreme counts cannot overflow an int.
            const int needed = row->priceInLess > 0
                                   ? row->priceInLess
                                   : engine::Mathf::SaturateToInt(static_cast<long long>(price) -
                                                                  UInnerDataManager::GetItemCount(currency));
            // Set before Buy, because the answer may come during that call, as it does without a
            // payment module.
            deal->intentToBuyCurrency = currency;
            UPay::Buy(currency, needed, OnPayResult(deal), deal->logData, deal->needCheckConfirm);
            return;
        }
        // Also the end of a second run that is still short after its top-up: `force` keeps it from
        // starting another.
        shortfall();
        return;
    }
    // No currency, no money and no materials asked means the row is free: the reward is given with
    // amount 0 and pay type 0.
    if (!row->HasFragments()) {
        engine::Settings::Batch step;
        result.message = std::string("免费") + ReasonText(deal->reason);
        success(step, 0, 0);
        return;
    }
    // Left over are rows priced in materials alone, of which at least one is short.
    result.code = UPayResultCode::计费失败;
    result.message = "材料不足:[" + MaterialList(*row->priceInFragments);
    Answer(*deal, std::move(result), 0, 3);
}

bool Busy(const PayCallback& callback) {
    UPayment* payment = UPayment::Instance();
    // Without a payment module nothing can be in progress, so purchases with materials or currency
    // still work.
    if (!payment || payment->IsCanPay()) return false;
    const int current = payment->paySDK.get() ? payment->paySDK->curChargeId : -1;
    // The callback is answered here with -1 for amount and pay type; the caller must then stop, or
    // it would be answered twice.
    if (callback)
        callback(UPayResult{UPayResultCode::计费中, "当前有其他计费点正在调用中，调用的计费点为：" + std::to_string(current)},
                 -1, -1);
    return true;
}

void Entry(std::shared_ptr<const UPayItem> payItem, int itemId, int count, UDealPayReason reason, int pageId,
           bool needCheckConfirm, PayCallback callback, bool callCharge) {
    if (Busy(callback)) return;
    // The lookup may still give no row; Settle then answers that the configuration was not found.
    if (!payItem) payItem = UPaymentConfigManager::GetPayConfigItem(itemId, count, reason, false);
    auto deal = std::make_shared<Deal>();
    deal->payItem = std::move(payItem);
    deal->itemId = itemId;
    deal->reason = reason;
    deal->buyCount = count;
    deal->needCheckConfirm = needCheckConfirm;
    // Purchases are logged as type 1, both kinds of upgrade as type 4.
    deal->logData = ULogData::Get(reason == UDealPayReason::购买 ? 1 : 4, itemId, count, pageId);
    deal->callChargeWhenCoinOrDiamondNotEnough = callCharge;
    deal->callback = std::move(callback);
    Settle(deal, false, -1);
}

}  // namespace

void UPay::Buy(std::shared_ptr<const UPayItem> payItem, int itemId, int buyCount, int pageId, bool needCheckConfirm,
               Callback callback, bool callChargeWhenCoinOrDiamondNotEnough) {
    Entry(std::move(payItem), itemId, buyCount, UDealPayReason::购买, pageId, needCheckConfirm, std::move(callback),
          callChargeWhenCoinOrDiamondNotEnough);
}

void UPay::Upgrade(std::shared_ptr<const UPayItem> payItem, int itemId, int toLevel, int pageId, Callback callback,
                   bool callChargeWhenCoinOrDiamondNotEnough) {
    // toLevel takes the count's place. The fixed true is used when a currency top-up starts, since
    // the money upgrade takes no such argument.
    Entry(std::move(payItem), itemId, toLevel, UDealPayReason::升级, pageId, true, std::move(callback),
          callChargeWhenCoinOrDiamondNotEnough);
}

void UPay::QuickUpgrade(std::shared_ptr<const UPayItem> payItem, int itemId, int maxLevel, int pageId,
                        Callback callback, bool callChargeWhenCoinOrDiamondNotEnough) {
    Entry(std::move(payItem), itemId, maxLevel, UDealPayReason::一键满级, pageId, true, std::move(callback),
          callChargeWhenCoinOrDiamondNotEnough);
}

void UPay::Buy(int itemId, int count, Callback callback, std::optional<ULogData> logData, bool needCheckConfirm) {
    StartPayment(itemId, count, UDealPayReason::购买, needCheckConfirm, std::move(callback), std::move(logData));
}

void UPay::Upgrade(int itemId, int level, Callback callback, std::optional<ULogData> logData) {
    StartPayment(itemId, level, UDealPayReason::升级, true, std::move(callback), std::move(logData));
}

void UPay::QuickUpgrade(int itemId, int level, Callback callback, std::optional<ULogData> logData) {
    StartPayment(itemId, level, UDealPayReason::一键满级, true, std::move(callback), std::move(logData));
}

void UPay::StartPayment(int itemId, int count, UDealPayReason reason, bool needCheckConfirm, Callback callback,
                        std::optional<ULogData> logData) {
    UPayment* payment = UPayment::Instance();
    if (!payment) {
        engine::Debug::LogError("UPay.StartPayment: no payment module; the purchase fails");
        // Answered before returning, with pay type 4 for money, so the caller is not left waiting.
        if (callback) callback(UPayResult{UPayResultCode::计费失败, "没有支付模块"}, -1, 4);
        return;
    }
    payment->StartPayment(itemId, count, reason, needCheckConfirm, std::move(callback), std::move(logData));
}

// Charges a known charge id directly: no price row, no materials and no currency are tried. The
// payment's answer is reduced to a bool, where every code but success gives false.
void UPay::DoCharge(int chargeId, bool isBuyItem, int itemIdFor, int consumePath, std::function<void(bool)> _callback) {
    ULogData logData = ULogData::Get(isBuyItem ? 1 : 4, itemIdFor, 1, consumePath);
    // Copies the callback, as both the missing-module path and the payment use this wrapper.
    auto cb = [_callback](UPayResult result, int, int) {
        if (_callback) _callback(result.code == UPayResultCode::计费成功);
    };
    UPayment* payment = UPayment::Instance();
    if (!payment) {
        engine::Debug::LogError("UPay.DoCharge: no payment module; the purchase fails");
        cb(UPayResult{UPayResultCode::计费失败, ""}, -1, 4);
        return;
    }
    payment->StartBuyCharge(chargeId, cb, nullptr, logData);
}

std::shared_ptr<const UPayItem> UPay::GetPayConfigItem(int itemId, int count, UDealPayReason reason, bool forceMath) {
    return UPaymentConfigManager::GetPayConfigItem(itemId, count, reason, forceMath);
}

const UChargeItem* UPay::GetCharge(int chargeId) { return UPaymentConfigManager::GetCharge(chargeId); }
float UPay::TotalPay() { return UPayment::TotalPay(); }
float UPay::TodayPay() { return UPayment::TodayPay(); }

bool UPay::IsCanPay() {
    UPayment* payment = UPayment::Instance();
    // True without a module, in line with Busy; it means no charge is running, not that a money
    // purchase would succeed.
    return !payment || payment->IsCanPay();
}

void UPay::SetBeforeStartChargeListener(std::shared_ptr<UOnStartPayListener> listener) {
    // The payment module holds the listener, so one set before that module exists is not kept.
    if (UPayment* payment = UPayment::Instance()) payment->SetPaymentListener(std::move(listener));
}

void UPay::BuyLargePayment(int chargeId, Callback callback, std::optional<ULogData> logData) {
    if (UPayment* payment = UPayment::Instance()) payment->StartLargePayment(chargeId, std::move(callback), std::move(logData));
}

bool UPay::HasLargeCharge() {
    UPayment* payment = UPayment::Instance();
    return payment && payment->HasLargeCharge();
}

int UPay::GetPaySuccessTimes(int chargeId) { return UPayment::GetPaySuccessTimes(chargeId); }

}  // namespace USDKUtils
