#include "kit/ItemIcon.h"

#include <string>

#include "data/UDataItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"

void ItemIcon::FlushItemIcon(const UDataItem* itemData, int num) {
    if (numTxt) {
        numTxt->text = std::to_string(num);
        numTxt->gameObject()->SetActive(num > 0);
    }
    if (!itemData) {
        engine::Debug::LogError("道具图标缺少道具数据");
        return;
    }
    if (itemImg) LoadSpriteManager::LoadSpriteByName(itemImg.get(), itemData->icon, false);
}

ENGINE_REGISTER(ItemIcon, engine::Component) {
    type.Field("itemImg", &ItemIcon::itemImg);
    type.Field("numTxt", &ItemIcon::numTxt);
}
