/*
 * Turns one price row's rewards text into typed rewards, grants them, and gives rows an order and
 * a readable text for logs. The text is cut at '*' into entries and each entry at '$' into fields.
 * GiveReward parses it again on each call, so a row needs nothing but giveReward filled in to be
 * granted.
 */
#include "sdk/pay/UPayItem.h"

#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"
#include "sdk/pay/PayText.h"
#include "sdk/pay/UInnerDataManager.h"

namespace USDKUtils {

std::optional<UPayRewardInfo> UPayRewardInfo::Parse(const std::string& data) {
    if (data.empty()) return std::nullopt;
    std::vector<std::string> fields = paytext::Split(data, '$');
    UPayRewardInfo info;
    int32_t type = 0;
    // Fields past the fifth are ignored. "1$7$3$a$b" reads as type 1, item 7, count 3, key "a",
    // value "b".
    if (fields.size() < 5 || !UNumberText::ParseInt32(fields[0], type) ||
        !UNumberText::ParseInt32(fields[1], info.itemId) || !UNumberText::ParseInt32(fields[2], info.count)) {
        engine::Debug::LogError("计费奖励配置无法读取: " + data);
        return std::nullopt;
    }
    // The number is not checked against the enum; an unknown type is kept here and GiveReward
    // passes over it.
    info.type = static_cast<UPayRewardType>(type);
    info.key = fields[3];
    info.value = fields[4];
    return info;
}

std::vector<UPayRewardInfo> UPayItem::GetRewards() const {
    std::vector<UPayRewardInfo> rewards;
    for (const std::string& entry : paytext::Split(giveReward, '*')) {
        if (auto info = UPayRewardInfo::Parse(entry)) rewards.push_back(std::move(*info));
    }
    return rewards;
}

void UPayItem::GiveReward() const {
    // The batch must outlive the loop, so that the rewards are stored together or not at all.
    engine::Settings::Batch batch;
    for (const UPayRewardInfo& reward : GetRewards()) {
        switch (reward.type) {
            case UPayRewardType::添加物品: UInnerDataManager::ChangeItemCount(reward.itemId, reward.count); break;
            case UPayRewardType::升级物品: UInnerDataManager::UpgradeItemLevel(reward.itemId, reward.count); break;
            case UPayRewardType::保存键值: UPlayerUtils::Save(reward.key, reward.value); break;
            default: break;
        }
    }
}

int UPayItem::CompareTo(const UPayItem& other) const {
    // With equal reasons, count 5 against count 2 gives 3, so the smaller count sorts first.
    return isBuy == other.isBuy ? count - other.count : isBuy - other.isBuy;
}

std::string UPayItem::ToString() const {
    std::string price;
    auto currency = [&](int amount, const char* name) {
        // A price of zero or less adds nothing, and a row whose price text stays empty is shown as
        // free.
        if (amount <= 0) return;
        price += std::to_string(amount) + name;
        if (priceInLess >= 1) price += "(" + std::to_string(priceInLess) + ")";
        price += ";   ";
    };
    currency(priceInCoin, "金币");
    currency(priceInDiamond, "钻石");
    if (priceInFragments) {
        for (const UInternalItem& m : *priceInFragments)
            price += "材料：" + UInnerDataManager::GetItemName(m.itemId) + " * " + std::to_string(m.Count) + "；";
    }
    if (chargeId >= 1) price += "￥" + UNumberText::FormatFloat(priceInRMB) + "(计费点" + std::to_string(chargeId) + ")";
    switch (reason()) {
        case UDealPayReason::购买:
            return "购买 " + std::to_string(count) + (price.empty() ? "个免费" : "个需要" + price);
        case UDealPayReason::升级:
            return "升级 " + std::to_string(count) + (price.empty() ? "级免费" : "级需要" + price);
        case UDealPayReason::一键满级:
            return "一键满级 " + std::to_string(count) + (price.empty() ? "级免费" : "级需要" + price);
    }
    return "未知计费原因 " + std::to_string(isBuy) + ": " + price;
}

}  // namespace USDKUtils
