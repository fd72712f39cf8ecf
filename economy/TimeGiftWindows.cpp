#include "economy/TimeGiftWindows.h"

#include <string>

#include "data/PlayerPrefKey.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"
#include "kit/Popup.h"
#include "framework/UPlayerUtils.h"
#include "kit/BackKey.h"

ENGINE_ON_RESET(TimeGiftWindows) { TimeGiftWindows::lastShown.reset(); }

void TimeGiftWindows::ShowPanel(ItemID giftId, bool isBounce, bool isFirstNeedBounce, ItemID itemid) {
    lastShown = ShowRequest{giftId, isBounce, isFirstNeedBounce, itemid};
    if (isBounce)
        UPlayerUtils::Save(PlayerPrefKey::BounceGiftCount,
                           engine::Mathf::SaturateToInt(1LL + UPlayerUtils::GetInt(PlayerPrefKey::BounceGiftCount, 0)));
    if (UPanelManager* panels = UPanelManager::Instance()) {
        panels->OpenPanel(kPanelName);
        engine::GameObject* go = panels->GetPanel(kPanelName);
        TimeGiftWindows* ui = go ? go->GetComponent<TimeGiftWindows>() : nullptr;
        if (ui && ui->giftTxt) ui->giftTxt->text = ULanguageManager::GetString("gift_title_" + std::to_string(static_cast<int>(giftId)));
    } else
        engine::Debug::Log(std::string("TimeGiftWindows: no panel manager, gift pack ") +
                           std::to_string(static_cast<int>(giftId)) + " not shown");
}

void TimeGiftWindows::_Awake() {
    SetBackKey(this, &TimeGiftWindows::ClickClose);
}

void TimeGiftWindows::ClickClose() { Popup::ClosePanel(this, popAnim.get()); }

ENGINE_REGISTER(TimeGiftWindows, UVisualPanel) {
    type.Field("giftTxt", &TimeGiftWindows::giftTxt);
    type.Field("popAnim", &TimeGiftWindows::popAnim);
    type.Method("ClickClose", &TimeGiftWindows::ClickClose);
}
