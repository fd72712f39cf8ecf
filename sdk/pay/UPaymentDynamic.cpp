// The payment module's purchases of the server offer's packs: their orders, grants and hand-backs.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ServerDataManager.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "sdk/KVXSDK.h"
#include "sdk/pay/UInnerDataManager.h"
#include "sdk/pay/UPayOrders.h"
#include "sdk/pay/UPayment.h"

namespace {

// What a waiting order of a pack grants: {"version": the offer version, "items": [[id, count]...]}.
struct PackOrder {
    std::string version;
    std::vector<UDataReward> items;
};

std::string OrderText(const std::string& version, const std::vector<UDataReward>& items) {
    nlohmann::ordered_json order{{"version", version}, {"items", nlohmann::ordered_json::array()}};
    for (const UDataReward& reward : items) order["items"].push_back({reward.itemId, reward.count});
    return order.dump();
}

std::optional<PackOrder> ReadOrder(const std::string& text) {
    nlohmann::json root = engine::ParseJson(text, "UPayment: a waiting pack order");
    PackOrder order;
    if (!root.is_object() || !engine::JsonAs(root.value("version", nlohmann::json()), order.version)) return std::nullopt;
    auto items = root.find("items");
    if (items == root.end() || !items->is_array()) return std::nullopt;
    for (const nlohmann::json& item : *items) {
        UDataReward reward;
        if (!item.is_array() || item.size() != 2 || !engine::JsonAs(item[0], reward.itemId) ||
            !engine::JsonAs(item[1], reward.count))
            return std::nullopt;
        order.items.push_back(reward);
    }
    return order;
}

// The rewards, the pack owned and counted, the order removed: one stored step (it joins a batch the
// caller holds open).
void GrantPack(const std::string& skuId, const PackOrder& order, const std::string& text) {
    engine::Settings::Batch grant;
    for (const UDataReward& reward : order.items) USDKUtils::UInnerDataManager::ChangeItemCount(reward.itemId, reward.count);
    ServerDataManager::OnPackBought(order.version, skuId);
    UPayOrders::Remove(UPayOrders::DynamicKey(skuId), text);
}

}  // namespace

void UPayment::StartDynamicCharge(const DynamicChargeItem& sku, const std::string& giftVersion, int itemIdFor,
                                  int consumePath, std::function<void(bool)> answer) {
    const std::string key = UPayOrders::DynamicKey(sku.skuId);
    const std::string text = OrderText(giftVersion, sku.items);
    // A purchase that cannot be recorded could not be granted either: the store is not asked.
    if (!UPayOrders::Add(key, text)) {
        engine::Debug::LogError("UPayment: the purchase of pack " + sku.skuId +
                                " cannot be stored; it is refused before the store is asked");
        if (answer) answer(false);
        return;
    }
    const PackOrder order{giftVersion, sku.items};
    KVXSDK::DoDyanmicCharge(sku, true, itemIdFor, consumePath,
                            [skuId = sku.skuId, key, text, order, answer = std::move(answer)](bool paid) {
        if (!paid) {
            UPayOrders::Remove(key, text);
            if (answer) answer(false);
            return;
        }
        // Answered once the step is stored (the store layer may hold it open around this call): a
        // grant that cannot be stored is a failure, and its order stays for the store's hand-back.
        engine::Settings::Batch grant;
        GrantPack(skuId, order, text);
        grant.Then([skuId, answer](bool stored) {
            if (!stored)
                engine::Debug::LogError("UPayment: the grant of pack " + skuId +
                                        " could not be stored; the purchase is answered as failed");
            if (answer) answer(stored);
        });
    });
}

void UPayment::GrantHandedBackPack(const std::string& skuId) {
    const std::optional<std::string> text = UPayOrders::Oldest(UPayOrders::DynamicKey(skuId));
    if (!text) {
        engine::Debug::LogError("KVXMissionOrders: no purchase of pack " + skuId + " waits for its grant; the order is dropped");
        return;
    }
    const std::optional<PackOrder> order = ReadOrder(*text);
    if (!order) {
        engine::Debug::LogError("KVXMissionOrders: the waiting order of pack " + skuId + " does not read; it stays: " + *text);
        return;
    }
    bool stored = false;
    {
        engine::Settings::Batch grant;
        GrantPack(skuId, *order, *text);
        grant.Then([&stored](bool ok) { stored = ok; });
    }
    if (!stored) {
        engine::Debug::LogError("KVXMissionOrders: the grant of pack " + skuId +
                                " could not be stored; it waits for the store's next hand-back");
        return;
    }
    engine::Debug::LogWarning("KVXMissionOrders: pack " + skuId + ", paid at an earlier start, is granted now");
}
