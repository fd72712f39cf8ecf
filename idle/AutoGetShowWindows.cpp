#include "idle/AutoGetShowWindows.h"

#include "engine/core/TypeRegistry.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"

void AutoGetShowWindows::Show(const std::string& numStr) {
    shownTexts.push_back(numStr);
    AutoGetShowWindows* window = OpenPanel<AutoGetShowWindows>(C_NAME);
    if (window && window->numTxt) window->numTxt->text = numStr;
}

void AutoGetShowWindows::_Awake() { SetBackKey(this, &AutoGetShowWindows::ClickClose); }

void AutoGetShowWindows::ClickClose() { Popup::ClosePanel(this, popAnim.get()); }

ENGINE_REGISTER(AutoGetShowWindows, UVisualPanel) {
    type.Field("numTxt", &AutoGetShowWindows::numTxt);
    type.Field("popAnim", &AutoGetShowWindows::popAnim);
    type.Method("ClickClose", &AutoGetShowWindows::ClickClose);
}
