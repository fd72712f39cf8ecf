/*
 * Interprets the user service's text replies: nickname updates, the timed charge offer and redeem
 * codes. Each reply is checked step by step, and what passes is handed on as a flag, an offer
 * object or a reward list. Offers and redeem codes are all or nothing, so one malformed product or
 * reward entry rejects the whole reply. Both read their rewards through GRewardItem, but only the
 * offer filters them by type.
 */
#include "sdk/IUser.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "sdk/GRewardItem.h"
#include "sdk/KVXControl.h"
#include "sdk/SDKJson.h"

namespace KVXSDKUSER {

namespace {

using nlohmann::json;

// A member the offer cannot do without; throws with the key's name otherwise.
const json& Need(const json& object, const char* key) {
    // The exceptions thrown by the Need helpers are caught in parseDynamicChargeInfo, which turns
    // them into a logged null result; a call from elsewhere needs its own handler.
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("missing \"") + key + "\"");
    return *it;
}

// A text member; a number (or any other value) is taken in its written form.
std::string NeedText(const json& object, const char* key) {
    const json& value = Need(object, key);
    return value.is_string() ? value.get<std::string>() : value.dump();
}

engine::DateTime NeedDate(const json& object, const char* key) {
    std::string text = NeedText(object, key);
    engine::DateTime moment;
    if (!engine::DateTime::Parse(text, moment))
        throw std::runtime_error(std::string("\"") + key + "\" is no date and time: \"" + text + "\"");
    return moment;
}

// The game data's rewards carry an item and an amount only: an item reward (添加物品) keeps both;
// upgrades, level unlocks and unknown types cannot be granted as item counts and are left out with
// a warning rather than granted as the wrong thing.
std::vector<UDataReward> ToDataRewards(const std::string& skuId, const std::vector<GRewardItem>& rewards) {
    std::vector<UDataReward> items;
    for (const GRewardItem& reward : rewards) {
        // For "1_2_100;2_5_3" the result is one reward, item 2 with amount 100; the upgrade of
        // item 5 is only logged.
        if (reward.type == GRewardType::添加物品) {
            items.push_back(UDataReward{reward.itemId, reward.count});
        } else {
            engine::Debug::LogWarning("parseDynamicChargeInfo: product \"" + skuId + "\" reward " +
                                      std::to_string(reward.typeId) + "_" + std::to_string(reward.itemId) + "_" +
                                      std::to_string(reward.count) + " is no item reward; left out");
        }
    }
    return items;
}

}  // namespace

void IUser::updateUserInfoResultCallback(const std::string& data) {
    if (!mUpdateNicknameCallback) return;
    // The call goes through a copy, so a callback that replaces or clears the member does not
    // destroy the function while it runs. The member itself is not cleared here and stays
    // registered for later replies.
    NicknameAction callback = mUpdateNicknameCallback;
    // An empty reply counts as success and is passed on as it is.
    if (data.empty()) {
        callback(true, data);
        return;
    }
    json reply;
    std::string refused;
    if (!engine::TryParseJson(data, reply, refused) || !reply.is_object()) {
        engine::Debug::LogWarning("updateUserInfoResultCallback: reply is no JSON object" +
                                  (refused.empty() ? std::string() : " (" + refused + ")") + "; no answer: " + data);
        return;
    }
    // The status may be a number or a text: 1 and "1" both end as success. A missing status, or
    // one that is not wholly an integer such as "1x" or 1.0, becomes -1 and reports failure.
    std::string status = "-1";
    if (auto it = reply.find("status"); it != reply.end()) status = it->is_string() ? it->get<std::string>() : it->dump();
    int value = -1;
    auto [end, error] = std::from_chars(status.data(), status.data() + status.size(), value);
    if (error != std::errc() || end != status.data() + status.size()) value = -1;
    callback(value == 1, data);
}

