#include "sdk/UPay.h"

#include <deque>
#include <map>

#include "engine/core/ResetRegistry.h"

namespace USDKUtils {
namespace {

struct Pending {
    UPay::Call call;
    UPay::Callback callback;
};

struct State {
    std::map<int, std::vector<std::shared_ptr<const UPayItem>>> configs;
    std::map<int, std::shared_ptr<const UChargeItem>> charges;
    UPay::Scripted next;
    bool hold = false;
    std::deque<Pending> pending;
    std::vector<UPay::Call> calls;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(UPay) { S() = State{}; }

std::shared_ptr<const UPayItem> OrLookUp(std::shared_ptr<const UPayItem> payItem, int itemId, int count,
                                         UDealPayReason reason) {
    return payItem ? payItem : UPay::GetPayConfigItem(itemId, count, reason, false);
}

}  // namespace

std::shared_ptr<const UPayItem> UPay::GetPayConfigItem(int itemId, int count, UDealPayReason reason, bool forceMath) {
    auto it = S().configs.find(itemId);
    if (it == S().configs.end()) return nullptr;
    std::shared_ptr<const UPayItem> lastOfReason;
    for (const auto& entry : it->second) {
        if (entry->reason != reason) continue;
        lastOfReason = entry;
        if (forceMath ? entry->count == count : entry->count >= count) return entry;
    }
    if (!forceMath && (itemId == 1 || itemId == 2)) return lastOfReason;
    return nullptr;
}

std::shared_ptr<const UChargeItem> UPay::GetCharge(int chargeId) {
    auto it = S().charges.find(chargeId);
    return it == S().charges.end() ? nullptr : it->second;
}

void UPay::Buy(std::shared_ptr<const UPayItem> payItem, int itemId, int buyCount, int pageId, bool /*needCheckConfirm*/,
               Callback callback, bool /*callChargeWhenCoinOrDiamondNotEnough*/) {
    payItem = OrLookUp(payItem, itemId, buyCount, UDealPayReason::购买);
    Start({"Buy", itemId, buyCount, pageId, payItem ? payItem->chargeId : 0}, std::move(callback), payItem != nullptr);
}

void UPay::Upgrade(std::shared_ptr<const UPayItem> payItem, int itemId, int toLevel, int pageId, Callback callback,
                   bool /*callChargeWhenCoinOrDiamondNotEnough*/) {
    payItem = OrLookUp(payItem, itemId, toLevel, UDealPayReason::升级);
    Start({"Upgrade", itemId, toLevel, pageId, payItem ? payItem->chargeId : 0}, std::move(callback), payItem != nullptr);
}

void UPay::QuickUpgrade(std::shared_ptr<const UPayItem> payItem, int itemId, int maxLevel, int pageId,
                        Callback callback, bool /*callChargeWhenCoinOrDiamondNotEnough*/) {
    payItem = OrLookUp(payItem, itemId, maxLevel, UDealPayReason::一键满级);
    Start({"QuickUpgrade", itemId, maxLevel, pageId, payItem ? payItem->chargeId : 0}, std::move(callback), payItem != nullptr);
}

void UPay::Start(Call call, Callback callback, bool priced) {
    State& s = S();
    s.calls.push_back(call);
    if (!s.pending.empty()) {
        UPayResult busy{2, "当前有其他计费点正在调用中，调用的计费点为：" + std::to_string(s.pending.front().call.chargeId)};
        if (callback) callback(busy, -1, -1);
        return;
    }
    if (!priced) {
        if (callback) callback(UPayResult{3, "未找到" + std::to_string(call.itemId) + "的价格配置信息"}, -1, -1);
        return;
    }
    if (s.hold) {
        s.pending.push_back({std::move(call), std::move(callback)});
        return;
    }
    Scripted next = s.next;
    if (callback) callback(next.result, next.value1, next.value2);
}

void UPay::SetPayConfig(int itemId, std::vector<UPayItem> entries) {
    auto& list = S().configs[itemId];
    list.clear();
    for (auto& e : entries) list.push_back(std::make_shared<const UPayItem>(std::move(e)));
}

void UPay::SetCharge(UChargeItem charge) {
    int id = charge.chargeId;
    S().charges[id] = std::make_shared<const UChargeItem>(std::move(charge));
}

void UPay::SetNextResult(Scripted scripted) { S().next = std::move(scripted); }

void UPay::HoldResults(bool hold) { S().hold = hold; }

bool UPay::CompletePending() {
    State& s = S();
    if (s.pending.empty()) return false;
    Pending p = std::move(s.pending.front());
    s.pending.pop_front();
    Scripted next = s.next;
    if (p.callback) p.callback(next.result, next.value1, next.value2);
    return true;
}

const std::vector<UPay::Call>& UPay::calls() { return S().calls; }

}  // namespace USDKUtils
