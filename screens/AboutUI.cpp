/*
 * Opens the about box by its panel name and fills in its texts, as well as the back key's action,
 * each time the box is enabled rather than once at creation, so a changed user id shows at the
 * next enabling.
 */
#include "screens/AboutUI.h"

#include "engine/core/TypeRegistry.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "kit/Popup.h"
#include "screens/DialogText.h"
#include "sdk/UUser.h"
#include "kit/BackKey.h"

void AboutUI::Show() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(c_name);
}

void AboutUI::_OnEnable() {
    USoundManager::Play("UI弹出音效");
    SetBackKey(this, &AboutUI::OnClose);
    if (other) other->text = DialogText::WithLineBreaks("about");
    if (uidText) uidText->text = USDKUtils::UUser::UID();
}

void AboutUI::OnClose() { Popup::ClosePanel(this, popAnim.get()); }

ENGINE_REGISTER(AboutUI, UVisualPanel) {
    type.Field("other", &AboutUI::other);
    type.Field("uidText", &AboutUI::uidText);
    type.Field("popAnim", &AboutUI::popAnim);
    type.Method("OnClose", &AboutUI::OnClose);
}
