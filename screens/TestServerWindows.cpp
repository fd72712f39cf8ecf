/*
 * Connects a developer panel to the back key and to the type registry, with ClickClose serving
 * both.
 */
#include "screens/TestServerWindows.h"

#include "engine/core/TypeRegistry.h"
#include "kit/BackKey.h"
#include "screens/DeveloperPanels.h"

void TestServerWindows::_Awake() {
    // This test has to stay first, because a refused panel must return before the back key is
    // bound to it.
    if (DeveloperPanels::Refused(this)) return;
    SetBackKey(this, &TestServerWindows::ClickClose);
}

void TestServerWindows::_OnEnable() { ShowTest(); }

void TestServerWindows::ShowTest() {
    for (const std::string& key : serverKeyStr) (void)key;
}

void TestServerWindows::ClickClose() { HidePanelSelf(false); }

ENGINE_REGISTER(TestServerWindows, UVisualPanel) {
    type.Field("serverKeyStr", &TestServerWindows::serverKeyStr);
    type.Field("showTestUI", &TestServerWindows::showTestUI);
    type.Method("ShowTest", &TestServerWindows::ShowTest);
    type.Method("ClickClose", &TestServerWindows::ClickClose);
}
