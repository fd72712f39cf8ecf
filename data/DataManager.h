#pragma once
// DataManager: the player's item counts and item levels, the change listeners, the start-up of
// every catalog and the price questions of the pay configuration. Static; main thread only.
//
// Sections: start-up; counters; listeners; prices.
//
// Counters. Every currency, booster, material, energy point, gift pack and station level is an
// int kept under the id of its row: "DataManagerC" + id (count, 0 when absent) and
// "DataManagerL" + id (level), through UPlayerUtils. Item 2 is an alias for the writers
// (addCount, setCount, useCount): it stands for the currency item of the current chapter
// (PlayerDataManager::curChapter; an activity chapter's currencyType during the activity).
// Readers never alias: getCount(2) reads the plain record of id 2. With no currency to alias to,
// a writer logs and changes nothing. Every writer stores first, then notifies the id as the
// caller passed it (2, not the currency id), so a listener reads the new value.
//
// Listeners run synchronously in the order of subscription. A listener is known by its owner
// (and, for a bound method, the method): adding it again moves it to the end, and it is still
// called once per change. One removed during an announcement is not called again, even in that
// announcement; one added during an announcement is first called at the next change. A listener
// that throws is logged and the others still run. A listener bound to an engine object is
// dropped once its object is gone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/DataPayItem.h"
#include "data/UDataType.h"
#include "data/UDealPayReason.h"
#include "engine/core/Object.h"
#include "framework/UDataBase.h"

class DataManager {
public:
    static constexpr const char* KEY_COUNT = "DataManagerC";
    static constexpr const char* KEY_LEVEL = "DataManagerL";
    static constexpr const char* KEY_EXP = "DataManagerE";  // declared; nothing reads or writes it

    using Action = std::function<void(int)>;

    // ---- start-up
    // Builds every catalog, in this order: base config, levels, stations, dishes, customers,
    // shop, guides, tasks, boosters, chapters, activity chapters, then the idle buildings and the
    // idle ranking (through DataLinks; an empty link is logged and its step left out). Runs after
    // the tables are loaded (their first use loads them); running it again rebuilds everything.
    static void Init();
    // The steps of Init, in order, by the names of the operations they run.
    static std::vector<std::string> InitStepNames();
    // Told the name of each step after it ran (start-up timing, tests); empty by default.
    static inline std::function<void(std::string_view step)> onInitStep;

    // ---- counters
    static int getCount(int id);
    static int getCount(const UDataBase* data);  // 0 for null
    // Stores getCount(target) + count (nothing clamps below zero; the sum saturates at the int
    // range instead of wrapping).
    static void addCount(int id, int count);
    static void setCount(int id, int count);
    // Spends useCount: false, writing nothing, when fewer are owned or useCount < 0 (a negative
    // amount would add items); exactly the owned amount leaves 0; 0 succeeds and changes nothing.
    static bool useCount(int id, int useCount);
    static bool isGet(const UDataBase* data);  // getCount(data) > 0
    static int getLevel(const UDataBase* data);  // getLevel(data.id, 1); 1 for null
    // The stored level, `level` when absent.
    static int getLevel(int id, int level);
    static void setLevel(const UDataBase* data, int level);
    static void setLevel(int id, int level);
    // The stored level (1 when absent) + level, through setLevel.
    static void addLevel(const UDataBase* data, int level);
    static void addLevel(int id, int level);
    static UDataType getType(const UDataBase* data);
    static UDataType getTypeByID(int id);
    // The record the writers use for id: the current chapter's currency for 2, else id itself;
    // 0 (logged) for 2 when the current chapter has no currency.
    static int CountTarget(int id);

    // ---- listeners
    static void addListener(const void* owner, Action callback);
    static void removeListener(const void* owner);
    template <class T>
    static void addListener(T* object, void (T::*method)(int));
    template <class T>
    static void removeListener(T* object, void (T::*method)(int));
    static int listenerCount();

