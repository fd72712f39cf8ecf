/*
 * Asks the player to confirm something and runs one of three actions supplied by the caller. Show
 * stores the actions on the dialog, and the buttons pick one. Confirm and cancel share a delayed
 * close, while the video answer hides the dialog directly. The closing_ flag lets just one of
 * these routes finish.
 */
#include "economy/BuyTipsUI.h"

#include "ads/SDKManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/USoundManager.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/BackKey.h"

void BuyTipsUI::Show(const std::string& tips, Action confirm, Action onWatchVideo, Action onCancle) {
    BuyTipsUI* ui = OpenPanel<BuyTipsUI>(C_NAME);
    if (!ui) return;
    ui->closing_ = false;
    ui->ConfiremClick = std::move(confirm);
    ui->OnWatchVideo = std::move(onWatchVideo);
    ui->Cancle = std::move(onCancle);
    USoundManager::Play("UI弹出音效");
    ui->transform()->SetLocalPosition({0, 0, -1200});
    if (ui->tipsTxt) ui->tipsTxt->text = tips;
    // An empty std::function tests false, so a caller that passes no video action gets no video
    // button.
    if (ui->watchBtnObj) ui->watchBtnObj->SetActive(ui->OnWatchVideo && SDKManager::hasAdType(PushType::Video));
}

void BuyTipsUI::_Awake() {
    SetBackKey(this, &BuyTipsUI::ClickCancel);
}

void BuyTipsUI::CloseThen(Action then) {
    if (closing_) return;
    closing_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    engine::Ref<BuyTipsUI> self = this;
    // The lambda owns its copy of the action, so the action still runs if the dialog disappears
    // during the delay.
    Invoke([self, then = std::move(then)] {
        if (BuyTipsUI* ui = self.get(); engine::IsAlive(ui)) ui->HidePanelSelf(true);
        if (then) then();
    }, Popup::kCloseDelay, true);
}

void BuyTipsUI::ClickConfirm() { CloseThen(ConfiremClick); }
void BuyTipsUI::ClickCancel() { CloseThen(Cancle); }

void BuyTipsUI::ClickWatchVideo() {
    engine::Ref<BuyTipsUI> self = this;
    SDKManager::Instance().PlayADV(EnumManager::VideoType::购买提示界面, [self] {
        BuyTipsUI* ui = self.get();
        if (!engine::IsAlive(ui) || ui->closing_) return;
        ui->closing_ = true;
        // Copied first, because hiding with destroy takes the member with it.
        Action watch = ui->OnWatchVideo;
        ui->HidePanelSelf(true);
        if (watch) watch();
    }, nullptr);
}

ENGINE_REGISTER(BuyTipsUI, UVisualPanel) {
    type.Field("tipsTxt", &BuyTipsUI::tipsTxt);
    type.Field("watchBtnObj", &BuyTipsUI::watchBtnObj);
    type.Field("popAnim", &BuyTipsUI::popAnim);
    type.Method("ClickConfirm", &BuyTipsUI::ClickConfirm);
    type.Method("ClickCancel", &BuyTipsUI::ClickCancel);
    type.Method("ClickWatchVideo", &BuyTipsUI::ClickWatchVideo);
}
