/*
 * Opens a popup showing an item's icon and the number owned, and closes it through one guarded
 * path. Show fills the panel after opening it; the use button, the close button and the back key
 * all end in CloseUI.
 */
#include "economy/ItemCostUI.h"

#include <string>

#include "data/DataManager.h"
#include "data/UDataItem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/USoundManager.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"

void ItemCostUI::Show(const UDataItem* itemData, std::function<void(int)> OkBackFunc) {
    ItemCostUI* ui = OpenPanel<ItemCostUI>(C_NAME);
    if (!ui) return;
    ui->backFunc = std::move(OkBackFunc);
    ui->itemData = itemData;
    ui->transform()->SetLocalPosition({0, 0, -900});
    USoundManager::Play("UI弹出音效");
    // Checked after opening, so a null item still gives a panel, with its picture and count left
    // as they were.
    if (!itemData) {
        engine::Debug::LogError("道具数值为空");
        return;
    }
    if (ui->itemIconImg) LoadSpriteManager::LoadSpriteByName(ui->itemIconImg.get(), itemData->icon, false);
    if (ui->itemNumTxt) ui->itemNumTxt->text = std::to_string(DataManager::getCount(itemData));
}

void ItemCostUI::_Awake() { SetBackKey(this, &ItemCostUI::CloseUI); }

void ItemCostUI::OnUseClick() { CloseUI(); }

void ItemCostUI::CloseUI() {
    // A second press during the closing animation stops here and does not start another close;
    // _OnEnable clears the flag for the next showing.
    if (closing_) return;
    closing_ = true;
    Popup::ClosePanel(this, popAnim.get());
}

ENGINE_REGISTER(ItemCostUI, UVisualPanel) {
    type.Field("itemIconImg", &ItemCostUI::itemIconImg);
    type.Field("itemNumTxt", &ItemCostUI::itemNumTxt);
    type.Field("popAnim", &ItemCostUI::popAnim);
    type.Method("OnUseClick", &ItemCostUI::OnUseClick);
    type.Method("CloseUI", &ItemCostUI::CloseUI);
}
