/*
 * Turns a pay entry into a currency picture and a price text. init stores the entry and calls
 * Refresh, which chooses the currency and passes both strings to RefreshPay, where the widget's
 * objects are changed.
 */
#include "economy/PayButtonConfig.h"

#include "data/ChapterDataManager.h"
#include "data/DataManagerShop.h"
#include "data/UDataItem.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroLog.h"
#include "framework/UConstants.h"

const std::string& PayButtonConfig::DiamondIcon() {
    // The lambda runs at the first call only. If the row is missing then, the error is logged once
    // and the name stays empty for the rest of the process.
    static const std::string icon = [] {
        const UDataItem* row = DataManagerShop::GetItemDataById(UConstants::DIAMOND_ID);
        if (!row) TavroLog::Error("查找不到钻石的物品数据");
        return row ? row->icon : std::string();
    }();
    return icon;
}

void PayButtonConfig::init(std::shared_ptr<const DataPayItem> payItem, const std::string& stringPrice, const std::string&,
                           int, int) {
    m_payConfig = std::move(payItem);
    m_stringPrice = stringPrice;
    Refresh();
}

void PayButtonConfig::Refresh() {
    if (!m_payConfig) {
        RefreshPay("", "");
        return;
    }
    // Coins win when both prices are set: 50 coins and 5 diamonds show " 50", the leading space
    // being part of the label.
    if (m_payConfig->priceInCoin > 0) {
        RefreshPay(ChapterDataManager::Instance().GetChapterMoneyImage(), " " + std::to_string(m_payConfig->priceInCoin));
    } else if (m_payConfig->priceInDiamond > 0) {
        RefreshPay(DiamondIcon(), " " + std::to_string(m_payConfig->priceInDiamond));
    }
}

void PayButtonConfig::RefreshPay(const std::string& payKind, const std::string& price, const std::string&,
                                 const std::string&, const std::string&) {
    gameObject()->SetActive(true);
    if (m_objectPay) m_objectPay->SetActive(!payKind.empty() || !price.empty());
    // An empty kind leaves the old picture in place, while the label below is always overwritten.
    if (m_spritePay && !payKind.empty()) {
        m_spritePay->SetEnabled(true);
        LoadSpriteManager::LoadSpriteByName(m_spritePay.get(), payKind, false);
    }
    if (m_labelPay) m_labelPay->text = price;
}

ENGINE_REGISTER(PayButtonConfig, engine::Component) {
    type.Field("m_objectPay", &PayButtonConfig::m_objectPay);
    type.Field("m_spritePay", &PayButtonConfig::m_spritePay);
    type.Field("m_labelPay", &PayButtonConfig::m_labelPay);
}
