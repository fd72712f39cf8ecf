#pragma once
// BuyPowerUI: the energy shop. For now a titled window with a close.
#include "engine/core/Object.h"
#include "framework/UPanelBase.h"

class Popup;

class BuyPowerUI : public UPanelBase<BuyPowerUI> {
public:
    static constexpr const char* C_NAME = "BuyPowerUI";
    engine::Ref<Popup> popAnim;

    static void Show();
    void ClickClose();

protected:
    void _Awake() override;
};
