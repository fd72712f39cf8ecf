#include "sdk/pay/U3DPayConfig.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "framework/UNumberText.h"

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
    auto it = S().payIndexMaps.find(chargeIndex);
    std::shared_ptr<GP_ChargeItem> item;
    switch (config->mChargeType) {
        case EnumChargeType::OPPO:
        case EnumChargeType::HUAWEI:
        case EnumChargeType::SAMSUNG:
        case EnumChargeType::VIVO:
            engine::Debug::LogError("U3DPayConfig: no charge group of this store in the scene");
            return nullptr;
        case EnumChargeType::MI:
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

std::vector<std::string> U3DPayConfig::getAllCharges(bool isMonth) {
    U3DPayConfig* config = getInstance();
    if (!config) return {};
    if (config->mChargeType != EnumChargeType::GooglePlay && config->mChargeType != EnumChargeType::MI) return {};
    return isMonth ? config->getAllMonthCharges() : config->getAllNormalCharges();
}

std::vector<int> U3DPayConfig::getAllChargeIds() {
    U3DPayConfig* config = getInstance();
    if (!config) return {};
    if (config->mChargeType != EnumChargeType::GooglePlay && config->mChargeType != EnumChargeType::MI) return {};
    return config->getAllChargeIdsOfConfig();
}
