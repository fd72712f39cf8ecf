/*
 * Offers the jump to another level and closes itself after a short delay. The find button and the
 * back key both end in OnCloseUIClick, which sets closing_; from then on further presses neither
 * call back nor start a second close.
 */
#include "screens/FindLevelUI.h"

#include "engine/core/TypeRegistry.h"
#include "kit/OpenPanel.h"
#include "engine/motion/Tweens.h"
#include "framework/UPanelManager.h"

void FindLevelUI::Show(std::function<void(const UDataLevel*)> OnFIndClick, const UDataLevel* levelData) {
    FindLevelUI* ui = OpenPanel<FindLevelUI>(C_NAME);
    if (!ui) return;
    ui->closing_ = false;
    ui->OnBackFunc = std::move(OnFIndClick);
    ui->levelData = levelData;
}

void FindLevelUI::_Awake() {
    transform()->SetLocalPosition({0, 0, -300});
    engine::Ref<FindLevelUI> self = this;
    SetSpecialBackFunction([self] {
        if (FindLevelUI* ui = self.get(); engine::IsAlive(ui)) ui->OnCloseUIClick();
    });
}

void FindLevelUI::_OnDisable() { SetSpecialBackFunction(nullptr); }

void FindLevelUI::FindLevelClick() {
    if (closing_) return;
    if (OnBackFunc) OnBackFunc(levelData);
    OnCloseUIClick();
}

void FindLevelUI::OnCloseUIClick() {
    if (closing_) return;
    closing_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    // The delayed call can outlive the panel, so it holds a Ref and checks it when it fires.
    // SetUpdate(true) makes it run on unscaled time, so the panel still goes away while the game's
    // time is stopped.
    engine::Ref<FindLevelUI> self = this;
    engine::Tweens::DelayedCall(kCloseDelay, [self] {
        if (FindLevelUI* ui = self.get(); engine::IsAlive(ui)) ui->HidePanelSelf(true);
    }).SetUpdate(true);
}

ENGINE_REGISTER(FindLevelUI, UVisualPanel) {
    type.Field("popAnim", &FindLevelUI::popAnim);
    type.Method("FindLevelClick", &FindLevelUI::FindLevelClick);
    type.Method("OnCloseUIClick", &FindLevelUI::OnCloseUIClick);
}
