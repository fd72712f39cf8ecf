/*
 * Holds the charge points of five device stores as scene components, reads them from JSON and
 * checks them. Four stores have one group each, while the Oppo component has seven, one per
 * country, reached by country code through maps. Awake puts each component into the shared
 * references behind S, Instance reads them, and OnDestroy clears them. The check routines only log
 * what they find and change no data.
 */
#include "sdk/pay/GP_ChargeConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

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

namespace {

struct Shared {
    engine::Ref<GP_HUAWEIChargeConfig> huawei;
    engine::Ref<GP_MIChargeConfig> mi;
    engine::Ref<GP_SAMSUNGChargeConfig> samsung;
    engine::Ref<GP_VIVOChargeConfig> vivo;
    engine::Ref<GP_OppoChargeConfig> oppo;
};

Shared& S() {
    // Built on first use, so it is ready whichever static initialiser or component asks first.
    static Shared shared;
    return shared;
}

// Drops all five references at once, so no component from before a reset is handed out after it.
ENGINE_ON_RESET(GP_ChargeConfig) { S() = Shared{}; }

// The kept instance, else the scene's component found by search, which is then kept.
template <class T> T* KeptOrFound(engine::Ref<T>& kept) {
    // The reference can still hold a component that is no longer alive, so it is tested before use
    // and the search runs again if needed.
    if (T* t = kept.get(); engine::IsAlive(t)) return t;
    T* found = engine::FindObjectOfType<T>();
    if (!engine::IsAlive(found)) return nullptr;
    kept = found;
    return found;
}

template <class T> void Forget(engine::Ref<T>& kept, const T* self) {
    // Clears the reference only if it is this component's own; when a newer one has taken the
    // place, destroying the older must not remove it.
    if (kept.get() == self) kept.Reset();
}

}  // namespace

template <> struct engine::FieldTraits<GP_ChargeItem> {
    static bool Read(const Json& j, GP_ChargeItem& out, ReadContext& ctx) {
        if (!j.is_object()) return false;
        const std::string& where = ctx.where;
        // Each field's present value is its default, so a key absent from the JSON leaves the
        // field as it was.
        out.chargeIndex = JsonGet(j, "chargeIndex", out.chargeIndex, where);
        out.chargeAmount = JsonGet(j, "chargeAmount", out.chargeAmount, where);
        out.chargeName = JsonGet(j, "chargeName", out.chargeName, where);
        out.chargeDesc = JsonGet(j, "chargeDesc", out.chargeDesc, where);
        out.isMonth = JsonGet(j, "isMonth", out.isMonth, where);
        // Any integer is kept: a store outside the six sends an empty "type" with its requests.
        out.mType = static_cast<EnumChargeType>(JsonGet(j, "mType", static_cast<int32_t>(out.mType), where));
        return true;
    }
    static void Copy(const GP_ChargeItem& src, GP_ChargeItem& dst, const CopyMap&) { dst = src; }
};

template <> struct engine::FieldTraits<GPChargeConfigGroup> {
    static bool Read(const Json& j, GPChargeConfigGroup& out, ReadContext& ctx) {
        if (!j.is_object()) return false;
        out.desc = JsonGet(j, "desc", out.desc, ctx.where);
        out.code = JsonGet(j, "code", out.code, ctx.where);
        // "items" may be absent, which leaves the list alone; if present, its own reading decides
        // whether the whole group was read.
        if (auto it = j.find("items"); it != j.end())
            return FieldTraits<std::vector<GP_ChargeItem>>::Read(*it, out.items, ctx);
        return true;
    }
    static void Copy(const GPChargeConfigGroup& src, GPChargeConfigGroup& dst, const CopyMap&) { dst = src; }
};

