/*
 * Answers which store item, product names and charge ids belong to the build's store, taken from
 * this component's rows or from a store group component. Awake or getInstance sets the shared
 * instance, and doInit fills the shared index that GetPayItem reads; the listing methods walk
 * GPPayItems directly. GetPayItem and ListingStore each choose the source per store, so a change
 * to one store's source usually concerns both. The last part writes the configuration to a JSON
 * file per tag and reads it back.
 */
#include "sdk/pay/U3DPayConfig.h"

#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "framework/UNumberText.h"
#include "sdk/KVXSDK.h"
#include "sdk/pay/GP_ChargeConfig.h"
#include "sdk/pay/PayText.h"

namespace {

// The index holds copies of the rows, so an edit to GPPayItems shows in GetPayItem only after
// doInit has run again. It also outlives the component: OnDestroy drops the instance alone, and
// getInstance rebuilds the index when it finds another one.
struct Shared {
    engine::Ref<U3DPayConfig> instance;
    std::map<int, PayItem> payIndexMaps;
};

// Built on the first call, so use during static initialisation of other files does not depend on
// their order.
Shared& S() {
    static Shared shared;
    return shared;
}

ENGINE_ON_RESET(U3DPayConfig) { S() = Shared{}; }

}  // namespace

// A specialisation must be declared before the first use that would instantiate the template,
// hence its place ahead of the registration below. Each member passes its present value as the
// fallback, so a key left out keeps the struct's default.
template <> struct engine::FieldTraits<PayItem> {
    static bool Read(const Json& j, PayItem& out, ReadContext& ctx) {
        if (!j.is_object()) return false;
        const std::string& where = ctx.where;
        out.chargeId = JsonGet(j, "chargeId", out.chargeId, where);
        out.isMonthly = JsonGet(j, "isMonthly", out.isMonthly, where);
        out.displayName = JsonGet(j, "displayName", out.displayName, where);
        out.gpName = JsonGet(j, "gpName", out.gpName, where);
        out.gpPrice = JsonGet(j, "gpPrice", out.gpPrice, where);
        out.miName = JsonGet(j, "miName", out.miName, where);
        out.miPrice = JsonGet(j, "miPrice", out.miPrice, where);
        out.iosName = JsonGet(j, "iosName", out.iosName, where);
        out.iosPrice = JsonGet(j, "iosPrice", out.iosPrice, where);
        return true;
    }
    static void Copy(const PayItem& src, PayItem& dst, const CopyMap&) { dst = src; }
};

// UPayContentCheck::BootChargePoints looks for the type name "U3DPayConfig" and the key
// "GPPayItems" as literal text in the boot scene, so a rename here has to be made there too.
ENGINE_REGISTER(U3DPayConfig, engine::Component) {
    type.Field("tag", &U3DPayConfig::tag);
    type.Field("GPPayItems", &U3DPayConfig::GPPayItems);
    type.Field("mChargeType", &U3DPayConfig::mChargeType);
}

// The component that wakes last becomes the kept one. With an empty row list the index is left as
// it is, so whoever fills the rows later has to call doInit.
void U3DPayConfig::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    S().instance = this;
    if (!GPPayItems.empty()) doInit();
}

void U3DPayConfig::OnDestroy() {
    // Another component may have taken over the instance in its own Awake; without this test,
    // destroying the older one would unregister the newer.
    if (S().instance.get() == this) S().instance.Reset();
}

U3DPayConfig* U3DPayConfig::getInstance() {
    // The kept reference may point to a destroyed component, so it is tested for life before use.
    // Only the search path below rebuilds the index; while the scene has no component, the search
    // runs again on each call.
    if (U3DPayConfig* kept = S().instance.get(); engine::IsAlive(kept)) return kept;
    U3DPayConfig* found = engine::FindObjectOfType<U3DPayConfig>();
    if (!engine::IsAlive(found)) return nullptr;
    S().instance = found;
    found->doInit();
    return found;
}

