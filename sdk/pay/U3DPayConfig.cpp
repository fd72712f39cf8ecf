#include "sdk/pay/U3DPayConfig.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "framework/UNumberText.h"
#include "sdk/KVXSDK.h"
#include "sdk/pay/GP_ChargeConfig.h"

namespace {

struct Shared {
    engine::Ref<U3DPayConfig> instance;
    std::map<int, PayItem> payIndexMaps;
};

Shared& S() {
    static Shared shared;
    return shared;
}

ENGINE_ON_RESET(U3DPayConfig) { S() = Shared{}; }

}  // namespace

template <> struct engine::FieldTraits<PayItem> {
    static bool Read(const Json& j, PayItem& out, ReadContext&) {
        if (!j.is_object()) return false;
        auto text = [&](const char* k, std::string& v) {
            if (auto it = j.find(k); it != j.end() && it->is_string()) v = it->get<std::string>();
        };
        auto number = [&](const char* k, float& v) {
            if (auto it = j.find(k); it != j.end() && it->is_number()) v = it->get<float>();
        };
        if (auto it = j.find("chargeId"); it != j.end() && it->is_number_integer()) out.chargeId = it->get<int32_t>();
        if (auto it = j.find("isMonthly"); it != j.end() && it->is_boolean()) out.isMonthly = it->get<bool>();
        text("displayName", out.displayName);
        text("gpName", out.gpName);
        number("gpPrice", out.gpPrice);
        text("miName", out.miName);
        number("miPrice", out.miPrice);
        text("iosName", out.iosName);
        number("iosPrice", out.iosPrice);
        return true;
    }
    static void Copy(const PayItem& src, PayItem& dst, const CopyMap&) { dst = src; }
};

ENGINE_REGISTER(U3DPayConfig, engine::Component) {
    type.Field("tag", &U3DPayConfig::tag);
    type.Field("GPPayItems", &U3DPayConfig::GPPayItems);
    type.Field("mChargeType", &U3DPayConfig::mChargeType);
}

void U3DPayConfig::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    S().instance = this;
    if (!GPPayItems.empty()) doInit();
}

void U3DPayConfig::OnDestroy() {
    if (S().instance.get() == this) S().instance.Reset();
}

U3DPayConfig* U3DPayConfig::getInstance() {
    if (U3DPayConfig* kept = S().instance.get(); engine::IsAlive(kept)) return kept;
    U3DPayConfig* found = engine::FindObjectOfType<U3DPayConfig>();
    if (!engine::IsAlive(found)) return nullptr;
    S().instance = found;
    found->doInit();
    return found;
}

void U3DPayConfig::doInit() {
    S().payIndexMaps.clear();
    for (const PayItem& row : GPPayItems) {
        engine::Debug::Log("++" + std::to_string(row.chargeId) + " , " + row.gpName + ", " + row.iosName + " , " +
                           UNumberText::FormatFloat(row.gpPrice));
        if (!row.gpName.empty() || !row.iosName.empty()) S().payIndexMaps[row.chargeId] = row;
    }
}