ENGINE_REGISTER(GP_ChargeConfigBase, engine::Component) { type.Field("mGoup", &GP_ChargeConfigBase::mGoup); }
ENGINE_REGISTER(GP_HUAWEIChargeConfig, GP_ChargeConfigBase) {}
ENGINE_REGISTER(GP_MIChargeConfig, GP_ChargeConfigBase) {}
ENGINE_REGISTER(GP_SAMSUNGChargeConfig, GP_ChargeConfigBase) {}
ENGINE_REGISTER(GP_VIVOChargeConfig, GP_ChargeConfigBase) {}
// Derives from engine::Component directly, because it has seven groups in place of the base's
// single mGoup.
ENGINE_REGISTER(GP_OppoChargeConfig, engine::Component) {
    type.Field("mGoupIN", &GP_OppoChargeConfig::mGoupIN);
    type.Field("mGoupID", &GP_OppoChargeConfig::mGoupID);
    type.Field("mGoupTW", &GP_OppoChargeConfig::mGoupTW);
    type.Field("mGoupVN", &GP_OppoChargeConfig::mGoupVN);
    type.Field("mGoupTH", &GP_OppoChargeConfig::mGoupTH);
    type.Field("mGoupPH", &GP_OppoChargeConfig::mGoupPH);
    type.Field("mGoupMY", &GP_OppoChargeConfig::mGoupMY);
}

// With duplicate indexes the first item wins. The pointer leads into items, so it must not be kept
// across a change of that list.
const GP_ChargeItem* GPChargeConfigGroup::find(int chargeIndex) const {
    for (const GP_ChargeItem& item : items)
        if (item.chargeIndex == chargeIndex) return &item;
    return nullptr;
}

std::vector<std::string> GP_ChargeConfigBase::getAllNormalCharges() const {
    std::vector<std::string> names;
    for (const GP_ChargeItem& item : mGoup.items)
        if (!item.isMonth) names.push_back(item.chargeName);
    return names;
}

std::vector<std::string> GP_ChargeConfigBase::getAllMonthCharges() const {
    std::vector<std::string> names;
    for (const GP_ChargeItem& item : mGoup.items)
        if (item.isMonth) names.push_back(item.chargeName);
    return names;
}

// Keeps the configured order and any duplicates.
std::vector<int> GP_ChargeConfigBase::getAllChargeIds() const {
    std::vector<int> ids;
    for (const GP_ChargeItem& item : mGoup.items) ids.push_back(item.chargeIndex);
    return ids;
}

void GP_HUAWEIChargeConfig::Awake() {
    mGoup.desc = "华为";
    engine::Debug::LogError("GP_HUAWEIChargeConfig");
    S().huawei = this;
}
void GP_HUAWEIChargeConfig::OnDestroy() { Forget(S().huawei, this); }
GP_HUAWEIChargeConfig* GP_HUAWEIChargeConfig::Instance() { return KeptOrFound(S().huawei); }

void GP_MIChargeConfig::Awake() {
    // Set at each Awake, over any description the group already had.
    mGoup.desc = "小米";
    S().mi = this;
}
void GP_MIChargeConfig::OnDestroy() { Forget(S().mi, this); }
// Does no scene search, unlike the other stores: the result is null until this component's Awake
// has run.
GP_MIChargeConfig* GP_MIChargeConfig::Instance() {
    GP_MIChargeConfig* mi = S().mi.get();
    return engine::IsAlive(mi) ? mi : nullptr;
}

void GP_SAMSUNGChargeConfig::Awake() {
    mGoup.desc = "三星";
    engine::Debug::LogError("GP_SAMSUNGChargeConfig");
    S().samsung = this;
}
void GP_SAMSUNGChargeConfig::OnDestroy() { Forget(S().samsung, this); }
GP_SAMSUNGChargeConfig* GP_SAMSUNGChargeConfig::Instance() { return KeptOrFound(S().samsung); }

