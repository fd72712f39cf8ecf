#include "idle/AutoGetShowWindows.h"

#include "engine/core/TypeRegistry.h"
#include "idle/AutoModeUI.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"

void AutoGetShowWindows::Show(const std::string& numStr) {
    shownTexts.push_back(numStr);
    AutoGetShowWindows* window = OpenPanel<AutoGetShowWindows>(C_NAME);
    if (!window) return;
    window->curNumStr = numStr;
    if (window->showNumText) window->showNumText->text = numStr;
}

void AutoGetShowWindows::_Awake() { SetBackKey(this, &AutoGetShowWindows::ClickClose); }

void AutoGetShowWindows::ClickClose() {
    Popup::ClosePanel(this, popAnim.get());
    if (AutoModeUI* screen = AutoModeUI::Live()) screen->UpdateBenefitUI();
}

void AutoGetShowWindows::ClickSure() { ClickClose(); }

ENGINE_REGISTER(AutoGetShowWindows, UVisualPanel) {
    type.Field("showNumText", &AutoGetShowWindows::showNumText);
    type.Field("popAnim", &AutoGetShowWindows::popAnim);
    type.Method("ClickClose", &AutoGetShowWindows::ClickClose);
    type.Method("ClickSure", &AutoGetShowWindows::ClickSure);
}
