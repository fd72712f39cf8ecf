/*
 * Fills item icons and keeps a row of them in step with a reward list. ShowRow walks the entries,
 * taking an icon from the caller's list or instantiating one, and passes each to FlushItemIcon.
 * The list belongs to the caller and keeps the icons between calls.
 */
#include "kit/ItemIcon.h"

#include <string>

#include "data/DataManagerShop.h"
#include "data/UDataItem.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroMonoUtil.h"

void ItemIcon::FlushItemIcon(const UDataItem* itemData, int num) {
    if (numTxt) {
        // The count is written before the data check, so it is right even when the item is
        // unknown.
        numTxt->text = std::to_string(num);
        numTxt->gameObject()->SetActive(num > 0);
    }
    if (!itemData) {
        engine::Debug::LogError("道具图标缺少道具数据");
        return;
    }
    if (itemImg) LoadSpriteManager::LoadSpriteByName(itemImg.get(), itemData->icon, false);
}

bool ItemIcon::ShowRow(engine::Transform* parent, std::vector<engine::Ref<ItemIcon>>& icons,
                       const std::vector<UDataReward>& entries) {
    // Dropping dead icons first closes the gaps, so every index below icons.size() holds a live
    // one.
    std::erase_if(icons, [](const engine::Ref<ItemIcon>& icon) { return !engine::IsAlive(icon.get()); });
    size_t shown = 0;
    bool made = true;
    for (const UDataReward& e : entries) {
        ItemIcon* icon = shown < icons.size() ? icons[shown].get() : nullptr;
        if (!icon) {
            engine::GameObject* tmpl = engine::Assets::Load(kPrefabPath);
            if (!tmpl || !parent) {
                engine::Debug::LogError(std::string("奖励图标无法创建：") + (tmpl ? "缺少父节点" : kPrefabPath));
                made = false;
                break;
            }
            engine::GameObject* copy = engine::Instantiate(tmpl, parent);
            TavroMonoUtil::ResetLocal(copy->transform());
            icon = copy->GetComponent<ItemIcon>();
            if (!icon) {
                engine::Debug::LogError(std::string(kPrefabPath) + "上没有ItemIcon");
                // The copy is already under the parent, so it is destroyed rather than left there
                // as a stray object.
                engine::Object::Destroy(copy);
                made = false;
                break;
            }
            icons.emplace_back(icon);
        }
        icon->gameObject()->SetActive(true);
        icon->FlushItemIcon(DataManagerShop::GetItemDataById(e.itemId), e.count);
        ++shown;
    }
    // Also runs after a break. With 3 icons and 2 entries, icons 0 and 1 are refilled and icon 2
    // is hidden.
    for (size_t i = shown; i < icons.size(); ++i)
        if (ItemIcon* icon = icons[i].get()) icon->gameObject()->SetActive(false);
    return made;
}

ENGINE_REGISTER(ItemIcon, engine::Component) {
    type.Field("itemImg", &ItemIcon::itemImg);
    type.Field("numTxt", &ItemIcon::numTxt);
}
