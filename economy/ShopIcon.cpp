/*
 * Fills one shop card from a shop row and runs its purchase. FlushShopIcon stores the row, tab and
 * callback, looks up the pay item and calls Refresh, which draws from those members.
 * OnBuyGoldClick turns away purchases that make no sense, then pays; on success it applies the
 * effects of the special goods and flushes the card again, so the count and price follow the new
 * state.
 */
#include "economy/ShopIcon.h"

#include <string>

#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "data/UDataItem.h"
#include "data/UDataShop.h"
#include "economy/ItemDescribeUI.h"
#include "economy/PowerTimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"
#include "sdk/KVXSDK.h"

// Only the first goods id of a row counts for the card. A null row or an empty list gives 0.
int ShopIcon::GoodsOf(const UDataShop* row) { return row && !row->goodsId.empty() ? row->goodsId.front() : 0; }

void ShopIcon::FlushShopIcon(const UDataShop* shopData, ShopUI::shopType shopTYpe, Action buyPowerFunc) {
    if (!shopData) {
        engine::Debug::LogError("商城数值为空");
        return;
    }
    shopDt = shopData;
    shopType = shopTYpe;
    powerfunc = std::move(buyPowerFunc);
    // The row is already stored here, so a failed lookup leaves a card with a row but no pay item,
    // and Refresh then draws nothing.
    payItem = DataManager::getPayItem(shopData, UDealPayReason::购买, 1);
    if (!payItem) {
        engine::Debug::LogError("计费点数值查找失败:" + std::to_string(shopData->id));
        return;
    }
    Refresh();
}

void ShopIcon::Refresh() {
    if (!shopDt || !payItem) return;
    LocalizationManager& loc = LocalizationManager::Instance();
    const int goods = GoodsOf(shopDt);
    const UDataItem* item = DataManagerShop::GetItemDataById(goods);
    if (item && iconImg) LoadSpriteManager::LoadSpriteByName(iconImg.get(), item->icon, false);

    const bool itemsTab = shopType == ShopUI::shopType::eItem;
    if (numObj) numObj->SetActive(itemsTab);
    if (itemNumTxt) {
        if (itemsTab) loc.SetTextLocalization(itemNumTxt.get(), "shopIcon_own", DataManager::getCount(goods));
        else itemNumTxt->text.clear();
    }
    loc.SetTextLocalization(iconNameTxt.get(), shopDt->name);

    if (priceTxt) {
        // The first price above 0 wins, in the order RMB, diamonds, coins. If none is, the label
        // keeps its previous text. The RMB price also decides for English devices, although the
        // amount they show is the row's englishMoney.
        if (payItem->priceInRMB > 0) {
            if (goods == int(Goods::NoAds) && PlayerDataManager::IsVip())
                loc.SetTextLocalization(priceTxt.get(), "NoADSStr");
            else if (engine::Device::SystemLanguage() == engine::SystemLanguage::English)
                priceTxt->text = "$" + UIManager::PriceText(shopDt->englishMoney);
            else
                priceTxt->text = "¥" + UIManager::PriceText(payItem->priceInRMB);
        } else if (payItem->priceInDiamond > 0) {
            loc.SetTextLocalization(priceTxt.get(), "shopicon_diamond", payItem->priceInDiamond);
        } else if (payItem->priceInCoin > 0) {
            loc.SetTextLocalization(priceTxt.get(), "shopicon_coin", payItem->priceInCoin);
        }
    }
    // Tags count from 1 and the list from 0: specialTag 2 shows entry 1 and hides the others, and
    // 0 hides them all.
    for (size_t i = 0; i < iconSpecialTag.size(); ++i)
        if (engine::GameObject* tag = iconSpecialTag[i].get())
            tag->SetActive(shopDt->specialTag > 0 && shopDt->specialTag == int(i) + 1);
}

void ShopIcon::OnBuyGoldClick() {
    if (!shopDt) return;
    const int goods = GoodsOf(shopDt);
    const bool energy = goods == int(Goods::Power);
    const bool infinite = goods == int(Goods::PowerTime) || goods == int(Goods::PowerForever);
    // Permanent infinite power blocks all three power goods, while a full bar blocks only plain
    // energy. With maxPower 5, a power of 4 may still buy and 5 is refused.
    if ((PowerTimeManager::IsPermanentInfinitePower() && (energy || infinite)) ||
        (energy && PlayerDataManager::GetGamePower() > PlayerDataManager::maxPower - 1)) {
        TipsUIManager::Instance().ShowTips("menuui_powertips");
        return;
    }
    if (goods == int(Goods::NoAds) && PlayerDataManager::IsVip()) return;
    // Runs before the payment, so its effect stays even when the payment fails; the new period is
    // stamped only on success.
    if (goods == int(Goods::PowerTime)) PowerTimeManager::EndSpentInfinitePower();

    engine::Ref<ShopIcon> self = this;
    const UDataShop* row = shopDt;
    // Row, goods and callback are copied out of the card, so the purchase takes full effect even
    // if the card is destroyed before the answer.
    Action power = powerfunc;
    DataManager::dealPay(row, UDealPayReason::购买, [self, goods, power](bool ok) {
        if (!ok) {
            TipsUIManager::Instance().ShowTips("PayFailStr");
            return;
        }
        TipsUIManager::Instance().ShowTips("BuySuccess");
        switch (Goods(goods)) {
            case Goods::PowerTime:
                PowerTimeManager::StampInfinitePowerStart();
                if (power) power();
                break;
            case Goods::PowerForever:
                PowerTimeManager::SetPermanentInfinitePower();
                if (power) power();
                break;
            case Goods::NoAds:
                KVXSDK::SetIsVIP(true);
                PlayerDataManager::SetPlayerVip();
                break;
            default: break;
        }
        // Goes through the full flush to look up the pay item anew. The callback parameter is
        // passed by value, so handing the card its own powerfunc copies it before the member is
        // overwritten.
        if (ShopIcon* card = self.get(); card && engine::IsAlive(card))
            card->FlushShopIcon(card->shopDt, card->shopType, card->powerfunc);
    }, ShopUI::kBuyPageId, 1);
}

void ShopIcon::OnShopIconClick() {
    // A card without a row asks for item 0; if no such item exists, the click is only logged.
    const int goods = GoodsOf(shopDt);
    if (const UDataItem* item = DataManagerShop::GetItemDataById(goods)) ItemDescribeUI::Show(item);
    else engine::Debug::LogError("获取不到道具的数值：" + std::to_string(goods));
}

ENGINE_REGISTER(ShopIcon, engine::Component) {
    type.Field("iconNameTxt", &ShopIcon::iconNameTxt);
    type.Field("priceTxt", &ShopIcon::priceTxt);
    type.Field("iconImg", &ShopIcon::iconImg);
    type.Field("itemNumTxt", &ShopIcon::itemNumTxt);
    type.Field("numObj", &ShopIcon::numObj);
    type.Field("iconSpecialTag", &ShopIcon::iconSpecialTag);
    type.Method("OnBuyGoldClick", &ShopIcon::OnBuyGoldClick);
    type.Method("OnShopIconClick", &ShopIcon::OnShopIconClick);
}
