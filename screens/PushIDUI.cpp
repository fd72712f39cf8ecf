/*
 * Opens a notice panel through the panel manager, moves it to a fixed depth whenever it is enabled
 * and hides it on close.
 */
#include "screens/PushIDUI.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UPanelManager.h"

void PushIDUI::Show() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(C_NAME);
}

void PushIDUI::_OnEnable() { transform()->SetLocalPosition({0, 0, -1000}); }

void PushIDUI::OnClose() { HidePanelSelf(true); }

ENGINE_REGISTER(PushIDUI, UVisualPanel) { type.Method("OnClose", &PushIDUI::OnClose); }
