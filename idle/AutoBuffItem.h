#pragma once
// AutoBuffItem: one offer slot of the buff window. It shows what the buff does (a shop's income
// multiplied, every shop's income multiplied, or a shop's upgrades made cheaper), its price, and
// a button that is ready only when the idle money covers the price. Its tap buys the buff: the
// price paid, the buff applied and marked bought, all in one durable step; a tap without the
// money does nothing.
#include <memory>

#include "data/UDataAuto.h"
#include "data/UDataAutoBuff.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class AutoBuffItem : public engine::Component {
public:
    static constexpr const char* kReadySprite = "Btn_ready_01";
    static constexpr const char* kNotReadySprite = "Btn_ready_05";

    // ---- layout
    engine::Ref<engine::Image> buffIcon;
    engine::Ref<engine::Text> buffName;
    engine::Ref<engine::Text> buffCost;
    engine::Ref<engine::Button> buffBtn;  // its parent is the whole slot

    // ---- state
    const UDataAutoBuff* curBuffData = nullptr;
    const UDataAuto* curAutoData = nullptr;  // the target shop of a buff aimed at one shop
    double buffCostData = 0;

    // Shows that offer: the row kept, the button's tap replaced with ClickCall, price and look.
    void Init(const UDataAutoBuff& buffData);
    void UpdateData();
    void UpdateUI();
    // The button's look: ready when the idle money covers the price.
    void UpdateBtn();
    void ClickCall();

    // The slot object (the button's parent), else this item's own object.
    engine::GameObject* Slot();
    static bool IsIncomeBuff(const UDataAutoBuff& buff) { return buff.BuffType == 1; }

private:
    // The icon of the layout: what a buff for every shop shows, in a slot that showed a shop's.
    std::shared_ptr<engine::Sprite> layoutIcon_;
    bool iconKept_ = false;
};
