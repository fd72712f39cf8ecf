/*
 * Pays out a finished season first and shows it second: Show keeps the list that the payment
 * returned and fills the icons from it, so the window displays what was granted. Show is also what
 * hands the window its data, after opening it. ClickClose, which the back key runs too, hides the
 * window and refreshes the idle screen if that is shown.
 */
#include "idle/AutoRankSettWindows.h"

#include "data/UDataItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Settings.h"
#include "framework/LocalizationManager.h"
#include "framework/UDataManager.h"
#include "idle/AutoModeUI.h"
#include "idle/AutoPopAnim.h"
#include "idle/AutoRankDataManager.h"
#include "kit/BackKey.h"
#include "kit/ItemIcon.h"
#include "kit/OpenPanel.h"

void AutoRankSettWindows::Show(int rank) {
    AutoRankDataManager& data = AutoRankDataManager::Instance();
    std::vector<ACBirthRewadData> paid;
    {
        // The inner scope ends the batch before the panel opens, so the season is paid and left
        // even when OpenPanel returns null.
        engine::Settings::Batch step;
        paid = data.PayRankReward(rank);
        data.SetApplyRank(false);
    }
    AutoRankSettWindows* window = OpenPanel<AutoRankSettWindows>(C_NAME);
    if (!window) return;
    window->curRank = rank;
    window->curRankRewardData = paid;
    if (window->settleInfoText)
        window->settleInfoText->text = LocalizationManager::Instance().GetLocalizationText("AutoSettleInfo", rank);
    if (paid.size() > window->rewardUIList.size())
        engine::Debug::LogError("AutoRankSettWindows: 奖励" + std::to_string(paid.size()) + "个, 图标只有" +
                                std::to_string(window->rewardUIList.size()) + "个, 多出的已发放但不显示");
    // With 2 rewards and 3 icons, icons 0 and 1 are filled and icon 2 is hidden; an empty tier
    // hides them all.
    for (size_t i = 0; i < window->rewardUIList.size(); ++i) {
        ItemIcon* icon = window->rewardUIList[i].get();
        if (!icon) continue;
        icon->gameObject()->SetActive(i < paid.size());
        if (i < paid.size()) icon->FlushItemIcon(UDataManager::GetValueById<UDataItem>(paid[i].acRewardID), paid[i].acRewardCount);
    }
}

void AutoRankSettWindows::_Awake() { SetBackKey(this, &AutoRankSettWindows::ClickClose); }

void AutoRankSettWindows::_OnEnable() { AutoPopAnim(this); }

void AutoRankSettWindows::ClickClose() {
    HidePanelSelf(false);
    if (AutoModeUI* screen = AutoModeUI::Shown()) {
        screen->GetRankData();
        screen->ShowHeldOffline();
        screen->CheckRankRed();
    }
}

ENGINE_REGISTER(AutoRankSettWindows, UVisualPanel) {
    type.Field("settleInfoText", &AutoRankSettWindows::settleInfoText);
    type.Field("rewardUIList", &AutoRankSettWindows::rewardUIList);
    type.Method("ClickClose", &AutoRankSettWindows::ClickClose);
}
