#include "screens/ActivitySettleWindows.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UPanelManager.h"
#include "kit/OpenPanel.h"
#include "level/GameUI.h"
#include "screens/LoadingUI.h"

ENGINE_ON_RESET(ActivitySettleWindows) { ActivitySettleWindows::lastShown.reset(); }

void ActivitySettleWindows::Show(GameLevelMgr* levelMgr, bool isWin) {
    lastShown = Shown{levelMgr, isWin};
    ActivitySettleWindows* ui = OpenPanel<ActivitySettleWindows>(C_NAME);
    if (!ui) return;
    ui->levelMgr = levelMgr;
    ui->isWin = isWin;
    if (ui->winObj) ui->winObj->SetActive(isWin);
    if (ui->loseObj) ui->loseObj->SetActive(!isWin);
}

void ActivitySettleWindows::ClickContinue() {
    HidePanelSelf(true);
    LoadingUI::LoadActivitySettle();
}

void ActivitySettleWindows::ClickClose() { ClickContinue(); }

void ActivitySettleWindows::ClickTryAgain() {
    HidePanelSelf(true);
    if (UPanelManager* mgr = UPanelManager::Instance(); mgr && mgr->GetPanel(GameUI::C_NAME))
        mgr->HidePanel(GameUI::C_NAME, true);
    LoadingUI::LoadGame(true);
}

ENGINE_REGISTER(ActivitySettleWindows, UVisualPanel) {
    type.Field("winObj", &ActivitySettleWindows::winObj);
    type.Field("loseObj", &ActivitySettleWindows::loseObj);
    type.Method("ClickContinue", &ActivitySettleWindows::ClickContinue);
    type.Method("ClickClose", &ActivitySettleWindows::ClickClose);
    type.Method("ClickTryAgain", &ActivitySettleWindows::ClickTryAgain);
}
