/*
 * Opens the help dialog through the panel manager, fills its text in Start and routes both the
 * back key and the registered OnClose to the popup's close.
 */
#include "screens/UIHelp.h"

#include "engine/core/TypeRegistry.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "kit/Popup.h"
#include "screens/DialogText.h"
#include "kit/BackKey.h"

void UIHelp::Show() {
    // Without a panel manager the call does nothing and reports nothing.
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(c_name);
}

void UIHelp::_Awake() {
    SetBackKey(this, &UIHelp::OnClose);
}

void UIHelp::Start() {
    USoundManager::Play("UI弹出音效");
    if (helpTxt) helpTxt->text = DialogText::WithLineBreaks("help");
}

void UIHelp::OnClose() { Popup::ClosePanel(this, popAnim.get()); }

ENGINE_REGISTER(UIHelp, UVisualPanel) {
    type.Field("popAnim", &UIHelp::popAnim);
    type.Field("helpTxt", &UIHelp::helpTxt);
    type.Method("OnClose", &UIHelp::OnClose);
}
