#pragma once
// ExitWindows: asks whether to quit. Sure asks the channel SDK to end the game and then ends it
// on every platform (the program leaves with code 0); close hides the dialog and the game goes on.
#include "framework/UPanelBase.h"

class ExitWindows : public UPanelBase<ExitWindows> {
public:
    static constexpr const char* C_NANE = "ExitWindows";

    static void Show();
    void ClickSure();
    void ClickClose();
};
