#include "economy/LevelEnergyGiftWindows.h"

#include "data/PlayerPrefKey.h"
#include "economy/EconomyLinks.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UPlayerUtils.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"

void LevelEnergyGiftWindows::Show(int curLevel) {
    LevelEnergyGiftWindows* ui = OpenPanel<LevelEnergyGiftWindows>(C_NAME);
    if (!ui) return;
    ui->curLevel = curLevel;
    if (ui->levelTxt) ui->levelTxt->text = std::to_string(curLevel);
}

void LevelEnergyGiftWindows::_Awake() { SetBackKey(this, &LevelEnergyGiftWindows::ClickClose); }

void LevelEnergyGiftWindows::ClickGet() {
    UPlayerUtils::Save(PlayerPrefKey::GetLevelGift, 1);
    EconomyLinks::UpdateLevelEnergyUI();
    ClickClose();
}

void LevelEnergyGiftWindows::ClickClose() { Popup::ClosePanel(this, popAnim.get()); }

ENGINE_REGISTER(LevelEnergyGiftWindows, UVisualPanel) {
    type.Field("levelTxt", &LevelEnergyGiftWindows::levelTxt);
    type.Field("popAnim", &LevelEnergyGiftWindows::popAnim);
    type.Method("ClickGet", &LevelEnergyGiftWindows::ClickGet);
    type.Method("ClickClose", &LevelEnergyGiftWindows::ClickClose);
}
