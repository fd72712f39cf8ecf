#include "economy/ServerGiftWindows.h"

#include "data/PlayerPrefKey.h"
#include "economy/EconomyLinks.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UPlayerUtils.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"

void ServerGiftWindows::Show() { OpenPanel<ServerGiftWindows>(C_NAME); }

void ServerGiftWindows::_Awake() { SetBackKey(this, &ServerGiftWindows::ClickClose); }

void ServerGiftWindows::BuySuccess() {
    const int bought = UPlayerUtils::GetInt(PlayerPrefKey::BuyServerGiftCount, 0);
    UPlayerUtils::Save(PlayerPrefKey::BuyServerGiftCount, bought < INT32_MAX ? bought + 1 : bought);
    EconomyLinks::ServerGiftBuySuccess();
    ClickClose();
}

void ServerGiftWindows::ClickClose() { Popup::ClosePanel(this, popAnim.get()); }

ENGINE_REGISTER(ServerGiftWindows, UVisualPanel) {
    type.Field("popAnim", &ServerGiftWindows::popAnim);
    type.Method("ClickClose", &ServerGiftWindows::ClickClose);
}
