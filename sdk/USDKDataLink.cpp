/*
 * Connects the game data's link table to the SDK bridge, so that game data can ask for prices,
 * payments, server values and levels without using the bridge's types. Price entries are
 * translated by FromFacade on the way out and turned back by ToFacade when a purchase is made, so
 * the payment calls receive the very object that was handed out. A static initialiser fills the
 * table, and the lambdas look up their services only when called.
 */
#include "sdk/USDKDataLink.h"

#include "data/DataLinks.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKSupport.h"
#include "sdk/UCommon.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKManager.h"
#include "sdk/UServerData.h"
#include "sdk/UUser.h"

namespace {

// Tells the facade's own entries from anything else kept as a source.
struct FacadeEntry {
    // This share keeps the original entry alive for as long as a game-data item refers to it.
    std::shared_ptr<const USDKUtils::UPayItem> entry;
};

}  // namespace

// The fields are a copy made at this moment; the item does not follow later changes of the entry.
// A null entry gives null, so "no price" passes through unchanged.
std::shared_ptr<const DataPayItem> USDKDataLink::FromFacade(std::shared_ptr<const USDKUtils::UPayItem> entry) {
    if (!entry) return nullptr;
    auto item = std::make_shared<DataPayItem>();
    item->id = entry->id;
    item->count = entry->count;
    item->reason = entry->reason();
    item->priceInCoin = entry->priceInCoin;
    item->priceInDiamond = entry->priceInDiamond;
    item->priceInRMB = entry->priceInRMB;
    item->chargeId = entry->chargeId;
    // The entry is moved away here, so this has to come after the last field read from it.
    item->source = std::make_shared<const FacadeEntry>(FacadeEntry{std::move(entry)});
    return item;
}

std::shared_ptr<const USDKUtils::UPayItem> USDKDataLink::ToFacade(const std::shared_ptr<const DataPayItem>& entry) {
    if (!entry || !entry->source) return nullptr;
    return static_cast<const FacadeEntry*>(entry->source.get())->entry;
}

// Each assignment replaces the link whole, so running this again is harmless to the links it sets.
// It runs during static initialisation, so DataLinks::Get must already work then, and services
// must be reached inside the lambdas, not here.
void USDKDataLink::Fill() {
    using USDKUtils::UPay;
    DataLinks::Links& links = DataLinks::Get();
    links.payConfigItem = [](int itemId, int count, UDealPayReason reason, bool forceMath) {
        return FromFacade(UPay::GetPayConfigItem(itemId, count, reason, forceMath));
    };
    links.chargeItem = [](int chargeId) -> std::shared_ptr<const DataChargeItem> {
        auto charge = UPay::GetCharge(chargeId);
        // An unknown charge stays null rather than becoming an item with empty fields, so callers
        // can tell the two apart.
        if (!charge) return nullptr;
        return std::make_shared<const DataChargeItem>(DataChargeItem{charge->cId, charge->desc, charge->money});
    };
    links.pay = [](DataLinks::PayKind kind, std::shared_ptr<const DataPayItem> entry, int itemId, int countOrLevel,
                   int pageId, DataLinks::PayAnswer answer) {
        // The answer is captured by value because it may be called after this link has returned.
        // The result is split into code and message, which keeps the bridge's result type out of
        // the game data; an empty answer is allowed.
        auto callback = [answer](USDKUtils::UPayResult result, int value1, int value2) {
            if (answer) answer(result.code, result.message, value1, value2);
        };
        auto facadeEntry = ToFacade(entry);
        // There is no default case: a new PayKind needs its own case here, or nothing is bought
        // and the answer is not called.
        switch (kind) {
            case DataLinks::PayKind::Buy:
                UPay::Buy(facadeEntry, itemId, countOrLevel, pageId, true, callback, true);
                break;
            case DataLinks::PayKind::Upgrade: UPay::Upgrade(facadeEntry, itemId, countOrLevel, pageId, callback, true); break;
            case DataLinks::PayKind::QuickUpgrade:
                UPay::QuickUpgrade(facadeEntry, itemId, countOrLevel, pageId, callback, true);
                break;
        }
    };
    links.topChargePageId = [] { return USDKUtils::UCommon::TopChargePageId(); };
    links.serverParamI = [](const std::string& key, int32_t defaultValue) {
        return USDKUtils::UServerData::GetServerParamI(key, defaultValue);
    };
    links.serverParamS = [](const std::string& key, const std::string& defaultValue) {
        return USDKUtils::UServerData::GetServerParamS(key, defaultValue);
    };
    links.dynamicChargeConfig = [](DataLinks::DynamicChargeAnswer answer) {
        KVXSDK::getDynamicChargeConfig(std::move(answer));
    };
    // An empty optional means there is no SDKSupport, which a caller could not tell from a real
    // level 0 if a plain number were returned.
    links.sdkCurLevel = []() -> std::optional<int32_t> {
        if (SDKSupport* sdk = SDKSupport::instance()) return sdk->curLevel;
        return std::nullopt;
    };
    links.sdkMaxLevel = []() -> std::optional<int32_t> {
        if (SDKSupport* sdk = SDKSupport::instance()) return sdk->maxLevel;
        return std::nullopt;
    };
    links.sdkSetLevels = [](int32_t curLevel, int32_t maxLevel) {
        // Both levels are set together; without the support object the call has no effect and
        // reports nothing.
        if (SDKSupport* sdk = SDKSupport::instance()) {
            sdk->curLevel = curLevel;
            sdk->maxLevel = maxLevel;
        }
    };
    links.iosBuild = [] { return USDKManager::Instance().scriptDefineSymbol == "ios"; };
    links.gpGame = [] { return USDKLinker::Instance().isGPGame; };
    links.nickName = [] { return USDKUtils::UUser::NickName(); };
}

namespace {
// The variable exists only for its initialiser, which calls Fill; the attribute stops a warning
// about its never being read.
[[maybe_unused]] const bool kFilled = [] {
    USDKDataLink::Fill();
    return true;
}();
}  // namespace
