#pragma once
// AutoBeneDoubleWindows: double income. A rewarded video doubles every building's income for 3
// hours, or adds 3 hours while it runs (the incomes are doubled once); the screen counts it down
// and halves them again at its end.
#include "framework/UPanelBase.h"

class AutoBeneDoubleWindows : public UPanelBase<AutoBeneDoubleWindows> {
public:
    static constexpr const char* C_NAME = "AutoBeneDoubleWindows";

    void ClickDouble();
    // Hides the window, kept for the next time.
    void ClickClose();
    // The video's reward, made even when the window is gone by then.
    static void GetReward();

protected:
    void _Awake() override;
};
