#pragma once
// ShopUI: the shop, opened on a tab (1 diamonds, 2 items, 3 energy). For now a titled window that
// shows which tab was asked for; its close runs the caller's OnShopClose(false) (nothing bought).
#include <optional>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"
#include "kit/CallBack_Void_B.h"

class Popup;

class ShopUI : public UPanelBase<ShopUI> {
public:
    static constexpr const char* C_NAME = "ShopUI";
    enum class shopType { eDiamond = 1, eItem = 2, Power = 3 };

    engine::Ref<Popup> popAnim;
    engine::Ref<engine::Text> tabTxt;
    CallBack_Void_B onShopClose;
    shopType curShopType = shopType::eDiamond;
    // The tab of the last ShowUI of this run.
    static inline std::optional<shopType> lastTab;

    static void ShowUI(CallBack_Void_B OnShopClose, shopType eShopType);
    void ClickClose();

protected:
    void _Awake() override;
};
