#pragma once
// DataManagerShop: shop entries, items and in-level rescue items. The lists are null until Init.
#include <optional>
#include <vector>

#include "data/UDataItem.h"
#include "data/UDataShop.h"
#include "data/UDataStage.h"

class DataManagerShop {
public:
    static inline std::optional<std::vector<UDataShop*>> shopList;
    static inline std::optional<std::vector<UDataItem*>> itemList;
    static inline std::optional<std::vector<UDataStage*>> stageList;

    static void Init();
    // First item row with this id; else error "没有当前ID的道具" with the id, null.
    static UDataItem* GetItemDataById(int itemId);
    // The list; error "数值为空" first when it is null (before Init) or empty; null before Init.
    static const std::vector<UDataShop*>* GetShopList();
    static const std::vector<UDataItem*>* GetItemList();
    // First shop row with this id; else error "没有当前ID的商店" with the id, null.
    static UDataShop* FindShopDataBuShopId(int shopId);
    // First rescue-item row whose itemType is stageType; else error "没有当前类型的道具" with the
    // type, null.
    static UDataStage* GetStageDataByType(int stageType);
};
