#pragma once
// ShopUI: the shop. The shop table's rows on three tabs (1 diamonds, 2 items, 3 energy), one
// ShopIcon card each, bought through DataManager::dealPay on the shop's page; the header shows
// diamonds, the current chapter's coins and energy (or the infinite-energy mark) and follows
// every counter change while the shop is shown.
//
// Cards are made once from "UIPrefabs/ShopIcon/ShopIcon" (named "ShopIcon" and their place, from
// 0) and reused across tabs and openings;
// the cards beyond a tab's rows are hidden, and a tab without rows leaves the cards as they were
// (logged). Closing (the close button, the back key) plays the popup's close, then hides the
// shop (kept) and runs the opener's OnShopClose(true). The paging buttons do nothing.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "kit/CallBack_Void_B.h"

class Popup;
class ShopIcon;
class UDataShop;

class ShopUI : public UPanelBase<ShopUI> {
public:
    static constexpr const char* C_NAME = "ShopUI";
    static constexpr const char* kCardPath = "UIPrefabs/ShopIcon/ShopIcon";
    static constexpr int kBuyPageId = 1;
    enum class shopType { eDiamond = 1, eItem = 2, Power = 3 };

    // ---- layout references
    engine::Ref<engine::Text> goldNumTxt, dimonCountText, powerNumTxt;
    engine::Ref<engine::Transform> iconParentTran;
    engine::Ref<engine::Image> goldImg;
    engine::Ref<engine::GameObject> itemImgObj, diamondImgObj, powerImgObj;  // each tab's selected look
    engine::Ref<engine::GameObject> powerObj;      // the infinite-energy mark of the header
    engine::Ref<engine::GameObject> DiamodBtnObj;  // the diamond tab's button
    engine::Ref<Popup> popAnim;

    // ---- state
    shopType curShopType = shopType::eDiamond;
    std::vector<engine::Ref<ShopIcon>> iconList;
    CallBack_Void_B OnShopClose;
    std::vector<UDataShop*> totleShopList;
    bool isCanSldier = true;

    static void ShowUI(CallBack_Void_B OnShopClose, shopType eShopType);
    void InitUI();
    void CreateShopIcon();
    // The header, from the counters (the changed id is not used).
    void RefeshCoin(int id);
    // Run by a card after infinite energy was bought.
    void OnEndlessPowerBuy();

    void OnDiamondClick();
    void OnItemClick();
    void OnPowerClick();
    void CloseUI();
    void OnLeftClick();
    void OnRightClick();
    void MoveGrid(bool isLeft);

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;

private:
    void SwitchTab(shopType tab);
    bool closing_ = false;
};
