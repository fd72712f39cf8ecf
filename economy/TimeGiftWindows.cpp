#include "economy/TimeGiftWindows.h"

#include <string>

#include "data/PlayerPrefKey.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ResetRegistry.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"

ENGINE_ON_RESET(TimeGiftWindows) { TimeGiftWindows::lastShown.reset(); }

void TimeGiftWindows::ShowPanel(ItemID giftId, bool isBounce, bool isFirstNeedBounce, ItemID itemid) {
    lastShown = ShowRequest{giftId, isBounce, isFirstNeedBounce, itemid};
    if (isBounce)
        UPlayerUtils::Save(PlayerPrefKey::BounceGiftCount, engine::Mathf::SaturateToInt(1LL + UPlayerUtils::GetInt(PlayerPrefKey::BounceGiftCount, 0)));
    if (UPanelManager* panels = UPanelManager::Instance())
        panels->OpenPanel(kPanelName);
    else
        engine::Debug::Log(std::string("TimeGiftWindows: no panel manager, gift pack ") +
                           std::to_string(static_cast<int>(giftId)) + " not shown");
}
