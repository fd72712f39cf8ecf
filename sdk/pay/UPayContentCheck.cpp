/*
 * Compares the pay configuration with the game's data and the boot scene, and returns one text per
 * fault. Run first asks for a usable price for the things the game offers, then matches charge
 * points against the boot scene in both directions, and last walks the configured rows themselves.
 * BootChargePoints and RevivePacks read the scene and layout JSON for it. Faults add up and none
 * ends the run. The data tables and the pay configuration have to be loaded beforehand, since Run
 * only queries them.
 */
#include "sdk/pay/UPayContentCheck.h"

#include <cmath>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "data/UDataPushGift.h"
#include "data/UDataShop.h"
#include "data/UDataStage.h"
#include "data/UDataStuff.h"
#include "data/UDataTask.h"
#include "engine/core/JsonInput.h"
#include "engine/services/Resources.h"
#include "framework/UDataManager.h"
#include "sdk/pay/PayText.h"
#include "sdk/pay/UPaymentConfigManager.h"

namespace USDKUtils {

// Reads the scene's JSON and not the live component, so no U3DPayConfig has to exist. Anything
// missing or of the wrong type on the way is passed over; if nothing is found, Run reports each
// configured charge point as absent from the boot scene. Repeated ids are all returned.
std::vector<std::pair<int, float>> UPayContentCheck::BootChargePoints() {
    std::vector<std::pair<int, float>> points;
    auto text = engine::Resources::LoadText("Scenes/Boot");
    if (!text) return points;
    const std::string where = "Scenes/Boot";
    nlohmann::json scene = engine::ParseJson(*text, where);
    if (!scene.is_object()) return points;
    auto roots = scene.find("roots");
    if (roots == scene.end() || !roots->is_array()) return points;
    for (const auto& root : *roots) {
        auto components = root.is_object() ? root.find("components") : root.end();
        if (!root.is_object() || components == root.end() || !components->is_array()) continue;
        for (const auto& c : *components) {
            if (!c.is_object() || engine::JsonGet(c, "type", "", where) != "U3DPayConfig") continue;
            auto items = c.find("GPPayItems");
            if (items == c.end() || !items->is_array()) continue;
            for (const auto& item : *items)
                if (item.is_object())
                    points.emplace_back(engine::JsonGet(item, "chargeId", 0, where + " GPPayItems"),
                                        engine::JsonGet(item, "gpPrice", 0.0f, where + " GPPayItems"));
        }
    }
    return points;
}

// Entries that are not integers are passed over. With no readable layout the list is empty, and
// Run then has no packs to check.
std::vector<int> UPayContentCheck::RevivePacks() {
    std::vector<int> packs;
    const std::string where = "UIPrefabs/UseItemUI";
    auto text = engine::Resources::LoadText(where);
    if (!text) return packs;
    nlohmann::json layout = engine::ParseJson(*text, where);
    auto components = layout.is_object() ? layout.find("components") : layout.end();
    if (!layout.is_object() || components == layout.end() || !components->is_array()) return packs;
    for (const auto& c : *components) {
        if (!c.is_object() || engine::JsonGet(c, "type", "", where) != "UseItemUI") continue;
        auto list = c.find("curRandomGift");
        if (list == c.end() || !list->is_array()) continue;
        for (const auto& id : *list)
            if (id.is_number_integer()) packs.push_back(id.get<int>());
    }
    return packs;
}

std::vector<std::string> UPayContentCheck::Run() {
    std::vector<std::string> faults;
    // Reports both a missing row and one that exists but is marked unusable, with the same text.
    // what names the place that needs the price.
    auto need = [&](int item, int count, UDealPayReason reason, const std::string& what) {
        auto row = UPaymentConfigManager::GetPayConfigItem(item, count, reason, true);
        if (!row || row->Unusable())
            faults.push_back(what + ": 没有可用的价格配置 (" + std::to_string(item) + ", " + paytext::ReasonText(reason) +
                             " " + std::to_string(count) + ")");
    };
    for (UDataShop* shop : UDataManager::Find<UDataShop>("", "")) need(shop->id, 1, UDealPayReason::购买, "商店");
    need(3, 1, UDealPayReason::购买, "体力");
    // An offer row is bought by its own id and must bring its item.
    auto grants = [](const std::shared_ptr<const UPayItem>& row, const std::set<int>& items) {
        // A null row grants nothing. Only rewards of the type 添加物品 count; the same item id under
        // another type does not.
        if (!row) return false;
        for (const UPayRewardInfo& r : row->GetRewards())
            if (r.type == UPayRewardType::添加物品 && items.count(r.itemId)) return true;
        return false;
    };
    std::set<int> rescueItems;
    for (UDataStage* stage : UDataManager::Find<UDataStage>("", "")) {
        const std::string what = "关卡道具" + std::to_string(stage->id);
        need(stage->id, 1, UDealPayReason::购买, what);
        // The reward is tested only if a row exists, so a missing price yields one fault from need
        // and not two.
        if (auto row = UPaymentConfigManager::GetPayConfigItem(stage->id, 1, UDealPayReason::购买, true);
            row && !grants(row, {stage->itemId}))
            faults.push_back(what + ": 购买后得不到道具" + std::to_string(stage->itemId));
        // The set must be complete before the pack loop below uses it, which is why it is gathered
        // over all stages first.
        if (stage->itemType >= 1 && stage->itemType <= 3) rescueItems.insert(stage->itemId);
    }
    // The packs the rescue offer shows beside the item continue the level once bought: each must
    // bring one of the rescue items.
    for (int pack : RevivePacks()) {
        const std::string what = "复活礼包" + std::to_string(pack);
        need(pack, 1, UDealPayReason::购买, what);
        // Unlike the stage test, this one also runs without a row, so a pack with no price is
        // reported twice: once for the price and once for the missing item.
        if (!grants(UPaymentConfigManager::GetPayConfigItem(pack, 1, UDealPayReason::购买, true), rescueItems))
            faults.push_back(what + ": 不含复活道具");
    }
    for (UDataTask* task : UDataManager::Find<UDataTask>("", "")) need(task->id, 1, UDealPayReason::购买, "任务刷新");
    // Levels are the targets of an upgrade, so they start at 2: a levelMax of 3 asks for 2 and 3,
    // a levelMax of 1 for none.
    for (UDataStuff* stuff : UDataManager::Find<UDataStuff>("", ""))
        for (int level = 2; level <= stuff->levelMax; ++level) need(stuff->id, level, UDealPayReason::升级, "设备升级");
    // Gifts given for a video and gifts without a positive price need no row.
    for (UDataPushGift* gift : UDataManager::Find<UDataPushGift>("", ""))
        if (!gift->isVideoGift && gift->PushGiftAPrice > 0) need(gift->id, 1, UDealPayReason::购买, "礼包");
    // Tests only that a row exists for currencies 1 and 2; whether it is usable is not asked here.
    for (int currency : {1, 2})
        if (!UPaymentConfigManager::GetPayConfigItem(currency, 1, UDealPayReason::购买, false))
            faults.push_back("货币" + std::to_string(currency) + "没有充值配置");

    std::map<int, float> boot;
    // For a repeated id the last price stays, as in U3DPayConfig::doInit.
    for (auto [id, price] : BootChargePoints()) boot[id] = price;
    // The two floats come from separate sources, so they are compared with a tolerance: 4.99 and
    // 4.9901 count as equal, 4.99 and 5.00 do not.
    auto samePrice = [](float a, float b) { return std::fabs(a - b) < 0.0005f; };
    for (const auto& [id, charge] : UPaymentConfigManager::charges()) {
        auto it = boot.find(id);
        if (it == boot.end()) faults.push_back("计费点" + std::to_string(id) + "不在启动场景的计费点表中");
        else if (!samePrice(it->second, charge.money))
            faults.push_back("计费点" + std::to_string(id) + "的价格在两处不同");
    }
    // The reverse direction. Differing prices were already reported above, so only ids unknown to
    // the charge table are left to find.
    for (const auto& [id, price] : boot)
        if (!UPaymentConfigManager::GetCharge(id)) faults.push_back("启动场景的计费点" + std::to_string(id) + "不在计费表中");

    for (const auto& [itemId, config] : UPaymentConfigManager::configs()) {
        for (const auto& row : config.datas) {
            const std::string where = "计费表" + std::to_string(itemId) + ": " + row->ToString();
            if (row->chargeId > 0 && !UPaymentConfigManager::GetCharge(row->chargeId))
                faults.push_back(where + ": 计费点" + std::to_string(row->chargeId) + "不存在");
            if (row->unreadable) faults.push_back(where + ": 价格行无法读取");
            // Counts the non-empty pieces of the reward text and expects as many parsed rewards.
            // "A**B" has two such pieces, so a single parsed reward would be reported.
            size_t entries = 0;
            for (const std::string& e : paytext::Split(row->giveReward, '*')) entries += !e.empty();
            std::vector<UPayRewardInfo> rewards = row->GetRewards();
            if (rewards.size() != entries) faults.push_back(where + ": 奖励无法读取");
            for (const UPayRewardInfo& r : rewards) {
                const int type = static_cast<int>(r.type);
                // Types 1 to 3 are known. Type 3 is exempt from the item lookup, and an unknown
                // type is reported once without looking up its item.
                if (type < 1 || type > 3) faults.push_back(where + ": 未知奖励类型" + std::to_string(type));
                else if (type != 3 && !UDataManager::GetValueById(r.itemId))
                    faults.push_back(where + ": 奖励物品" + std::to_string(r.itemId) + "不存在");
            }
        }
    }
    return faults;
}

}  // namespace USDKUtils