void U3DPayConfig::doInit() {
    // Cleared first so that rows since removed from the list do not linger. The log line stands
    // before the name test, so rows that stay out of the index are logged as well.
    S().payIndexMaps.clear();
    for (const PayItem& row : GPPayItems) {
        engine::Debug::Log("++" + std::to_string(row.chargeId) + " , " + row.gpName + ", " + row.iosName + " , " +
                           UNumberText::FormatFloat(row.gpPrice));
        if (!row.gpName.empty() || !row.iosName.empty()) S().payIndexMaps[row.chargeId] = row;
    }
}

std::shared_ptr<const GP_ChargeItem> U3DPayConfig::GetPayItem(int chargeIndex) {
    // Has to come before the index lookup below, because getInstance may rebuild the index on the
    // way.
    U3DPayConfig* config = getInstance();
    if (!config) return nullptr;
    // A group item of a store component, stamped with the build's store.
    auto fromGroup = [&](const GP_ChargeItem* found) -> std::shared_ptr<const GP_ChargeItem> {
        if (!found) return nullptr;
        // The group's item is copied so that stamping mType does not alter the component's own
        // data.
        auto item = std::make_shared<GP_ChargeItem>(*found);
        item->mType = config->mChargeType;
        return item;
    };
    // May be end() here. The group stores never look at it, but every case that leaves the switch
    // with break must rule that out first, since the lines after the switch dereference it.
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
        // Falls back to the rows in two cases: there is no group component, or the group does not
        // know this index.
        case EnumChargeType::MI:
            if (GP_MIChargeConfig* mi = GP_MIChargeConfig::Instance())
                if (const GP_ChargeItem* found = mi->findByChargeIndex(chargeIndex)) return fromGroup(found);
            if (it == S().payIndexMaps.end()) return nullptr;
            item = std::make_shared<GP_ChargeItem>();
            item->chargeAmount = it->second.miPrice;
            item->chargeName = it->second.miName;
            break;
        // Sharing the branch with default means a store value outside the enum behaves as Google
        // Play. Name and price are switched by the same platform test, so they belong to the same
        // listing.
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
    // Common to the Xiaomi and Google Play branches, which set only amount and name. hasDesc keeps
    // its default of true.
    item->chargeIndex = it->second.chargeId;
    item->chargeDesc = it->second.displayName;
    item->isMonth = it->second.isMonthly;
    item->mType = config->mChargeType;
    return item;
}

std::vector<std::string> U3DPayConfig::getAllNormalCharges() const {
    // Walks the list and not the index, so names come in list order, and empty names or rows with
    // a repeated id are included.
    std::vector<std::string> names;
    for (const PayItem& row : GPPayItems)
        if (!row.isMonthly) names.push_back(mChargeType == EnumChargeType::MI ? row.miName : row.gpName);
    return names;
}

std::vector<std::string> U3DPayConfig::getAllMonthCharges() const {
    // The counterpart of getAllNormalCharges: each row lands in exactly one of the two lists.
    std::vector<std::string> names;
    for (const PayItem& row : GPPayItems)
        if (row.isMonthly) names.push_back(mChargeType == EnumChargeType::MI ? row.miName : row.gpName);
    return names;
}

std::vector<int> U3DPayConfig::getAllChargeIdsOfConfig() const {
    // One id per row in list order, repeats included, even for rows that doInit leaves out of the
    // index.
    std::vector<int> ids;
    for (const PayItem& row : GPPayItems) ids.push_back(row.chargeId);
    return ids;
}