void GP_VIVOChargeConfig::Awake() {
    mGoup.desc = "VIVO";
    engine::Debug::LogError("GP_VIVOChargeConfig");
    S().vivo = this;
}
void GP_VIVOChargeConfig::OnDestroy() { Forget(S().vivo, this); }
GP_VIVOChargeConfig* GP_VIVOChargeConfig::Instance() { return KeptOrFound(S().vivo); }

void GP_OppoChargeConfig::Awake() {
    // Keeps the object through scene changes, so the charge points stay available after the scene
    // that brought them.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    S().oppo = this;
    // Rebuilt from the codes the groups hold now. The values point at this component's own
    // members, and if two groups share a code the later one in the list wins.
    maps.clear();
    for (GPChargeConfigGroup* group : {&mGoupIN, &mGoupID, &mGoupTW, &mGoupVN, &mGoupTH, &mGoupPH, &mGoupMY})
        maps[group->code] = group;
    // The check serves whoever edits the configuration, so it runs in the editor only.
    if (engine::Device::Platform() == engine::RuntimePlatform::Editor) validCharges();
}

void GP_OppoChargeConfig::OnDestroy() { Forget(S().oppo, this); }

GP_OppoChargeConfig* GP_OppoChargeConfig::Instance() { return KeptOrFound(S().oppo); }

bool GP_OppoChargeConfig::isValidCountry(const std::string& code) const {
    std::string upper = code;
    // Group codes have to be upper case for this to match: "tw" is looked up as "TW". The unsigned
    // char parameter matters, since toupper is undefined for negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return maps.count(upper) > 0;
}

const GP_ChargeItem* GP_OppoChargeConfig::findByChargeIndex(const std::string& code, int index) {
    GP_OppoChargeConfig* oppo = Instance();
    if (!oppo) return nullptr;
    auto it = oppo->maps.find(code);
    // A code without a group falls back to the Taiwan group. The code is compared as given, with
    // no change of case, so pass it as the groups spell it.
    const GPChargeConfigGroup* group = it != oppo->maps.end() ? it->second : &oppo->mGoupTW;
    return group ? group->find(index) : nullptr;
}

// This order decides which groups validCharges compares with each other and how the saved file is
// laid out.
std::vector<const GPChargeConfigGroup*> GP_OppoChargeConfig::groupsInOrder() const {
    return {&mGoupIN, &mGoupID, &mGoupTW, &mGoupVN, &mGoupTH, &mGoupPH, &mGoupMY};
}

// Reports every problem of a group and still returns all its indexes, wrong and repeated ones
// included; an empty result therefore means that the group has no items.
std::vector<int> GP_OppoChargeConfig::checkIsEmpty(const GPChargeConfigGroup& group) {
    if (group.items.empty()) {
        engine::Debug::LogError(group.desc + " 还没有配置计费点信息");
        return {};
    }
    std::vector<int> ids;
    for (size_t i = 0; i < group.items.size(); ++i) {
        const GP_ChargeItem& item = group.items[i];
        // Positions in the messages count from 1.
        const std::string at = group.desc + " 第 " + std::to_string(i + 1);
        if (item.chargeIndex <= 0) engine::Debug::LogError(at + " 个计费配置的计费点ID不正确");
        // Looked up before the index is added, so only the second and later uses are reported.
        if (std::find(ids.begin(), ids.end(), item.chargeIndex) != ids.end())
            engine::Debug::LogError(at + " 个计费配置的计费点ID和之前的存在重复");
        ids.push_back(item.chargeIndex);
        if (item.chargeAmount <= 0)
            engine::Debug::LogError(at + " 个计费配置的计费价格不正确");
        else if (std::fmod(item.chargeAmount, 100.f) != 0.f)
            engine::Debug::LogError(at + " 个计费配置的计费价格不正确, 必须是100的正数倍");
        if (item.chargeName.empty())
            engine::Debug::LogError(at + " 个计费配置的计费点名称为空字符串, 该字符串支付界面会进行展示");
        if (item.chargeDesc.empty())
            engine::Debug::LogError(at + " 个计费配置的计费点描述不正确, 该字符串支付界面会进行展示");
    }
    return ids;
}

