/*
 * Opens the code dialog, resets it at each opening and passes a non-empty code on to the publisher
 * service.
 */
#include "screens/UIInputCode.h"

#include "engine/core/TypeRegistry.h"
#include "framework/USoundManager.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"
#include "sdk/UCommon.h"
#include "kit/BackKey.h"

void UIInputCode::Show() {
    if (UIInputCode* ui = OpenPanel<UIInputCode>(c_name)) ui->init();
}

void UIInputCode::_Awake() {
    SetBackKey(this, &UIInputCode::OnClose);
}

void UIInputCode::init() {
    if (m_fieldInputCode) m_fieldInputCode->SetTextWithoutNotify("");
    USoundManager::Play("UI弹出音效");
}

void UIInputCode::OnClickGet() {
    // A missing input field reads as an empty code, so it ends in the toast branch below and the
    // dialog stays open.
    const std::string code = m_fieldInputCode ? m_fieldInputCode->text() : "";
    if (code.empty()) {
        TipsUIManager::Instance().ShowTips("uicode_writecode");
        return;
    }
    // The callback ignores the result and the dialog closes straight after the call, so a rejected
    // code does not bring it back.
    USDKUtils::UCommon::GetCDKeyData(code, [](bool, const std::optional<std::string>&) {});
    OnClose();
}

void UIInputCode::OnClose() { Popup::ClosePanel(this, popAnim.get()); }

ENGINE_REGISTER(UIInputCode, UVisualPanel) {
    type.Field("popAnim", &UIInputCode::popAnim);
    type.Field("m_fieldInputCode", &UIInputCode::m_fieldInputCode);
    type.Method("OnClickGet", &UIInputCode::OnClickGet);
    type.Method("OnClose", &UIInputCode::OnClose);
}
