/*
 * Forwards calls from the game data to functions that other rooms have put into one shared Links
 * record. Each wrapper tests its std::function first, because calling an empty one throws
 * std::bad_function_call, and answers with a fallback instead. Wrappers that go through Check also
 * report the empty link; the others fall back silently. Nothing is cached here, so a link replaced
 * at run time takes effect on the next call.
 */
#include "data/DataLinks.h"

#include "framework/RoomLink.h"

DataLinks::Links& DataLinks::Get() {
    // Function-local so that the rooms' static initialisers may fill it in any order.
    static Links links;
    return links;
}

bool DataLinks::Check(bool linked, const char* name) { return RoomLink::Present(linked, name); }

std::shared_ptr<const DataPayItem> DataLinks::PayConfigItem(int itemId, int count, UDealPayReason reason,
                                                            bool forceMath) {
    if (!Check(static_cast<bool>(Get().payConfigItem), "USDKUtils::UPay::GetPayConfigItem")) return nullptr;
    return Get().payConfigItem(itemId, count, reason, forceMath);
}

std::shared_ptr<const DataChargeItem> DataLinks::ChargeItem(int chargeId) {
    if (!Check(static_cast<bool>(Get().chargeItem), "USDKUtils::UPay::GetCharge")) return nullptr;
    return Get().chargeItem(chargeId);
}

void DataLinks::Pay(PayKind kind, std::shared_ptr<const DataPayItem> entry, int itemId, int countOrLevel, int pageId,
                    PayAnswer answer) {
    // The refusal is delivered before this call returns, so the caller must be ready for its
    // answer by then; code 0 makes DataManager::callback_dealPay report failure.
    if (!Check(static_cast<bool>(Get().pay), "USDKUtils::UPay")) {
        if (answer) answer(0, "no pay facade", -1, -1);
        return;
    }
    Get().pay(kind, std::move(entry), itemId, countOrLevel, pageId, std::move(answer));
}

// −1 is also what dealPayCustom takes as no page given, so without the link the payment goes on
// with −1.
int32_t DataLinks::TopChargePageId() { return Get().topChargePageId ? Get().topChargePageId() : -1; }

int32_t DataLinks::ServerParamI(const std::string& key, int32_t defaultValue) {
    return Get().serverParamI ? Get().serverParamI(key, defaultValue) : defaultValue;
}

std::string DataLinks::ServerParamS(const std::string& key, const std::string& defaultValue) {
    return Get().serverParamS ? Get().serverParamS(key, defaultValue) : defaultValue;
}

void DataLinks::DynamicChargeConfig(DynamicChargeAnswer answer) {
    if (Get().dynamicChargeConfig) Get().dynamicChargeConfig(std::move(answer));
}

// An empty optional covers both an unset link and a link that finds no component; callers can't
// tell them apart.
std::optional<int32_t> DataLinks::SdkCurLevel() { return Get().sdkCurLevel ? Get().sdkCurLevel() : std::nullopt; }

std::optional<int32_t> DataLinks::SdkMaxLevel() { return Get().sdkMaxLevel ? Get().sdkMaxLevel() : std::nullopt; }

void DataLinks::SdkSetLevels(int32_t curLevel, int32_t maxLevel) {
    if (Get().sdkSetLevels) Get().sdkSetLevels(curLevel, maxLevel);
}

bool DataLinks::IosBuild() { return Get().iosBuild && Get().iosBuild(); }

bool DataLinks::GpGame() { return Get().gpGame && Get().gpGame(); }

std::string DataLinks::NickName() { return Get().nickName ? Get().nickName() : std::string(); }

void DataLinks::AutoBuildInit() {
    if (Check(static_cast<bool>(Get().autoBuildInit), "AutoBuildDataManager::Init")) Get().autoBuildInit();
}

void DataLinks::AutoRankReadLoaclName() {
    if (Check(static_cast<bool>(Get().autoRankReadLoaclName), "AutoRankDataManager::ReadLoaclName"))
        Get().autoRankReadLoaclName();
}

void DataLinks::AutoRankParseReward() {
    if (Check(static_cast<bool>(Get().autoRankParseReward), "AutoRankDataManager::ParseRewardData"))
        Get().autoRankParseReward();
}
