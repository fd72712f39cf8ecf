#pragma once
// DailyTask: the daily tasks screen. For now a titled window with a back button; leaving it (the
// button or the back key) hides and destroys it and runs the opener's return action.
#include <functional>

#include "framework/UPanelBase.h"

class DailyTask : public UPanelBase<DailyTask> {
public:
    static constexpr const char* C_NAME = "DailyTask";

    std::function<void()> OnUIBAck;

    static void Show(std::function<void()> OnUIBAck);
    void ClickBack();

protected:
    void _Awake() override;
};
