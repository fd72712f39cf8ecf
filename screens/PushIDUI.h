#pragma once
// PushIDUI: the boot notice of one channel's build; each showing sits at local z -1000.
#include "framework/UPanelBase.h"

class PushIDUI : public UPanelBase<PushIDUI> {
public:
    static constexpr const char* C_NAME = "PushIDUI";

    static void Show();
    void OnClose();

protected:
    void _OnEnable() override;
};
