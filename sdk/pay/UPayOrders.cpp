/*
 * Keeps a list of waiting orders inside a single settings string per key. Add appends at the end,
 * Oldest reads the front, and Remove rewrites the list without one entry. The presence of the key,
 * not its text, tells whether anything waits, because an order may be an empty text.
 */
#include "sdk/pay/UPayOrders.h"

#include <vector>

#include "engine/core/Log.h"
#include "framework/UPlayerUtils.h"
#include "sdk/KVXSDK.h"
#include "sdk/pay/PayText.h"

namespace {

std::vector<std::string> Waiting(const std::string& key) {
    if (!UPlayerUtils::HasKey(key)) return {};
    return USDKUtils::paytext::Split(UPlayerUtils::GetString(key, ""), UPayOrders::kSeparator);
}

}  // namespace

std::string UPayOrders::Key(int chargeId) { return "pay_order_" + std::to_string(chargeId); }

std::string UPayOrders::DynamicKey(const std::string& skuId) {
    return Key(KVXSDK::kDynamicChargeIndex) + "_" + skuId;
}

bool UPayOrders::Add(const std::string& key, const std::string& order) {
    if (order.find(kSeparator) != std::string::npos) {
        engine::Debug::LogError("UPayOrders: an order holding '|' cannot be recorded: " + order);
        return false;
    }
    std::string text = order;
    // With "a" waiting, adding "b" stores "a|b".
    if (UPlayerUtils::HasKey(key)) text = UPlayerUtils::GetString(key, "") + kSeparator + order;
    return UPlayerUtils::Save(key, text);
}

void UPayOrders::Remove(const std::string& key, const std::string& order) {
    std::vector<std::string> waiting = Waiting(key);
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        // Orders are matched by text, so removing "a" from "a|b|a" leaves "b|a".
        if (*it != order) continue;
        waiting.erase(it);
        if (waiting.empty()) {
            // An empty text left under the key would count as a waiting order.
            UPlayerUtils::DeleteKey(key);
            return;
        }
        UPlayerUtils::Save(key, USDKUtils::paytext::Join(waiting, kSeparator));
        return;
    }
}

std::optional<std::string> UPayOrders::Oldest(const std::string& key) {
    std::vector<std::string> waiting = Waiting(key);
    if (waiting.empty()) return std::nullopt;
    return waiting[0];
}
