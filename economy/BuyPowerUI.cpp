#include "economy/BuyPowerUI.h"

#include "engine/core/TypeRegistry.h"
#include "framework/UPanelManager.h"
#include "kit/Popup.h"
#include "kit/BackKey.h"

void BuyPowerUI::Show() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(C_NAME);
}

void BuyPowerUI::_Awake() {
    SetBackKey(this, &BuyPowerUI::ClickClose);
}

void BuyPowerUI::ClickClose() { Popup::ClosePanel(this, popAnim.get()); }

ENGINE_REGISTER(BuyPowerUI, UVisualPanel) {
    type.Field("popAnim", &BuyPowerUI::popAnim);
    type.Method("ClickClose", &BuyPowerUI::ClickClose);
}
