/*
 * Turns the JSON pay configuration into two tables keyed by id, one of items with their price rows
 * and one of charge points, and answers lookups from them. Initialize chooses a text and hands it
 * to Load, which lets Parse build plain lists and then merges those into the one Store that each
 * lookup reads. Before a load, and again after an engine reset, the tables are empty and lookups
 * by id give null.
 */
#include "sdk/pay/UPaymentConfigManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Resources.h"
#include "framework/UNumberText.h"
#include "sdk/UChannelID.h"
#include "sdk/USDKManager.h"
#include "sdk/pay/PayText.h"

namespace USDKUtils {
namespace {

using nlohmann::json;

struct Store {
    std::map<int, UPayConfigItem> configs;
    std::map<int, UChargeItem> charges;
};

Store& S() {
    static Store store;
    return store;
}

ENGINE_ON_RESET(UPaymentConfigManager) { S() = Store{}; }

// An integer member: a number, or a text holding one; fallback otherwise.
int32_t IntOf(const json& object, const char* key, int32_t fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        // A value outside 32 bits counts as unusable rather than being cut: 3000000000 gives the
        // fallback. So does a fractional number such as 5.0, which is not stored as an integer.
        return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : fallback;
    }
    int32_t out = fallback;
    if (it->is_string() && UNumberText::ParseInt32(it->get_ref<const std::string&>(), out)) return out;
    return fallback;
}

std::string TextOf(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// A malformed entry is skipped and the rest still load; a missing array just leaves its list
// empty. An entry without a usable id gets id 0, so several of them end up sharing one key in
// Load.
std::optional<UPayConfigs> UPaymentConfigManager::Parse(const std::string& content) {
    if (content.empty()) return std::nullopt;
    json root = engine::ParseJson(content, "UPaymentConfigManager");
    if (!root.is_object()) return std::nullopt;
    UPayConfigs configs;
    if (auto items = root.find("items"); items != root.end() && items->is_array()) {
        for (const json& e : *items) {
            if (!e.is_object()) continue;
            UPayConfigItem item;
            item.itemId = IntOf(e, "itemId", 0);
            item.content = TextOf(e, "content");
            configs.items.push_back(std::move(item));
        }
    }
    if (auto charges = root.find("charges"); charges != root.end() && charges->is_array()) {
        for (const json& e : *charges) {
            if (!e.is_object()) continue;
            UChargeItem charge;
            charge.cId = IntOf(e, "cId", 0);
            // Unlike the integer members, money must be a JSON number; a text such as "6" leaves
            // the default in place.
            if (auto m = e.find("money"); m != e.end() && m->is_number()) charge.money = m->get<float>();
            charge.desc = TextOf(e, "desc");
            charge.isGift = IntOf(e, "isGift", 0) > 0;
            configs.charges.push_back(std::move(charge));
        }
    }
    return configs;
}

void UPaymentConfigManager::Initialize() {
    engine::Debug::LogError("Initialize");
    const std::string base = std::string("CFG/") + CFG_NAME;
    std::optional<std::string> text;
    for (const std::string& name : {base + "-v" + paytext::FileSafe(UChannelID::Current(), true),
                                    base + "-v" + paytext::FileSafe(USDKManager::Instance().scriptDefineSymbol, false)}) {
        if (name.back() == 'v') continue;  // no usable id
        text = engine::Resources::LoadText(name);
        // An empty channel file counts as missing, so the search goes on to the next name and
        // finally to the plain one.
        if (text && !text->empty()) break;
        text.reset();
    }
    if (!text) text = engine::Resources::LoadText(base);
    if (!text) {
        engine::Debug::LogError(std::string("计费表加载失败，请检查配置文件(CFG//") + CFG_NAME + ")是否存在或者是否有效");
        return;
    }
    Load(*text);
}

void UPaymentConfigManager::Load(const std::string& content) {
    std::optional<UPayConfigs> parsed = Parse(content);
    // Parsing finishes before the tables are touched, so an unreadable text leaves what was loaded
    // earlier as it was.
    if (!parsed) return;
    // Entries replace those of the same id and leave other ids alone; within one text the last
    // duplicate wins.
    for (const UChargeItem& charge : parsed->charges) S().charges[charge.cId] = charge;
    for (UPayConfigItem& item : parsed->items) {
        item.Init();
        S().configs[item.itemId] = std::move(item);
    }
}

// The pointer leads into the table: a later Load of the same id changes what it shows, and a reset
// ends its life.
const UPayConfigItem* UPaymentConfigManager::GetPayConfig(int itemId) {
    auto it = S().configs.find(itemId);
    return it == S().configs.end() ? nullptr : &it->second;
}

std::shared_ptr<const UPayItem> UPaymentConfigManager::GetPayConfigItem(int itemId, int count, UDealPayReason reason,
                                                                        bool forceMath) {
    const UPayConfigItem* config = GetPayConfig(itemId);
    if (!config) return nullptr;
    std::shared_ptr<const UPayItem> last;
    // Rows are tried in stored order, not by size. With counts 10, 50, 100 and a wanted 30, the 50
    // row is returned, or null under forceMath; a wanted 200 gives the 100 row for items 1 and 2
    // and null for others.
    for (const auto& row : config->datas) {
        if (row->reason() != reason) continue;
        last = row;
        if (forceMath ? row->count == count : row->count >= count) return row;
    }
    if (!forceMath && (itemId == 1 || itemId == 2)) return last;
    return nullptr;
}

const UChargeItem* UPaymentConfigManager::GetCharge(int chargeId) {
    auto it = S().charges.find(chargeId);
    return it == S().charges.end() ? nullptr : &it->second;
}

const std::map<int, UPayConfigItem>& UPaymentConfigManager::configs() { return S().configs; }
const std::map<int, UChargeItem>& UPaymentConfigManager::charges() { return S().charges; }

}  // namespace USDKUtils
