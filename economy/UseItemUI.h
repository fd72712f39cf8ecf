#pragma once
// UseItemUI: the rescue offer after a lost level: the rescue item of the kind of loss (1 the time
// ran out, 2 the customers ran out, 3 a lose condition broke) with the number owned, titled by the
// item-offer row's name (for 3 by the broken condition, with its picture). Use spends one owned
// item and runs the use action; with none owned the player is routed to a gift pack or, finally,
// to the item's purchase (BuyUI), after which the item is used. Cancel (also the back key) runs
// the cancel action. Either way the offer hides itself.
//
// Beside the item it may offer a paid pack that brings the item (the layout's curRandomGift, one
// drawn while the automatic-popup cap allows; none in the video-only build); a player who never
// paid also gets the first-charge pack pushed over the offer.
//
// Stored: "IsFirstDeadItem" (1 once the first out-of-items routing has happened),
// "BounceGiftCount" (+1 per pack shown beside the item).
#include <functional>
#include <vector>

#include "data/EnumManager.h"
#include "data/UDataPushGift.h"
#include "data/UDataStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class GameLevelMgr;

class UseItemUI : public UPanelBase<UseItemUI> {
public:
    using eItemType = EnumManager::eItemType;
    using ItemID = EnumManager::ItemID;
    static constexpr const char* C_NAME = "UseItemUI";
    static constexpr float kLocalZ = -300;
    static constexpr float kGiftMoveTime = 0.3f;
    static constexpr float kGiftX = -250, kItemX = 200;  // the two blocks side by side

    // ---- layout references and values
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> itemNumTxt;
    engine::Ref<engine::Image> failImg;
    engine::Ref<engine::Image> itemImg;  // the item's picture
    engine::Ref<engine::GameObject> timeObj, npcObj, tryAgainObj;
    engine::Ref<engine::Transform> itemPushObj, giftPushObj;
    engine::Ref<engine::Text> giftNameTxt, giftPriceTxt;
    std::vector<engine::Ref<engine::GameObject>> giftInfoObj;
    std::vector<int> curRandomGift{int(ItemID::美味大礼包), int(ItemID::香辣大礼包)};

    // ---- state
    eItemType curItemType = eItemType::TIME_NotEnough;
    std::function<void()> OnCancleFunc;
    std::function<void(eItemType)> itemUseFunc;
    const GameLevelMgr* levelMgr = nullptr;
    const UDataStage* stageData = nullptr;
    const UDataPushGift* curPushData = nullptr;

    static void Show(eItemType itemType, std::function<void()> OnCancleClicks, std::function<void(eItemType)> UseItem,
                     GameLevelMgr* levelMgr);

    void InitUI();
    void ShowLeveGift();
    void OnItemUseClick();
    void NotItemFull(int itemID);
    void NotVideoCallBack();
    void OnBuySuccessClick();
    void ClickGiftBtn();
    void OnCancleClick();
    void OnItemCountChange(int changedId);

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;

private:
    void Answered();
    bool answered_ = false;
};
