#pragma once
// ServerGiftWindows: the server-defined offer. For now a titled popup with a close button; its
// purchase comes later and ends in BuySuccess, which counts the purchase of this offer version
// ("BuyServerGiftCount") and has the map stop its offer countdown and hide the offer button.
#include "engine/core/Object.h"
#include "framework/UPanelBase.h"

class Popup;

class ServerGiftWindows : public UPanelBase<ServerGiftWindows> {
public:
    static constexpr const char* C_NAME = "ServerGiftWindows";

    engine::Ref<Popup> popAnim;

    static void Show();
    void BuySuccess();
    void ClickClose();

protected:
    void _Awake() override;
};
