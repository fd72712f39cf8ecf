/*
 * Signs the player up for the ranking and moves on to its table. ClickApply stores the sign-up
 * first, because the table and the idle screen's flags are read from that stored season.
 */
#include "idle/AutoRankApplyWindows.h"

#include "engine/core/TypeRegistry.h"
#include "framework/UPanelManager.h"
#include "idle/AutoModeUI.h"
#include "idle/AutoPopAnim.h"
#include "idle/AutoRankDataManager.h"
#include "idle/AutoRankWindows.h"
#include "kit/BackKey.h"

void AutoRankApplyWindows::_Awake() { SetBackKey(this, &AutoRankApplyWindows::ClickClose); }

void AutoRankApplyWindows::_OnEnable() { AutoPopAnim(this); }

void AutoRankApplyWindows::ClickApply() {
    AutoRankDataManager::Instance().SetApplyRank(true);
    HidePanelSelf(true);
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(AutoRankWindows::C_NAME);
    if (AutoModeUI* screen = AutoModeUI::Live()) {
        // The red dot is drawn from the screen's cached flag, so GetRankData has to come before
        // CheckRankRed.
        screen->GetRankData();
        screen->CheckRankRed();
    }
}

void AutoRankApplyWindows::ClickClose() { HidePanelSelf(false); }

ENGINE_REGISTER(AutoRankApplyWindows, UVisualPanel) {
    type.Method("ClickApply", &AutoRankApplyWindows::ClickApply);
    type.Method("ClickClose", &AutoRankApplyWindows::ClickClose);
}
