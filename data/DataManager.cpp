/*
 * Runs the data start-up steps, stores item counts and levels as preferences, tells listeners
 * about changes and carries purchases to the payment facade. A count or level change is saved
 * first and then announced through sendListener, so a listener that reads the value back gets the
 * new one. Changes to the coin id are redirected to the current chapter's own currency. A purchase
 * goes from dealPay through dealPayCustom to DataLinks::Pay, and the answer returns through
 * callback_dealPay, which informs the caller before it scores a real-money charge. The listener
 * list and the details of the latest purchase are shared static state, cleared on reset.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "data/ACChapterDataManager.h"
#include "data/BaseConfigManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataLinks.h"
#include "data/DataManagerFood.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerNPC.h"
#include "data/DataManagerShop.h"
#include "data/DataManagerTask.h"
#include "data/EnumManager.h"
#include "data/PlayerDataManager.h"
#include "data/SkillDataManager.h"
#include "data/StuffDataManager.h"
#include "data/UDataUtils.h"
#include "data/UserJudgeManager.h"
#include "data/PlayerPrefKey.h"
#include "engine/core/Math.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"

namespace {

// ---- start-up steps

struct InitStep {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*run)();
};

// Array order is execution order, and InitStepNames reads the same table, so a step added here
// shows up in both.
const InitStep kInitSteps[] = {
    {"BaseConfigManager::Init", [] { BaseConfigManager::Instance().Init(); }},
    {"DataManagerLevel::Init", [] { DataManagerLevel::Instance().Init(); }},
    {"StuffDataManager::Init", [] { StuffDataManager::Instance().Init(); }},
    {"DataManagerFood::InitFoodData", [] { DataManagerFood::Instance().InitFoodData(); }},
    {"DataManagerNPC::Init", [] { DataManagerNPC::Init(); }},
    {"DataManagerShop::Init", [] { DataManagerShop::Init(); }},
    {"DataManagerGuide::Init", [] { DataManagerGuide::Init(); }},
    {"DataManagerTask::Init", [] { DataManagerTask::Init(); }},
    {"SkillDataManager::InitData", [] { SkillDataManager::Instance().InitData(); }},
    {"ChapterDataManager::InitData", [] { ChapterDataManager::Instance().InitData(); }},
    {"ACChapterDataManager::InitData", [] { ACChapterDataManager::Instance().InitData(); }},
    {"AutoBuildDataManager::Init", [] { DataLinks::AutoBuildInit(); }},
    {"AutoRankDataManager::ReadLoaclName", [] { DataLinks::AutoRankReadLoaclName(); }},
    {"AutoRankDataManager::ParseRewardData", [] { DataLinks::AutoRankParseReward(); }},
};

// ---- listeners

struct ListenerEntry {
    std::string method;
    // Object and method together identify a listener; those added by owner alone use an empty
    // method name.
    const void* object = nullptr;
    DataManager::Action action;
    // Left empty when the listener has no lifetime test; sendListener then calls it until it is
    // removed.
    std::function<bool()> alive;
    // Entries are shared with the snapshots that sendListener walks, so this flag reaches a round
    // already under way, which erasing from the list alone would not.
    bool removed = false;
};

std::vector<std::shared_ptr<ListenerEntry>>& Listeners() {
    static std::vector<std::shared_ptr<ListenerEntry>> listeners;
    return listeners;
}

ENGINE_ON_RESET(DataManager) {
    // Marked before the list is cleared, so a notification round interrupted by the reset calls
    // none of the remaining listeners.
    for (auto& entry : Listeners()) entry->removed = true;
    Listeners().clear();
    DataManager::onInitStep = nullptr;
    DataManager::s_data = nullptr;
    DataManager::s_reason = UDealPayReason::购买;
    DataManager::s_countOrLevel = 0;
    DataManager::s_levelUp = 0;
}

constexpr int kCoin = static_cast<int>(EnumManager::CurrentType::Coin);

std::string CountKey(int id) { return DataManager::KEY_COUNT + std::to_string(id); }
std::string LevelKey(int id) { return DataManager::KEY_LEVEL + std::to_string(id); }

}  // namespace

// ---- start-up

void DataManager::Init() {
    for (const InitStep& step : kInitSteps) {
        step.run();
        // Reported after the step has run, so the name means finished, not started.
        if (onInitStep) onInitStep(step.name);
    }
}

std::vector<std::string> DataManager::InitStepNames() {
    std::vector<std::string> names;
    for (const InitStep& step : kInitSteps) names.emplace_back(step.name);
    return names;
}

// ---- counters

int DataManager::getCount(int id) { return UPlayerUtils::GetInt(CountKey(id), 0); }

int DataManager::getCount(const UDataBase* data) { return data ? getCount(data->id) : 0; }

// The writing calls and useCount pass their id through here; getCount(int) does not and reads the
// key exactly as given. A result of 0 for the coin id means the chapter has no currency.
int DataManager::CountTarget(int id) {
    if (id != kCoin) return id;
    int target = ChapterDataManager::ChapterMoneyTypeOf(PlayerDataManager::curChapter);
    if (target == 0) TavroLog::Error("当前章节没有货币, 道具2不能修改:", PlayerDataManager::curChapter);
    return target;
}

void DataManager::StoreCount(int target, long long value) {
    // The sum arrives as a 64-bit value and is clamped before narrowing: 2147483600 + 100 is
    // stored as 2147483647 instead of wrapping to a negative count.
    UPlayerUtils::Save(CountKey(target), static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX)));
}

void DataManager::addCount(int id, int count) {
    int target = CountTarget(id);
    // Both parts are tested because 0 signals failure only for the coin id; any other id comes
    // back unchanged.
    if (id == kCoin && target == 0) return;
    StoreCount(target, static_cast<long long>(getCount(target)) + count);
    // Listeners get the id the caller used, not the target, so a coin change is announced as the
    // coin even though another item's count was written.
    sendListener(id);
}

void DataManager::setCount(int id, int count) {
    int target = CountTarget(id);
    if (id == kCoin && target == 0) return;
    StoreCount(target, count);
    sendListener(id);
}

bool DataManager::useCount(int id, int useCount) {
    // A negative amount would raise the count in the subtraction below, so it is refused.
    if (useCount < 0) {
        TavroLog::Error("使用数量不能为负:", id, useCount);
        return false;
    }
    int target = CountTarget(id);
    if (id == kCoin && target == 0) return false;
    // Read from the target, because a coin balance lives under the chapter's currency.
    int owned = getCount(target);
    if (owned < useCount) return false;
    // Using nothing succeeds without a write or a notification.
    if (useCount == 0) return true;
    // Passes the original id, so setCount finds the same target again and announces the id the
    // caller knows. With 5 owned and 3 used, 2 are stored.
    setCount(id, owned - useCount);
    return true;
}

bool DataManager::isGet(const UDataBase* data) { return getCount(data) > 0; }

int DataManager::getLevel(const UDataBase* data) { return data ? getLevel(data->id, 1) : 1; }

// The second argument is only the answer for an item without a stored level; nothing is written.
int DataManager::getLevel(int id, int level) { return UPlayerUtils::GetInt(LevelKey(id), level); }

void DataManager::setLevel(const UDataBase* data, int level) {
    if (data) setLevel(data->id, level);
}

void DataManager::setLevel(int id, int level) {
    UPlayerUtils::Save(LevelKey(id), level);
    sendListener(id);
}

void DataManager::addLevel(const UDataBase* data, int level) {
    if (data) addLevel(data->id, level);
}

void DataManager::addLevel(int id, int level) {
    // An item without a stored level counts as level 1, so adding 1 stores 2. The 64-bit sum keeps
    // the addition from overflowing before the clamp.
    long long sum = static_cast<long long>(getLevel(id, 1)) + level;
    setLevel(id, static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
}

UDataType DataManager::getType(const UDataBase* data) { return UDataUtils::GetDataType(data); }

UDataType DataManager::getTypeByID(int id) { return UDataUtils::GetDataTypeById(id); }

// ---- listeners

void DataManager::AddListenerEntry(ListenerKey key, Action callback, std::function<bool()> alive) {
    // Tested before the removal, so an empty callback leaves an existing listener in place.
    if (!callback) return;
    // Adding the same key again replaces the old listener and moves it to the end of the calling
    // order. It must come before key.method is moved from.
    RemoveListenerEntry(key);
    auto entry = std::make_shared<ListenerEntry>();
    entry->object = key.object;
    entry->method = std::move(key.method);
    entry->action = std::move(callback);
    entry->alive = std::move(alive);
    Listeners().push_back(std::move(entry));
}

void DataManager::RemoveListenerEntry(const ListenerKey& key) {
    std::erase_if(Listeners(), [&key](const std::shared_ptr<ListenerEntry>& entry) {
        if (entry->object != key.object || entry->method != key.method) return false;
        entry->removed = true;
        return true;
    });
}

// An owner has one listener of this kind: a second call replaces the first.
void DataManager::addListener(const void* owner, Action callback) {
    if (!owner) return;
    AddListenerEntry({owner, ""}, std::move(callback));
}

void DataManager::removeListener(const void* owner) { RemoveListenerEntry({owner, ""}); }

int DataManager::listenerCount() { return static_cast<int>(Listeners().size()); }

void DataManager::sendListener(int id) {
    // The listeners subscribed when the change happened; removals since then are skipped.
    std::vector<std::shared_ptr<ListenerEntry>> snapshot = Listeners();
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        if (entry->alive && !entry->alive()) {
            // This changes the live list while the loop walks its own snapshot, so the iteration
            // is not disturbed.
            RemoveListenerEntry({entry->object, entry->method});
            continue;
        }
        // An exception from one callback is logged and the rest still run; it never reaches the
        // code that changed the count.
        try {
            entry->action(id);
        } catch (const std::exception& e) {
            engine::Debug::LogException(std::string("DataManager 监听回调异常: ") + e.what());
        } catch (...) {
            engine::Debug::LogException("DataManager 监听回调异常");
        }
    }
}

// ---- prices

int DataManager::getPayParam(const UDataBase* data, UDealPayReason reason, int buyCount) {
    // For a purchase the parameter is the count, for an upgrade the target level: level 3 asks for
    // 4. Other reasons have no rule here, so 一键满级 needs its level given through the Custom calls.
    switch (reason) {
        case UDealPayReason::购买: return buyCount;
        case UDealPayReason::升级: return engine::Mathf::SaturateToInt(1LL + getLevel(data));
        default: TavroLog::Error("该方法忘记实现!通知 韦澜 增加接口"); return 0;
    }
}

std::shared_ptr<const DataPayItem> DataManager::getPayItem(const UDataBase* data, UDealPayReason reason, int buyCount) {
    return getPayItemCustom(data, reason, getPayParam(data, reason, buyCount));
}

std::shared_ptr<const DataPayItem> DataManager::getPayItemCustom(const UDataBase* data, UDealPayReason reason,
                                                                 int countOrLevel) {
    if (!data) {
        TavroLog::Error("计费数据为空");
        return nullptr;
    }
    return DataLinks::PayConfigItem(data->id, countOrLevel, reason, false);
}

// ---- purchases

std::shared_ptr<const DataChargeItem> DataManager::getChargeItem(int chargeID) { return DataLinks::ChargeItem(chargeID); }

void DataManager::dealPay(const UDataBase* data, UDealPayReason reason, PayAction action, int pageID, int buyCount) {
    dealPayCustom(data, reason, getPayParam(data, reason, buyCount), std::move(action), pageID);
}

void DataManager::dealPayCustom(const UDataBase* data, UDealPayReason reason, int countOrLevel, PayAction action,
                                int pageID) {
    if (!data) {
        TavroLog::Error("计费数据为空");
        if (action) action(false);
        return;
    }
    // These hold the latest purchase only and the next one overwrites them; what the answer needs
    // is kept per purchase in the PayContext. Raising an item from level 3 to 7 gives s_levelUp 4.
    s_data = data;
    s_reason = reason;
    s_countOrLevel = countOrLevel;
    s_levelUp = engine::Mathf::SaturateToInt(static_cast<long long>(countOrLevel) - getLevel(data));
    if (pageID == -1) pageID = DataLinks::TopChargePageId();

    // Shared ownership keeps the context alive when the answer comes after this function has
    // returned, and lets all copies of the answer see the same action.
    auto context = std::make_shared<PayContext>(PayContext{std::move(action), reason, data->id});
    auto answer = [context](int code, const std::string&, int value1, int value2) {
        // The facade answers once; a second answer for the same purchase is ignored.
        if (!context->action) return;
        callback_dealPay(*context, code, value1, value2);
        // Clearing marks the purchase as answered and releases whatever the caller's action had
        // captured.
        context->action = nullptr;
    };
    std::shared_ptr<const DataPayItem> entry = getPayItemCustom(data, reason, countOrLevel);
    switch (reason) {
        case UDealPayReason::升级:
            DataLinks::Pay(DataLinks::PayKind::Upgrade, entry, data->id, countOrLevel, pageID, answer);
            break;
        case UDealPayReason::一键满级:
            // Stored before the payment starts, so the id is recorded whatever the answer turns
            // out to be.
            SaveQickUpgradeId(data->id);
            DataLinks::Pay(DataLinks::PayKind::QuickUpgrade, entry, data->id, countOrLevel, pageID, answer);
            break;
        case UDealPayReason::购买:
            // Only an entry with a charge id counts as a click on a paid button; a missing entry
            // is not scored but still goes on to the facade.
            if (entry && entry->chargeId > 0)
                UserJudgeManager::Instance().CalculateAbility(EnumManager::FixBouncePos::主动点击计费按钮, 0);
            DataLinks::Pay(DataLinks::PayKind::Buy, entry, data->id, countOrLevel, pageID, answer);
            break;
        default:
            TavroLog::Error("不支持的计费原因:", static_cast<int>(reason));
            // No facade call is made on this path, so the caller has to be answered here.
            if (context->action) context->action(false);
            break;
    }
}

void DataManager::SaveQickUpgradeId(int id) { UPlayerUtils::Save("SaveQickUpgradeId", id); }

void DataManager::callback_dealPay(const PayContext& context, int code, int itemID, int payType) {
    constexpr int kStoreCharge = 4;  // the facade's pay type of a real-money charge
    bool success = code == 1;
    // The caller's action runs for failures too, and before the scoring, so it sees the state from
    // before the charge was counted.
    context.action(success);
    if (success && payType == kStoreCharge) ScoreCharge(itemID);
}

void DataManager::ScoreCharge(int itemID) {
    if (itemID > kLastChargePointId) return;
    // Decided before the flag is saved below; only the chef pack can count as the first, and only
    // once.
    bool first = itemID == kChargeChefPack && UPlayerUtils::GetInt(PlayerPrefKey::IsFirstLevelFour, 0) == 0;
    UserJudgeManager::Instance().CalculateAbility(
        first ? EnumManager::FixBouncePos::成功第一次礼包付费 : EnumManager::FixBouncePos::成功付费, 0);
    if (first) UPlayerUtils::Save(PlayerPrefKey::IsFirstLevelFour, 1);
    // Made for each charge that gets this far; the three packs below add a second call with their
    // own id.
    PlayerDataManager::SetUserBuyCharge(EnumManager::ItemID::NULL_);
    switch (itemID) {
        case kChargeChefPack: PlayerDataManager::SetUserBuyCharge(EnumManager::ItemID::厨师大礼包); break;
        case kChargeTastyPack: PlayerDataManager::SetUserBuyCharge(EnumManager::ItemID::美味大礼包); break;
        case kChargeSpicyPack: PlayerDataManager::SetUserBuyCharge(EnumManager::ItemID::香辣大礼包); break;
        default: break;
    }
}

bool DataManager::isIOS() {
    // Either sign is enough: an iOS build counts on any device, and with the link unset the device
    // platform still decides.
    return DataLinks::IosBuild() || engine::Device::Platform() == engine::RuntimePlatform::IPhone;
}

bool DataManager::isGP() { return DataLinks::GpGame(); }
