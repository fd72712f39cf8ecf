#pragma once
// ShopIcon: one card of the shop ("UIPrefabs/ShopIcon/ShopIcon"): the goods' picture, name,
// owned count (items tab only), price and hot-sale tag, bound to a shop row and its price row.
//
// Price: a money row shows "$" and the row's dollar price in English and "¥" and the price row's
// money otherwise; no-adverts owned shows "NoADSStr" instead. Else the diamond price
// ("shopicon_diamond"), else the coin price ("shopicon_coin"), else nothing.
//
// Buying (the first goods id decides): with permanent infinite energy, energy and both infinite
// energies only toast "menuui_powertips", as does energy with a full bar; no-adverts owned does
// nothing. Else the row is bought on the shop's page: refused, "PayFailStr"; bought, "BuySuccess"
// and then timed infinite energy starts its period when none runs, permanent infinite energy is
// stored, no-adverts switches interstitials off and is stored, and the card is drawn again. A
// purchase answered after the card went still does all of that but the drawing.
#include <functional>
#include <memory>
#include <vector>

#include "data/DataPayItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "economy/ShopUI.h"

class UDataShop;

class ShopIcon : public engine::Component {
public:
    using Action = std::function<void()>;
    enum class Goods { Power = 3, PowerTime = 8, PowerForever = 9, NoAds = 10 };

    // ---- layout references
    engine::Ref<engine::Text> iconNameTxt, priceTxt, itemNumTxt;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::GameObject> numObj;
    std::vector<engine::Ref<engine::GameObject>> iconSpecialTag;

    // ---- state
    const UDataShop* shopDt = nullptr;
    std::shared_ptr<const DataPayItem> payItem;
    ShopUI::shopType shopType = ShopUI::shopType::eItem;
    Action powerfunc;

    // Binds the card to a row and draws it; a null row or one without a price row is logged and
    // the card left as it was.
    void FlushShopIcon(const UDataShop* shopData, ShopUI::shopType shopTYpe, Action buyPowerFunc);
    void Refresh();
    void OnBuyGoldClick();
    void OnShopIconClick();

    // The first goods id of a row; 0 when it has none.
    static int GoodsOf(const UDataShop* row);
};