std::shared_ptr<const GP_ChargeItem> U3DPayConfig::GetPayItem(int chargeIndex) {
    U3DPayConfig* config = getInstance();
    if (!config) return nullptr;
    // A group item of a store component, stamped with the build's store.
    auto fromGroup = [&](const GP_ChargeItem* found) -> std::shared_ptr<const GP_ChargeItem> {
        if (!found) return nullptr;
        auto item = std::make_shared<GP_ChargeItem>(*found);
        item->mType = config->mChargeType;
        return item;
    };
    auto it = S().payIndexMaps.find(chargeIndex);
    std::shared_ptr<GP_ChargeItem> item;
    switch (config->mChargeType) {
        case EnumChargeType::OPPO:
            return fromGroup(GP_OppoChargeConfig::findByChargeIndex(KVXSDK::getCountryCode(), chargeIndex));
        case EnumChargeType::HUAWEI: {
            GP_HUAWEIChargeConfig* store = GP_HUAWEIChargeConfig::Instance();
            return fromGroup(store ? store->findByChargeIndex(chargeIndex) : nullptr);
        }
        case EnumChargeType::SAMSUNG: {
            GP_SAMSUNGChargeConfig* store = GP_SAMSUNGChargeConfig::Instance();
            return fromGroup(store ? store->findByChargeIndex(chargeIndex) : nullptr);
        }
        case EnumChargeType::VIVO: {
            GP_VIVOChargeConfig* store = GP_VIVOChargeConfig::Instance();
            return fromGroup(store ? store->findByChargeIndex(chargeIndex) : nullptr);
        }
        case EnumChargeType::MI:
            if (GP_MIChargeConfig* mi = GP_MIChargeConfig::Instance())
                if (const GP_ChargeItem* found = mi->findByChargeIndex(chargeIndex)) return fromGroup(found);
            if (it == S().payIndexMaps.end()) return nullptr;
            item = std::make_shared<GP_ChargeItem>();
            item->chargeAmount = it->second.miPrice;
            item->chargeName = it->second.miName;
            break;
        case EnumChargeType::GooglePlay:
        default: {
            if (it == S().payIndexMaps.end()) return nullptr;
            item = std::make_shared<GP_ChargeItem>();
            const bool iPhone = engine::Device::Platform() == engine::RuntimePlatform::IPhone;
            item->chargeAmount = iPhone ? it->second.iosPrice : it->second.gpPrice;
            item->chargeName = iPhone ? it->second.iosName : it->second.gpName;
            break;
        }
    }
    item->chargeIndex = it->second.chargeId;
    item->chargeDesc = it->second.displayName;
    item->isMonth = it->second.isMonthly;
    item->mType = config->mChargeType;
    return item;
}

std::vector<std::string> U3DPayConfig::getAllNormalCharges() const {
    std::vector<std::string> names;
    for (const PayItem& row : GPPayItems)
        if (!row.isMonthly) names.push_back(mChargeType == EnumChargeType::MI ? row.miName : row.gpName);
    return names;
}

std::vector<std::string> U3DPayConfig::getAllMonthCharges() const {
    std::vector<std::string> names;
    for (const PayItem& row : GPPayItems)
        if (row.isMonthly) names.push_back(mChargeType == EnumChargeType::MI ? row.miName : row.gpName);
    return names;
}

std::vector<int> U3DPayConfig::getAllChargeIdsOfConfig() const {
    std::vector<int> ids;
    for (const PayItem& row : GPPayItems) ids.push_back(row.chargeId);
    return ids;
}

namespace {

// Where a build's product names and charge indexes come from: its store's group (null: none,
// the build registers nothing), or the rows when useRows is set.
const GP_ChargeConfigBase* ListingStore(EnumChargeType type, bool& useRows) {
    useRows = false;
    switch (type) {
        case EnumChargeType::MI:
            if (GP_MIChargeConfig* mi = GP_MIChargeConfig::Instance()) return mi;
            break;
        case EnumChargeType::HUAWEI: return GP_HUAWEIChargeConfig::Instance();
        case EnumChargeType::SAMSUNG: return GP_SAMSUNGChargeConfig::Instance();
        case EnumChargeType::OPPO:
        case EnumChargeType::VIVO: return nullptr;
        default: break;
    }
    useRows = true;
    return nullptr;
}

}  // namespace

std::vector<std::string> U3DPayConfig::getAllCharges(bool isMonth) {
    U3DPayConfig* config = getInstance();
    if (!config) return {};
    bool useRows = false;
    if (const GP_ChargeConfigBase* store = ListingStore(config->mChargeType, useRows))
        return isMonth ? store->getAllMonthCharges() : store->getAllNormalCharges();
    if (!useRows) return {};
    return isMonth ? config->getAllMonthCharges() : config->getAllNormalCharges();
}

std::vector<int> U3DPayConfig::getAllChargeIds() {
    U3DPayConfig* config = getInstance();
    if (!config) return {};
    bool useRows = false;
    if (const GP_ChargeConfigBase* store = ListingStore(config->mChargeType, useRows)) return store->getAllChargeIds();
    if (!useRows) return {};
    return config->getAllChargeIdsOfConfig();
}
