#include "screens/ExitWindows.h"

#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "framework/UPanelManager.h"
#include "sdk/USDKManager.h"

void ExitWindows::Show() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(C_NANE);
}

void ExitWindows::ClickSure() {
    if (USDKInstance* sdk = USDKManager::Instance().sdkInstance.get()) sdk->ExitGame();
    // The channel SDK's exit is empty on most platforms; the game ends here all the same.
    engine::Device::Quit();
}

void ExitWindows::ClickClose() { HidePanelSelf(false); }

ENGINE_REGISTER(ExitWindows, UVisualPanel) {
    type.Method("ClickSure", &ExitWindows::ClickSure);
    type.Method("ClickClose", &ExitWindows::ClickClose);
}