namespace {

// Where a build's product names and charge indexes come from: its store's group (null: none,
// the build registers nothing), or the rows when useRows is set.
const GP_ChargeConfigBase* ListingStore(EnumChargeType type, bool& useRows) {
    // A null result is ambiguous by itself: it means either "nothing to list" or "use the rows".
    // Callers therefore test the pointer first and useRows second.
    useRows = false;
    switch (type) {
        case EnumChargeType::MI:
            if (GP_MIChargeConfig* mi = GP_MIChargeConfig::Instance()) return mi;
            break;
        // Returned even when null, with useRows still false, so without the component the list is
        // empty and does not fall back to the rows' Google Play names.
        case EnumChargeType::HUAWEI: return GP_HUAWEIChargeConfig::Instance();
        case EnumChargeType::SAMSUNG: return GP_SAMSUNGChargeConfig::Instance();
        // These two list nothing, although GetPayItem still resolves their single items.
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
    // Chooses its source as getAllCharges does, so ids and names of a build come from the same
    // place. Normal and monthly ids are not separated here.
    U3DPayConfig* config = getInstance();
    if (!config) return {};
    bool useRows = false;
    if (const GP_ChargeConfigBase* store = ListingStore(config->mChargeType, useRows)) return store->getAllChargeIds();
    if (!useRows) return {};
    return config->getAllChargeIdsOfConfig();
}

const char* ChargeTypeName(EnumChargeType type) {
    // These texts are also the "payType" values in the authoring files, so changing one makes
    // files already written name an unknown store.
    switch (type) {
        case EnumChargeType::GooglePlay: return "GooglePlay";
        case EnumChargeType::MI: return "MI";
        case EnumChargeType::OPPO: return "OPPO";
        case EnumChargeType::HUAWEI: return "HUAWEI";
        case EnumChargeType::SAMSUNG: return "SAMSUNG";
        case EnumChargeType::VIVO: return "VIVO";
    }
    return "";
}

bool ChargeTypeFromName(std::string_view name, EnumChargeType& out) {
    // Relies on the enum values running from 0 without gaps and on VIVO being the last; a store
    // added after it would not be found until this bound moves. out is written only on a match:
    // "HUAWEI" stops at 3.
    for (int v = 0; v <= static_cast<int>(EnumChargeType::VIVO); ++v) {
        if (name == ChargeTypeName(static_cast<EnumChargeType>(v))) {
            out = static_cast<EnumChargeType>(v);
            return true;
        }
    }
    return false;
}

// --- authoring files -------------------------------------------------------------------------

namespace {

// A number of the file, written as a number or as its text.
template <class T>
T NumberOf(const nlohmann::json& item, const char* key, const std::string& where) {
    // A missing key gives 0 without a log entry; a value that is present but unusable gives 0 with
    // one.
    auto it = item.find(key);
    if (it == item.end()) return T{};
    T out{};
    if (engine::JsonAs(*it, out)) return out;
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        bool ok = false;
        // A text that parses to infinity or NaN is refused as a price. Types other than float take
        // the int32_t route, so the template suits just these two.
        if constexpr (std::is_same_v<T, float>) ok = UNumberText::ParseFloat(text, out) && std::isfinite(out);
        else ok = UNumberText::ParseInt32(text, out);
        if (ok) return out;
    }
    engine::Debug::LogError(where + ": \"" + key + "\" holds " + engine::JsonForLog(*it, 40) + ", expected a number; 0 is used");
    return T{};
}

}  // namespace

std::filesystem::path U3DPayConfig::localFile(const std::string& tag) {
    // Both callers treat the empty path as "no tag". Because other characters are dropped,
    // "shop-1" and "shop1" lead to the same file.
    const std::string safe = USDKUtils::paytext::FileSafe(tag, false);
    if (safe.empty()) return {};
    return engine::Files::PersistentDataPath() / ("u3dpayconfig_" + safe + ".json");
}

bool U3DPayConfig::writeToLocal() const {
    const std::filesystem::path file = localFile(tag);
    if (file.empty()) {
        engine::Debug::LogError("请先设置TAG");
        return false;
    }
    // ordered_json keeps the keys in the order written here, where plain nlohmann::json would sort
    // them by name.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const PayItem& row : GPPayItems) {
        // isMonthly is written as 1 or 0 because loadFromConfig reads it as a number and compares
        // it with 1. A float 4.99 widened to double would be written as 4.989999771118164, so
        // prices pass through ShortestDouble first.
        items.push_back({{"chargeId", row.chargeId},
                         {"isMonthly", row.isMonthly ? 1 : 0},
                         {"displayName", row.displayName},
                         {"gpName", row.gpName},
                         {"gpPrice", UNumberText::ShortestDouble(row.gpPrice)},
                         {"miName", row.miName},
                         {"miPrice", UNumberText::ShortestDouble(row.miPrice)},
                         {"iosName", row.iosName},
                         {"iosPrice", UNumberText::ShortestDouble(row.iosPrice)}});
    }
    nlohmann::ordered_json root = {{"payType", ChargeTypeName(mChargeType)}, {"items", std::move(items)}};
    // Names from the authors may hold anything; invalid UTF-8 is replaced rather than thrown on.
    return engine::Files::WriteAtomic(file, root.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool U3DPayConfig::loadFromConfig() {
    const std::filesystem::path file = localFile(tag);
    if (file.empty()) {
        engine::Debug::LogError("请先设置TAG");
        return false;
    }
    const std::string where = file.filename().string();
    std::string text;
    // Starts as null, so a missing file, a failed read and a text that is not an object all end in
    // the same check below.
    nlohmann::json root;
    if (engine::Files::Exists(file) && engine::Files::ReadAll(file, text)) root = engine::ParseJson(text, where);
    if (!root.is_object()) {
        engine::Debug::LogError("加载失败[" + tag + "]");
        return false;
    }
    // Begins with the present store, so a file without "payType" leaves it unchanged.
    EnumChargeType type = mChargeType;
    if (auto it = root.find("payType"); it != root.end()) {
        if (!it->is_string() || !ChargeTypeFromName(it->get_ref<const std::string&>(), type)) {
            engine::Debug::LogError(where + ": \"payType\" " + engine::JsonForLog(*it, 40) + " names no store; the store stays " +
                                    ChargeTypeName(mChargeType));
            type = mChargeType;
        }
    }
    std::vector<PayItem> rows;
    auto items = root.find("items");
    if (items == root.end() || !items->is_array()) {
        engine::Debug::LogError(where + ": \"items\" holds " +
                                (items == root.end() ? std::string("nothing") : engine::JsonTypeName(*items)) +
                                ", expected a list; the rows stay");
        // The rows are copied so that the assignment at the end fits both paths. The store from
        // the file still takes effect in this case.
        rows = GPPayItems;
    } else {
        for (size_t i = 0; i < items->size(); ++i) {
            const nlohmann::json& e = (*items)[i];
            // The position in the file is logged, which differs from the row's position in the
            // result once an entry has been left out.
            const std::string here = where + " items/" + std::to_string(i);
            if (!e.is_object()) {
                engine::Debug::LogError(here + ": holds " + engine::JsonTypeName(e) + ", expected an object; left out");
                continue;
            }
            PayItem row;
            row.chargeId = NumberOf<int32_t>(e, "chargeId", here);
            // Only 1 means monthly; 0, 2 or a missing key all give false.
            row.isMonthly = NumberOf<int32_t>(e, "isMonthly", here) == 1;
            row.displayName = engine::JsonGet(e, "displayName", "", here);
            row.gpName = engine::JsonGet(e, "gpName", "", here);
            row.gpPrice = NumberOf<float>(e, "gpPrice", here);
            row.miName = engine::JsonGet(e, "miName", "", here);
            row.miPrice = NumberOf<float>(e, "miPrice", here);
            row.iosName = engine::JsonGet(e, "iosName", "", here);
            row.iosPrice = NumberOf<float>(e, "iosPrice", here);
            rows.push_back(std::move(row));
        }
    }
    // Store and rows are assigned together after all reading is done, so the early returns above
    // leave the component untouched.
    mChargeType = type;
    GPPayItems = std::move(rows);
    return true;
}
