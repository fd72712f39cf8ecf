#pragma once
// BookUI: the recipe book. For now a titled window with a back button; leaving it (the button or
// the back key) hides and destroys it and runs the opener's return action.
#include <functional>

#include "framework/UPanelBase.h"

class BookUI : public UPanelBase<BookUI> {
public:
    static constexpr const char* C_NAME = "BookUI";

    std::function<void()> OnFunc;

    static void Show(std::function<void()> OnFunc);
    void ClickBack();

protected:
    void _Awake() override;
};
