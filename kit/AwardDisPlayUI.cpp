/*
 * Opens the reward panel, stores the caller's request in it, and turns a button press into a timed
 * close. Show sets the fields before calling Fill, because Fill and Entries read them. A claim
 * goes through OnConfirmClick, so it closes with the same delays as OK. The delayed steps hold an
 * engine::Ref and test IsAlive, since the panel may be destroyed while they wait.
 */
#include "kit/AwardDisPlayUI.h"

#include "data/DataManager.h"
#include "data/UDataFormat.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/UConstants.h"
#include "framework/ULanguageManager.h"
#include "framework/USoundManager.h"
#include "kit/ItemIcon.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"

void AwardDisPlayUI::Show(const std::string& awardStr, int awardIndex, std::function<void(int)> BackFunc,
                          std::function<void()> ConfirmFunc, bool isShowCon) {
    AwardDisPlayUI* ui = OpenPanel<AwardDisPlayUI>(C_NAME);
    if (!ui) return;
    ui->awardStr = awardStr;
    ui->awardIndex = awardIndex;
    ui->GetAwardBackFunc = std::move(BackFunc);
    ui->ConfirmFunc = std::move(ConfirmFunc);
    ui->isShowCong = isShowCon;
    ui->Fill();
}

std::vector<UDataReward> AwardDisPlayUI::Entries() const {
    return UDataFormat::ParseReward(awardStr, UDataCellRef{C_NAME, awardIndex, "awardStr"});
}

void AwardDisPlayUI::Fill() {
    // Reset ahead of the empty-text return, so a reused window takes a press again in that case
    // too.
    acted_ = false;
    // OnConfirmClick switches the background off, so a reused window needs it back on.
    if (bgObj) bgObj->SetActive(true);
    if (awardStr.empty()) {
        engine::Debug::LogError("奖励数值为空");
        return;
    }
    USoundManager::Play("UI弹出音效");
    if (coinEffObj) coinEffObj->SetActive(false);
    if (diamondEffObj) diamondEffObj->SetActive(false);
    transform()->SetLocalPosition({0, 0, -600});
    if (getAwardObj) getAwardObj->SetActive(static_cast<bool>(GetAwardBackFunc));
    if (okBtn) okBtn->SetActive(static_cast<bool>(ConfirmFunc));
    // The close button is the reverse of the OK button, so just one of the two is offered.
    if (closeBtn) closeBtn->SetActive(!ConfirmFunc);
    if (titleTxt)
        titleTxt->text = ULanguageManager::GetString(GetAwardBackFunc || isShowCong ? "congratulation" : "beinlinefor");

    // The icons of an earlier showing are reused in order, so only this reward's are shown.
    const std::vector<UDataReward> entries = Entries();
    ItemIcon::ShowRow(iconParent.get(), itemIconList, entries);
    // Cleared for each reward, because OnConfirmClick picks the fly-in effects from these flags.
    ownCoin = ownDiamond = false;
    for (const UDataReward& e : entries) {
        if (e.itemId == UConstants::COIN_ID) ownCoin = true;
        if (e.itemId == UConstants::DIAMOND_ID) ownDiamond = true;
    }
}

void AwardDisPlayUI::OnGetAwardClick() {
    // acted_ is tested but not set here: OnConfirmClick sets it, and would return at once, leaving
    // the window open, if it were already true.
    if (acted_) return;
    // Parses the same text the icons were made from: "5_2;7_1" adds 2 of item 5 and 1 of item 7.
    for (const UDataReward& e : Entries()) DataManager::addCount(e.itemId, e.count);
    std::function<void(int)> back = GetAwardBackFunc;
    const int index = awardIndex;
    OnConfirmClick();
    // Runs right after the close has started, so ahead of ConfirmFunc, which waits for
    // kCloseDelay.
    if (back) back(index);
}

void AwardDisPlayUI::OnConfirmClick() {
    if (acted_) return;
    acted_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    if (bgObj) bgObj->SetActive(false);
    engine::Ref<AwardDisPlayUI> self = this;
    engine::Tweens::DelayedCall(Popup::kCloseDelay, [self] {
        AwardDisPlayUI* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        if (ui->ownDiamond && ui->diamondEffObj) ui->diamondEffObj->SetActive(true);
        if (ui->ownCoin && ui->coinEffObj) ui->coinEffObj->SetActive(true);
        if (ui->ConfirmFunc) {
            // Runs a copy, because the callback may call Show again and replace ConfirmFunc while
            // it is executing.
            std::function<void()> confirm = ui->ConfirmFunc;
            confirm();
        }
        // Counted from the start of the effects, so the hide comes 0.3 + 1.8 = 2.1 s after the
        // press.
        engine::Tweens::DelayedCall(kEffectSeconds, [self] {
            if (AwardDisPlayUI* u = self.get(); engine::IsAlive(u)) u->HidePanelSelf(true);
        });
    });
}

void AwardDisPlayUI::OnCloseUI() {
    // A window with a ConfirmFunc ignores close, so the callback cannot be skipped this way.
    if (ConfirmFunc || acted_) return;
    acted_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    engine::Ref<AwardDisPlayUI> self = this;
    engine::Tweens::DelayedCall(Popup::kCloseDelay, [self] {
        if (AwardDisPlayUI* ui = self.get(); engine::IsAlive(ui)) ui->HidePanelSelf(true);
    });
}

ENGINE_REGISTER(AwardDisPlayUI, UVisualPanel) {
    type.Field("iconParent", &AwardDisPlayUI::iconParent);
    type.Field("getAwardObj", &AwardDisPlayUI::getAwardObj);
    type.Field("okBtn", &AwardDisPlayUI::okBtn);
    type.Field("closeBtn", &AwardDisPlayUI::closeBtn);
    type.Field("bgObj", &AwardDisPlayUI::bgObj);
    type.Field("titleTxt", &AwardDisPlayUI::titleTxt);
    type.Field("coinEffObj", &AwardDisPlayUI::coinEffObj);
    type.Field("diamondEffObj", &AwardDisPlayUI::diamondEffObj);
    type.Field("popAnim", &AwardDisPlayUI::popAnim);
    type.Method("OnGetAwardClick", &AwardDisPlayUI::OnGetAwardClick);
    type.Method("OnConfirmClick", &AwardDisPlayUI::OnConfirmClick);
    type.Method("OnCloseUI", &AwardDisPlayUI::OnCloseUI);
}
