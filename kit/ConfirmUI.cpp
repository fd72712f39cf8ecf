/*
 * Fills a reusable dialog and routes its buttons to a single answer. Answer lets the first result
 * of a showing through and drops later ones. Close steps that must wait for the animation go
 * through AfterClose, which compares showCount_ so that a step from an earlier showing cannot
 * touch a newer one. The video path pays the currency first and answers afterwards.
 */
#include "kit/ConfirmUI.h"

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LoadSpriteManager.h"
#include "framework/UConstants.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/KitLinks.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "level/GameStateManger.h"
#include "kit/BackKey.h"

void ConfirmUI::Show(const std::string& tile, const std::string& info, const std::string& spriteName,
                     const std::string& ok, const std::string& cancel, CallBack_Void_B callback, bool fingerOK,
                     bool fingerCancel, int depth, int type) {
    (void)cancel;
    (void)fingerOK;
    (void)fingerCancel;
    // If the panel cannot be opened, nothing is shown and the callback is never called.
    if (ConfirmUI* ui = OpenPanel<ConfirmUI>(c_name)) ui->Fill(tile, info, spriteName, ok, std::move(callback), depth, type);
}

void ConfirmUI::Hide() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->HidePanel(c_name, false);
}

void ConfirmUI::Fill(const std::string& tile, const std::string& info, const std::string& spriteName,
                     const std::string& ok, CallBack_Void_B callback, int depth, int type) {
    // Raised before anything else changes, so steps still waiting from the previous showing no
    // longer match.
    ++showCount_;
    answered_ = false;
    engine::Transform* t = transform();
    if (depth == -1) {
        t->SetLocalPosition({0, 0, 0});
    } else {
        engine::Vector3 p = t->localPosition();
        // Only z changes here: depth -300 keeps x and y and sets z to -300.
        t->SetLocalPosition({p.x, p.y, float(depth)});
    }
    m_type = 0;
    m_callback = std::move(callback);
    if (m_labelTitle) m_labelTitle->text = tile.empty() ? ULanguageManager::GetString("Hint") : tile;
    // The text's parent is switched as a whole, because a picture takes the place of the text
    // block.
    engine::GameObject* infoBlock = nullptr;
    if (m_labelInfo && m_labelInfo->transform()->parent()) infoBlock = m_labelInfo->transform()->parent()->gameObject();
    if (!spriteName.empty()) {
        if (m_spriteItem) LoadSpriteManager::LoadSpriteByName(m_spriteItem.get(), spriteName, false);
        if (infoBlock) infoBlock->SetActive(false);
    } else {
        if (m_labelInfo) m_labelInfo->text = info;
        if (infoBlock) infoBlock->SetActive(true);
    }
    if (m_labelOK) m_labelOK->text = ok;
    USoundManager::Play("UI弹出音效");

    // Any type other than Coin is treated as diamonds: type 2 gives m_type 2, while 0 and 1 both
    // give m_type 1.
    const bool coin = type == static_cast<int>(TypeVideo::Coin);
    m_type = coin ? 2 : 1;
    if (videoObj) videoObj->SetActive(SDKManager::hasAdType(PushType::Video));
    if (goldVideoObj) goldVideoObj->SetActive(coin);
    if (diamondVideoObj) diamondVideoObj->SetActive(!coin);
    if (m_buttonCancel)
        m_buttonCancel->SetActive(coin && GameStateManger::Instance().GetGameState() != GameStateType::Pause);
    if (awardNumTxt) awardNumTxt->text = std::to_string(coin ? goldVideoAward : diamondVideoAward);
}

void ConfirmUI::Answer(bool isOk) {
    if (answered_) return;
    // Set before the callback runs, so an answer given from inside it is dropped. If the callback
    // calls Show, Fill clears the flag again and nothing after the call overwrites it.
    answered_ = true;
    if (m_callback) {
        CallBack_Void_B cb = m_callback;  // the callback may hide or show this dialog again
        cb(isOk);
    }
}

void ConfirmUI::ClosePopup() {
    if (popAnim) popAnim->Close(false, nullptr);
}

void ConfirmUI::AfterClose(std::function<void(ConfirmUI&)> fn) {
    engine::Ref<ConfirmUI> self = this;
    const int shown = showCount_;
    engine::Tweens::DelayedCall(Popup::kCloseDelay, [self, shown, fn = std::move(fn)] {
        ConfirmUI* ui = self.get();
        // The count must still equal the one captured at the call: if it was 3 then and a new Show
        // made it 4, fn is dropped.
        if (engine::IsAlive(ui) && ui->showCount_ == shown) fn(*ui);
    });
}

