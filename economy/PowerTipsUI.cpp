/*
 * Shows a level's name and cost icon in one panel and handles its two buttons. Show fills the
 * panel and stores the caller's action in it. The exit handler hides the panel and passes the
 * close to the live level, leaving the stored action unrun; ClickClose, which is also the back
 * key's handler, spends that action first and finishes after a delay.
 */
#include "economy/PowerTipsUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LoadSpriteManager.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "level/GameUI.h"
#include "kit/BackKey.h"

void PowerTipsUI::Show(const std::string& str, const UDataLevel* levelData, std::function<void()> actionFunc) {
    PowerTipsUI* ui = OpenPanel<PowerTipsUI>(C_NAME);
    if (!ui) return;
    ui->actionFunc = std::move(actionFunc);
    if (ui->levelNameTxt) ui->levelNameTxt->text = str;
    if (ui->powerIcon)
        LoadSpriteManager::LoadSpriteByName(ui->powerIcon.get(),
                                            levelData && levelData->specialLevel ? kEndlessIcon : kEnergyIcon, false);
}

void PowerTipsUI::_Awake() {
    SetBackKey(this, &PowerTipsUI::ClickClose);
}

void PowerTipsUI::ClickExit() {
    HidePanelSelf(true);
    if (GameUI* level = GameUI::Live()) level->OnClickClose();
}

void PowerTipsUI::ClickClose() {
    // The member is emptied before the call, so a second click during the delay finds no action to
    // run again.
    std::function<void()> action = std::move(actionFunc);
    actionFunc = nullptr;
    if (action) action();
    if (popAnim) popAnim->Close(false, nullptr);
    // The level resumes even when the panel has died meanwhile; only the hiding needs it alive.
    engine::Ref<PowerTipsUI> self = this;
    engine::Tweens::DelayedCall(Popup::kCloseDelay, [self] {
        if (GameUI* level = GameUI::Live()) level->SetGameSate(GameStateType::Running);
        if (PowerTipsUI* ui = self.get(); engine::IsAlive(ui)) ui->HidePanelSelf(false);
    });
}

ENGINE_REGISTER(PowerTipsUI, UVisualPanel) {
    type.Field("levelNameTxt", &PowerTipsUI::levelNameTxt);
    type.Field("powerIcon", &PowerTipsUI::powerIcon);
    type.Field("popAnim", &PowerTipsUI::popAnim);
    type.Method("ClickExit", &PowerTipsUI::ClickExit);
    type.Method("ClickClose", &PowerTipsUI::ClickClose);
}
