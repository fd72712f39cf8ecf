#include "economy/ShopUI.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ULanguageManager.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/BackKey.h"

ENGINE_ON_RESET(ShopUI) { ShopUI::lastTab.reset(); }

void ShopUI::ShowUI(CallBack_Void_B OnShopClose, shopType eShopType) {
    lastTab = eShopType;
    ShopUI* ui = OpenPanel<ShopUI>(C_NAME);
    if (!ui) return;
    ui->onShopClose = std::move(OnShopClose);
    ui->curShopType = eShopType;
    static const char* const kTabKeys[] = {"", "shop_tab_diamond", "shop_tab_item", "shop_tab_power"};
    const int tab = static_cast<int>(eShopType);
    if (ui->tabTxt) ui->tabTxt->text = tab >= 1 && tab <= 3 ? ULanguageManager::GetString(kTabKeys[tab]) : "";
}

void ShopUI::_Awake() {
    SetBackKey(this, &ShopUI::ClickClose);
}

void ShopUI::ClickClose() {
    CallBack_Void_B close = std::move(onShopClose);
    onShopClose = nullptr;
    Popup::ClosePanel(this, popAnim.get());
    if (close) close(false);
}

ENGINE_REGISTER(ShopUI, UVisualPanel) {
    type.Field("popAnim", &ShopUI::popAnim);
    type.Field("tabTxt", &ShopUI::tabTxt);
    type.Method("ClickClose", &ShopUI::ClickClose);
}
