/*
 * Shows a text with either a find or an unlock button and reports the choice through one callback.
 * Show opens the panel first and then hands it the text, row and callback. Both ways of closing
 * share closing_, so the first tap decides and later ones are ignored. Finding calls back before
 * the panel closes, unlocking only after it is gone.
 */
#include "screens/DeLockUI.h"

#include "engine/core/TypeRegistry.h"
#include "kit/OpenPanel.h"
#include "engine/motion/Tweens.h"
#include "framework/UPanelManager.h"

void DeLockUI::Show(const std::string& des, std::function<void(const UDataLevel*)> OnFindClick,
                    const UDataLevel* levelData, bool isLock) {
    DeLockUI* ui = OpenPanel<DeLockUI>(C_NAME);
    if (!ui) return;
    ui->InitUI(des, isLock);
    ui->levelData = levelData;
    ui->OnFindClick = std::move(OnFindClick);
}

void DeLockUI::_Awake() {
    engine::Ref<DeLockUI> self = this;
    SetSpecialBackFunction([self] {
        if (DeLockUI* ui = self.get(); engine::IsAlive(ui)) ui->OnCloseBtnClick();
    });
    transform()->SetLocalPosition({0, 0, -200});
}

// Takes the back key handler away again, so that the key no longer reaches a hidden panel.
void DeLockUI::_OnDisable() { SetSpecialBackFunction(nullptr); }

void DeLockUI::InitUI(const std::string& des, bool isLock) {
    // Clears the flag of an earlier closing; otherwise a reopened panel would ignore its buttons.
    closing_ = false;
    if (keyNumTxt) keyNumTxt->text = des;
    if (findBtn) findBtn->SetActive(!isLock);
    if (deLockBtn) deLockBtn->SetActive(isLock);
}

void DeLockUI::FindLevel() {
    if (closing_) return;
    if (OnFindClick) OnFindClick(levelData);
    // closing_ is not set here, because OnCloseBtnClick sets it itself and would return at once,
    // leaving the panel open.
    OnCloseBtnClick();
}

void DeLockUI::OnDeLockClick() {
    if (closing_) return;
    // Set before the animation starts, so a second tap while it plays cannot run the callback
    // twice.
    closing_ = true;
    engine::Ref<DeLockUI> self = this;
    if (!popAnim) {
        OnDelockClose();
        return;
    }
    popAnim->Close(false, [self] {
        if (DeLockUI* ui = self.get(); engine::IsAlive(ui)) ui->OnDelockClose();
    });
}

void DeLockUI::OnDelockClose() {
    // The callback and row are copied first, because HidePanelSelf destroys the panel and its
    // members must not be read afterwards.
    auto callback = OnFindClick;
    const UDataLevel* row = levelData;
    HidePanelSelf(true);
    if (callback) callback(row);
}

void DeLockUI::OnCloseBtnClick() {
    if (closing_) return;
    closing_ = true;
    engine::Ref<DeLockUI> self = this;
    if (!popAnim) {
        OnCloseUI();
        return;
    }
    popAnim->Close(false, [self] {
        if (DeLockUI* ui = self.get(); engine::IsAlive(ui)) ui->OnCloseUI();
    });
}

void DeLockUI::OnCloseUI() { HidePanelSelf(true); }

ENGINE_REGISTER(DeLockUI, UVisualPanel) {
    type.Field("keyNumTxt", &DeLockUI::keyNumTxt);
    type.Field("popAnim", &DeLockUI::popAnim);
    type.Field("findBtn", &DeLockUI::findBtn);
    type.Field("deLockBtn", &DeLockUI::deLockBtn);
    type.Method("FindLevel", &DeLockUI::FindLevel);
    type.Method("OnDeLockClick", &DeLockUI::OnDeLockClick);
    type.Method("OnCloseBtnClick", &DeLockUI::OnCloseBtnClick);
}
