#pragma once
// AutoGetShowWindows: the popup that tells the player how much idle money was just gained: a
// title, the amount as given and an OK button; OK, the close button and the back key close and
// destroy it, and the idle screen's money is redrawn. Every text it was opened with is recorded
// in `shownTexts`, in order, for the tests of the screens that open it.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;

class AutoGetShowWindows : public UPanelBase<AutoGetShowWindows> {
public:
    static constexpr const char* C_NAME = "AutoGetShowWindows";

    engine::Ref<engine::Text> showNumText;
    engine::Ref<Popup> popAnim;
    std::string curNumStr;

    static inline std::vector<std::string> shownTexts;

    // Opens the window with the gained idle money already written as text.
    static void Show(const std::string& numStr);
    void ClickClose();
    void ClickSure();

protected:
    void _Awake() override;
};
