/*
 * Shows an item's localized name, icon and localized description in a popup. Show opens the panel
 * and fills it in one go, while _Awake places it and ties the back key to CloseUI.
 */
#include "economy/ItemDescribeUI.h"

#include "data/UDataItem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"

void ItemDescribeUI::Show(const UDataItem* itemData) {
    // Tested before opening, so a missing item leaves the screen unchanged apart from the logged
    // error.
    if (!itemData) {
        engine::Debug::LogError("道具数值为空");
        return;
    }
    ItemDescribeUI* ui = OpenPanel<ItemDescribeUI>(C_NAME);
    if (!ui) return;
    LocalizationManager& loc = LocalizationManager::Instance();
    loc.SetTextLocalization(ui->itemNameTxt.get(), itemData->name);
    if (ui->itemIconImg) LoadSpriteManager::LoadSpriteByName(ui->itemIconImg.get(), itemData->icon, true);
    loc.SetTextLocalization(ui->itemDesTxt.get(), itemData->describe);
}

void ItemDescribeUI::_Awake() {
    transform()->SetLocalPosition({0, 0, -200});
    SetBackKey(this, &ItemDescribeUI::CloseUI);
}

void ItemDescribeUI::CloseUI() {
    // The button and the back key can both arrive while the panel is animating out; only the first
    // starts the close, and _OnEnable makes the panel closable again.
    if (closing_) return;
    closing_ = true;
    Popup::ClosePanel(this, popAnim.get());
}

ENGINE_REGISTER(ItemDescribeUI, UVisualPanel) {
    type.Field("itemNameTxt", &ItemDescribeUI::itemNameTxt);
    type.Field("itemIconImg", &ItemDescribeUI::itemIconImg);
    type.Field("itemDesTxt", &ItemDescribeUI::itemDesTxt);
    type.Field("popAnim", &ItemDescribeUI::popAnim);
    type.Method("CloseUI", &ItemDescribeUI::CloseUI);
}
