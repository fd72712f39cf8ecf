/*
 * Keeps three lists of table rows that Init fills and an engine reset turns back to null. The
 * lookups scan their list in table order, so the first match wins, and a list not yet loaded ends
 * in the same logged error as a missing row.
 */
#include "data/DataManagerShop.h"

#include "engine/core/ResetRegistry.h"
#include "framework/TavroLog.h"
#include "framework/UDataManager.h"

namespace {

ENGINE_ON_RESET(DataManagerShop) {
    DataManagerShop::shopList.reset();
    DataManagerShop::itemList.reset();
    DataManagerShop::stageList.reset();
}

// Logs for a null and for an empty list alike, but returns null only for the first, so callers
// check for null before iterating. The pointer leads into the static optional and does not outlive
// a reset.
template <class T>
const std::vector<T*>* CheckedList(const std::optional<std::vector<T*>>& list) {
    if (!list || list->empty()) TavroLog::Error("数值为空");
    return list ? &*list : nullptr;
}

}  // namespace

void DataManagerShop::Init() {
    shopList = UDataManager::Find<UDataShop>("", "");
    itemList = UDataManager::Find<UDataItem>("", "");
    stageList = UDataManager::Find<UDataStage>("", "");
}

UDataItem* DataManagerShop::GetItemDataById(int itemId) {
    if (itemList)
        for (UDataItem* row : *itemList)
            if (row->id == itemId) return row;
    TavroLog::Error("没有当前ID的道具", itemId);
    return nullptr;
}

const std::vector<UDataShop*>* DataManagerShop::GetShopList() { return CheckedList(shopList); }

const std::vector<UDataItem*>* DataManagerShop::GetItemList() { return CheckedList(itemList); }

UDataShop* DataManagerShop::FindShopDataBuShopId(int shopId) {
    if (shopList)
        for (UDataShop* row : *shopList)
            if (row->id == shopId) return row;
    TavroLog::Error("没有当前ID的商店", shopId);
    return nullptr;
}

UDataStage* DataManagerShop::GetStageDataByType(int stageType) {
    if (stageList)
        for (UDataStage* row : *stageList)
            if (row->itemType == stageType) return row;
    TavroLog::Error("没有当前类型的道具", stageType);
    return nullptr;
}