    // ---- prices (over the pay facade, DataLinks::payConfigItem)
    // The quantity or target level of a purchase: buy → buyCount; upgrade → getLevel(data) + 1;
    // any other reason is not supported: error "该方法忘记实现!通知 韦澜 增加接口", 0.
    static int getPayParam(const UDataBase* data, UDealPayReason reason, int buyCount);
    // getPayItemCustom with the quantity or level of getPayParam.
    static std::shared_ptr<const DataPayItem> getPayItem(const UDataBase* data, UDealPayReason reason, int buyCount);
    // The facade's price entry of the row for countOrLevel (GetPayConfigItem(id, countOrLevel,
    // reason, false)); null when it has none, for a null row, or while the facade is not linked.
    static std::shared_ptr<const DataPayItem> getPayItemCustom(const UDataBase* data, UDealPayReason reason,
                                                               int countOrLevel);

    // ---- purchases (over the pay facade, DataLinks::Pay)
    // Every purchase and paid upgrade of the game: the row, the reason, the caller's answer (true
    // on success) and the analytics page (-1: the top charge page). Each purchase keeps its own
    // answer, so every caller hears about its own purchase exactly once, also when another starts
    // before it is answered (the facade then refuses the newer one). The payer bookkeeping (score
    // events, "IsFirstLevelFour", the first-purchase and gift-pack flags) follows only a store
    // charge (the facade's pay type 4), never a purchase in coins, diamonds, materials or a free one.
    using PayAction = std::function<void(bool)>;
    static std::shared_ptr<const DataChargeItem> getChargeItem(int chargeID);
    static void dealPay(const UDataBase* data, UDealPayReason reason, PayAction action, int pageID, int buyCount);
    static void dealPayCustom(const UDataBase* data, UDealPayReason reason, int countOrLevel, PayAction action,
                              int pageID);
    // Stores "SaveQickUpgradeId".
    static void SaveQickUpgradeId(int id);
    // The last purchase started: its row, reason, quantity or target level, and the levels it
    // gains over the row's current level. Kept for the screens that read them.
    static inline const UDataBase* s_data = nullptr;
    static inline UDealPayReason s_reason = UDealPayReason::购买;
    static inline int s_countOrLevel = 0;
    static inline int s_levelUp = 0;
    // Charge points of the three gift packs.
    static constexpr int kChargeChefPack = 9, kChargeTastyPack = 10, kChargeSpicyPack = 11;
    static constexpr int kLastChargePointId = 14;
    // Scores a paid charge point (the player score's paid event, the first gift pack, the pack the
    // player bought), as the answer of a money purchase does; also for one granted later.
    static void ScoreCharge(int chargeId);

    // The build is for iOS (the SDK manager's channel symbol is "ios", or the device is an iPhone).
    static bool isIOS();
    // The Google Play build.
    static bool isGP();

private:
    struct PayContext {
        PayAction action;
        UDealPayReason reason;
        int itemId = 0;
    };
    static void callback_dealPay(const PayContext& context, int code, int itemID, int payType);

    struct ListenerKey {
        const void* object = nullptr;
        std::string method;  // bytes of a bound method, "" for an owner alone
        bool operator==(const ListenerKey&) const = default;
    };
    // alive: empty for a plain owner; for an engine object, whether it is still there.
    static void AddListenerEntry(ListenerKey key, Action callback, std::function<bool()> alive = nullptr);
    static void RemoveListenerEntry(const ListenerKey& key);
    template <class T>
    static ListenerKey MethodKey(T* object, void (T::*method)(int)) {
        std::string bytes(typeid(T).name());
        bytes.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return {object, std::move(bytes)};
    }
    static void sendListener(int id);
    static void StoreCount(int target, long long value);
};

template <class T>
void DataManager::addListener(T* object, void (T::*method)(int)) {
    if (!object || !method) return;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        engine::Ref<T> ref(object);
        AddListenerEntry(
            MethodKey(object, method),
            [ref, method](int id) {
                if (T* alive = ref.get()) (alive->*method)(id);
            },
            [ref] { return ref.get() != nullptr; });
    } else {
        AddListenerEntry(MethodKey(object, method), [object, method](int id) { (object->*method)(id); });
    }
}

template <class T>
void DataManager::removeListener(T* object, void (T::*method)(int)) {
    if (!object || !method) return;
    RemoveListenerEntry(MethodKey(object, method));
}
