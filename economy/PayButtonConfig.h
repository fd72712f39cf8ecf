#pragma once
// PayButtonConfig: a price widget: the currency's picture and the price of one pay entry (the
// chapter coins when it has a coin price, else the diamonds when it has a diamond price). An
// entry with neither leaves the widget as it was; no entry at all shows it without a price.
#include <memory>
#include <string>

#include "data/DataPayItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

class PayButtonConfig : public engine::Component {
public:
    // ---- layout references
    engine::Ref<engine::GameObject> m_objectPay;  // the price's plate
    engine::Ref<engine::Image> m_spritePay;       // the currency's picture
    engine::Ref<engine::Text> m_labelPay;         // the price

    // ---- state
    std::shared_ptr<const DataPayItem> m_payConfig;
    std::string m_stringPrice;  // kept for the callers that give one; the price comes from the entry

    // The entry to show (null: none), then Refresh. stringPriceNot, type and Level are not read.
    void init(std::shared_ptr<const DataPayItem> payItem, const std::string& stringPrice, const std::string& stringPriceNot,
              int type, int Level);
    void Refresh();
    // Shows the widget: its plate when a kind or a price is given, the kind's picture when a kind
    // is given, the price as the label. Only the first two arguments are read.
    void RefreshPay(const std::string& payKind, const std::string& price, const std::string& button = "",
                    const std::string& rmbSprite = "", const std::string& rmbPrice = "");

    // The diamond's picture, from its item row, looked up once for the process.
    static const std::string& DiamondIcon();
};