void ConfirmUI::OnClickOK() { Answer(true); }

void ConfirmUI::OnClickCancle() {
    // Tested here as well as in Answer, which returns silently; without this a second press would
    // still enter the level.
    if (answered_) return;
    Answer(false);
    KitLinks::EnterCookGame(ChapterDataManager::Instance().GetChapter(), true);
}

void ConfirmUI::OnWatchVideoClick() {
    engine::Ref<ConfirmUI> self = this;
    const int shown = showCount_;
    // The reward callback may come much later, so the panel is checked for life first. Payment
    // does not depend on the showing, while the answer does. m_type and the amounts are read when
    // the callback runs, not at the click.
    SDKManager::Instance().PlayADV(EnumManager::VideoType::计费不足提示框, [self, shown] {
        ConfirmUI* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        std::string award;
        if (ui->m_type == 1) {
            DataManager::addCount(UConstants::DIAMOND_ID, ui->diamondVideoAward);
            // The text follows the itemId_count form the reward window parses: with the default
            // amount it is "1_20".
            award = "1_" + std::to_string(ui->diamondVideoAward);
        } else if (ui->m_type == 2) {
            ChapterDataManager& chapters = ChapterDataManager::Instance();
            chapters.AddChapterMoney(ui->goldVideoAward);
            award = std::to_string(chapters.GetChapterMoneyType()) + "_" + std::to_string(ui->goldVideoAward);
        }
        // No BackFunc is passed because the currency is already added, and a claim would add it
        // twice. The empty lambda still counts as a ConfirmFunc, so the window offers OK, whose
        // path plays the coin and diamond effects; the close path does not.
        if (!award.empty()) AwardDisPlayUI::Show(award, 1, nullptr, [] {}, false);
        if (ui->showCount_ == shown) ui->Answer(false);
    }, nullptr);
}

void ConfirmUI::OnClose() {
    ClosePopup();
    AfterClose([](ConfirmUI& ui) {
        // Hidden before answering, so a callback that shows the dialog again does not have it
        // hidden afterwards.
        if (ui.m_type != 0) Hide();
        ui.Answer(false);
    });
}

void ConfirmUI::OnCloseX() {
    ClosePopup();
    AfterClose([](ConfirmUI& ui) { ui.Answer(false); });
}

void ConfirmUI::_Awake() {
    SetBackKey(this, &ConfirmUI::OnCloseX);
}

void ConfirmUI::_OnDisable() {
    ClosePopup();
    // The delayed step hides the panel only if its own active flag is still on by then, and is
    // dropped if Show ran meanwhile.
    AfterClose([](ConfirmUI& ui) {
        if (!ui.gameObject()->activeSelf()) return;  // already hidden
        ui.HidePanelSelf(false);
    });
}

ENGINE_REGISTER(ConfirmUI, UVisualPanel) {
    type.Field("m_labelTitle", &ConfirmUI::m_labelTitle);
    type.Field("m_spriteItem", &ConfirmUI::m_spriteItem);
    type.Field("m_buttonOK", &ConfirmUI::m_buttonOK);
    type.Field("m_buttonCancel", &ConfirmUI::m_buttonCancel);
    type.Field("m_labelOK", &ConfirmUI::m_labelOK);
    type.Field("m_labelCancel", &ConfirmUI::m_labelCancel);
    type.Field("m_labelInfo", &ConfirmUI::m_labelInfo);
    type.Field("popAnim", &ConfirmUI::popAnim);
    type.Field("goldVideoObj", &ConfirmUI::goldVideoObj);
    type.Field("diamondVideoObj", &ConfirmUI::diamondVideoObj);
    type.Field("awardNumTxt", &ConfirmUI::awardNumTxt);
    type.Field("videoObj", &ConfirmUI::videoObj);
    type.Field("goldVideoAward", &ConfirmUI::goldVideoAward);
    type.Field("diamondVideoAward", &ConfirmUI::diamondVideoAward);
    type.Field("m_labelInfoItem", &ConfirmUI::m_labelInfoItem);
    type.Method("OnClickOK", &ConfirmUI::OnClickOK);
    type.Method("OnClickCancle", &ConfirmUI::OnClickCancle);
    type.Method("OnWatchVideoClick", &ConfirmUI::OnWatchVideoClick);
    type.Method("OnClose", &ConfirmUI::OnClose);
    type.Method("OnCloseX", &ConfirmUI::OnCloseX);
}
