#include "screens/ACExitTipWindows.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/UPanelManager.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "level/GameUI.h"
#include "screens/LoadingUI.h"

ENGINE_ON_RESET(ACExitTipWindows) { ACExitTipWindows::lastShown.reset(); }

void ACExitTipWindows::Show(const UDataLevel* curLevel, std::function<void()> exutCallBack, bool isPaseIn) {
    lastShown = Shown{curLevel, static_cast<bool>(exutCallBack), isPaseIn};
    ACExitTipWindows* ui = OpenPanel<ACExitTipWindows>(C_NAME);
    if (!ui) return;
    ui->curLevelData = curLevel;
    ui->OnBackFunc = std::move(exutCallBack);
    ui->isPaseIn = isPaseIn;
    if (ui->tryBtn) ui->tryBtn->SetActive(!isPaseIn);
    if (ui->exitBtn) ui->exitBtn->SetActive(isPaseIn);
}

void ACExitTipWindows::ClickTryAgain() {
    HidePanelSelf(true);
    if (UPanelManager* mgr = UPanelManager::Instance(); mgr && mgr->GetPanel(GameUI::C_NAME))
        mgr->HidePanel(GameUI::C_NAME, true);
    LoadingUI::LoadGame(true);
}

void ACExitTipWindows::ClickExit() {
    HidePanelSelf(true);
    if (GameUI* level = GameUI::Live()) level->OnClickClose();
}

void ACExitTipWindows::ClickClose() {
    if (popAnim) popAnim->Close(false, nullptr);
    std::function<void()> back = std::move(OnBackFunc);
    OnBackFunc = nullptr;
    if (back) back();
    engine::Ref<ACExitTipWindows> self = this;
    const bool fromPause = isPaseIn;
    engine::Tweens::DelayedCall(Popup::kCloseDelay, [self, fromPause] {
        if (ACExitTipWindows* ui = self.get(); engine::IsAlive(ui)) ui->HidePanelSelf(true);
        if (!fromPause) LoadingUI::LoadActivitySettle();
        else if (GameUI* level = GameUI::Live()) level->SetGameSate(GameStateType::Running);
    });
}

ENGINE_REGISTER(ACExitTipWindows, UVisualPanel) {
    type.Field("tryBtn", &ACExitTipWindows::tryBtn);
    type.Field("exitBtn", &ACExitTipWindows::exitBtn);
    type.Field("popAnim", &ACExitTipWindows::popAnim);
    type.Method("ClickTryAgain", &ACExitTipWindows::ClickTryAgain);
    type.Method("ClickExit", &ACExitTipWindows::ClickExit);
    type.Method("ClickClose", &ACExitTipWindows::ClickClose);
}
