/*
 * Shows progress towards a level-gated energy gift and lets the player claim it. Show stores the
 * level reached, ClickGet passes it to PowerTimeManager, and the result decides between refreshing
 * the energy display, a "locked" tip and doing nothing.
 */
#include "economy/LevelEnergyGiftWindows.h"

#include <algorithm>

#include "economy/EconomyLinks.h"
#include "economy/PowerTimeManager.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LocalizationManager.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"

// Ties the level shown here to the rule that grants the gift: if progress had to be above 9, the
// window would have to say 10. Changing one constant alone stops the build.
static_assert(LevelEnergyGiftWindows::kOpenLevel == PowerTimeManager::kLevelGiftAboveProgress + 1);

void LevelEnergyGiftWindows::Show(int curLevel) {
    LevelEnergyGiftWindows* ui = OpenPanel<LevelEnergyGiftWindows>(C_NAME);
    if (!ui) return;
    ui->closing_ = false;
    ui->curPassLevel = curLevel;
    // Clamped so that a player past the goal sees a full count, not one above the target.
    LocalizationManager::Instance().SetTextLocalization(ui->progressTxt.get(), "levelgift_progress",
                                                        std::clamp(curLevel, 0, kOpenLevel), kOpenLevel);
}

void LevelEnergyGiftWindows::_Awake() { SetBackKey(this, &LevelEnergyGiftWindows::ClickClose); }

void LevelEnergyGiftWindows::ClickGet() {
    if (closing_) return;
    // Closing first sets closing_, so a quick second tap returns at the top and cannot claim
    // again.
    ClickClose();
    switch (PowerTimeManager::TakeLevelEnergyGift(curPassLevel)) {
        case PowerTimeManager::LevelGiftResult::Granted: EconomyLinks::UpdateLevelEnergyUI(); break;
        case PowerTimeManager::LevelGiftResult::Locked:
            TipsUIManager::Instance().ShowTips("levelUpLock", {UFormatArg(kOpenLevel)});
            break;
        case PowerTimeManager::LevelGiftResult::AlreadyTaken: break;
    }
}

void LevelEnergyGiftWindows::ClickClose() {
    if (closing_) return;
    closing_ = true;
    Popup::ClosePanel(this, popAnim.get());
}

ENGINE_REGISTER(LevelEnergyGiftWindows, UVisualPanel) {
    type.Field("progressTxt", &LevelEnergyGiftWindows::progressTxt);
    type.Field("popAnim", &LevelEnergyGiftWindows::popAnim);
    type.Method("ClickGet", &LevelEnergyGiftWindows::ClickGet);
    type.Method("ClickClose", &LevelEnergyGiftWindows::ClickClose);
}