namespace {

bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The indexes of the reference missing in the group, then those only in the group.
void CompareIds(const std::string& desc, const std::vector<int>& reference, const std::vector<int>& ids,
                const std::string& missingText, const std::string& missingEnd) {
    // With reference 1, 2, 3 and group 2, 3, 4, this loop reports 1 as missing and the next
    // reports 4 as extra.
    for (int id : reference)
        if (!Has(ids, id)) engine::Debug::LogError(desc + missingText + std::to_string(id) + missingEnd);
    for (int id : ids)
        if (!Has(reference, id)) engine::Debug::LogError(desc + " 多出计费点ID> " + std::to_string(id) + " 的配置");
}

}  // namespace

// Compares each group with the one just before it, not with a fixed reference, so an index missing
// from a single middle group is reported there as missing and in the next group as extra.
void GP_OppoChargeConfig::validCharges() const {
    std::vector<int> previous;  // empty before the first group
    for (const GPChargeConfigGroup* group : groupsInOrder()) {
        std::vector<int> ids = checkIsEmpty(*group);
        // An empty group was reported as such; comparing it, or with it, tells nothing more.
        if (!previous.empty() && !ids.empty())
            CompareIds(group->desc, previous, ids, " 缺少计费点ID> ", " 的配置");
        // Replaced even by an empty list, so the group after an empty one is not compared either.
        previous = std::move(ids);
    }
}

// Uses the rows of U3DPayConfig as the reference for all seven groups, so both components have to
// be loaded together.
void GP_OppoChargeConfig::validToGP() const {
    U3DPayConfig* config = U3DPayConfig::getInstance();
    if (!config) {
        engine::Debug::LogError("请保持和U3DPayConfig在同一个场景中");
        return;
    }
    if (config->GPPayItems.empty()) {
        engine::Debug::LogError("U3DPayConfig上没有检测到计费配置");
        return;
    }
    const std::vector<int> rows = config->getAllChargeIdsOfConfig();
    for (const GPChargeConfigGroup* group : groupsInOrder()) {
        std::vector<int> ids = checkIsEmpty(*group);
        if (!ids.empty()) CompareIds(group->desc, rows, ids, " 缺少计费点ID： ", "");
    }
}

// Restores only the descriptions used in messages and in the saved file; codes and items stay
// untouched.
void GP_OppoChargeConfig::resetNames() {
    mGoupIN.desc = "印度";
    mGoupID.desc = "印度尼西亚";
    mGoupTW.desc = "台湾";
    mGoupVN.desc = "越南";
    mGoupTH.desc = "泰国";
    mGoupPH.desc = "菲律宾";
    mGoupMY.desc = "马来西亚";
}

bool GP_OppoChargeConfig::saveToLocal() const {
    // The ordered type writes members in the order given here, where plain nlohmann::json would
    // sort them by key.
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const GPChargeConfigGroup* group : groupsInOrder()) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const GP_ChargeItem& item : group->items) {
            // The library turns a brace list into an object only if each entry is a pair starting
            // with a string, so new members must keep that form. Month flag, type and the group's
            // code are not written.
            items.push_back({{"chargeIndex", item.chargeIndex},
                             {"chargeAmount", UNumberText::ShortestDouble(item.chargeAmount)},
                             {"chargeName", item.chargeName},
                             {"chargeDesc", item.chargeDesc}});
        }
        groups.push_back({{"desc", group->desc}, {"items", std::move(items)}});
    }
    // One tab per level; invalid UTF-8 in names is replaced rather than making dump throw. The
    // caller learns from the result whether the write succeeded.
    return engine::Files::WriteAtomic(engine::Files::PersistentDataPath() / "oppo_charge.json",
                                      groups.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace));
}