std::shared_ptr<DynamicCharge> IUser::parseDynamicChargeInfo(const std::string& data) {
    json root = engine::ParseJson(data, "parseDynamicChargeInfo");
    if (!root.is_object()) return nullptr;
    auto dataIt = root.find("data");
    // A reply without a "data" object gives null without the error lines below, and so does an
    // empty product list; a missing or malformed member is logged.
    if (dataIt == root.end() || !dataIt->is_object()) return nullptr;
    const json& body = *dataIt;
    try {
        auto offer = std::make_shared<DynamicCharge>();
        offer->endTime = NeedDate(body, "countdown");
        // The value is dropped, but the check still counts: a missing or unreadable "current_time"
        // rejects the offer.
        NeedDate(body, "current_time");  // the server's time; the game data has no place for it
        offer->icon = NeedText(body, "icon");
        const json& products = Need(body, "kac_pic");
        if (!products.is_array() || products.empty()) return nullptr;
        for (const json& product : products) {
            if (!product.is_object()) throw std::runtime_error("an element of \"kac_pic\" is no object");
            DynamicChargeItem item;
            item.skuId = NeedText(product, "skuId");
            item.imgUrl = NeedText(product, "img_url");
            std::string error;
            std::optional<std::vector<GRewardItem>> rewards = GRewardItem::ParseList(NeedText(product, "gift_content"), &error);
            // A single short reward entry discards the offer with all products read so far, so a
            // caller never gets a partly filled one.
            if (!rewards) throw std::runtime_error(error);
            item.items = ToDataRewards(item.skuId, *rewards);
            offer->skus.push_back(std::move(item));
        }
        return offer;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("parse error:") + e.what());
        engine::Debug::LogError("null");
        return nullptr;
    }
}

void IUser::callCDKeyCallback(const std::string& data, const CDKeyAction& callback) {
    if (!callback) return;
    // Every refusal below answers with both values absent, so the caller hears back exactly once
    // on each path.
    const std::optional<std::string> none;
    const std::optional<std::vector<GRewardItem>> noItems;
    if (data.empty()) {
        callback(none, noItems);
        return;
    }
    json reply = SDKJson::Parse(data);
    if (!reply.is_object()) {
        engine::Debug::LogError("解析出来的数据 = ");
        callback(none, noItems);
        return;
    }
    std::optional<std::string> status = SDKJson::StatusText(reply);
    if (!status) {
        engine::Debug::LogWarning("getCDKeyWithCallback>>> no \"status\"; refused: " + data);
        callback(none, noItems);
        return;
    }
    // Only "0" is refused here; any other status goes on and is decided by the "data" array.
    if (*status == "0") {
        engine::Debug::LogError("getCDKeyWithCallback>>> status==0 " + data);
        callback(none, noItems);
        return;
    }
    auto entries = reply.find("data");
    if (entries == reply.end() || !entries->is_array()) {
        callback(none, noItems);
        return;
    }
    std::vector<GRewardItem> items;
    for (const json& entry : *entries) {
        // An entry with no text form becomes "", which has too few fields and so refuses the code
        // like any other short entry.
        std::optional<GRewardItem> item = GRewardItem::ParseEntry(SDKJson::Text(entry).value_or(""));
        if (!item) {
            engine::Debug::LogWarning("getCDKeyWithCallback>>> entry " + entry.dump() + " has fewer than three fields; refused");
            callback(none, noItems);
            // Returning here keeps the rewards already collected from being handed out for a code
            // that is refused.
            return;
        }
        items.push_back(*item);
    }
    // Success passes the raw reply along with the rewards. An empty "data" array also lands here,
    // giving an empty list, which differs from the absent list of a refusal.
    callback(data, items);
}

void IUser::printNotImpl(const std::string& method) const {
    engine::Debug::LogError(method + "方法在平台(" + KVXSDKControl::KVXControl::PlatName() + ")没有实现");
}

}  // namespace KVXSDKUSER
