/*
 * Closes the rules window: both buttons and the back key end in the same HidePanelSelf(true), and
 * neither handler records that the rules were read or which button was used.
 */
#include "screens/ActivityIntroduceWindows.h"

#include "engine/core/TypeRegistry.h"
#include "kit/BackKey.h"

void ActivityIntroduceWindows::_Awake() { SetBackKey(this, &ActivityIntroduceWindows::ClickClose); }

void ActivityIntroduceWindows::ClickOk() { HidePanelSelf(true); }

void ActivityIntroduceWindows::ClickClose() { HidePanelSelf(true); }

ENGINE_REGISTER(ActivityIntroduceWindows, UVisualPanel) {
    type.Method("ClickOk", &ActivityIntroduceWindows::ClickOk);
    type.Method("ClickClose", &ActivityIntroduceWindows::ClickClose);
}
