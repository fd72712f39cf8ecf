#pragma once
// ServerGiftWindows: the server's limited-time offer (ServerDataManager's offer: a picture and a
// product per pack) as cards paged sideways; each card is bought through the payment module
// (UPayment::StartDynamicCharge), which grants the pack and stores it owned before it answers: the
// window only shows the outcome.
//
// Cards: one per pack that has both a picture and a product (the smaller of the two counts); no
// window opens without one. They are made once, from the offer present at the first opening;
// later openings refresh the pictures, owned marks and arrows. A drag's end pages to the card
// under the scroll position; a single card stays put.
//
// Buying the card in view: during a drag nothing; already owned in this offer version,
// "NoADSStr"; while its purchase is pending, nothing. The pack grants the rewards whose item
// exists and whose count is above 0 (others logged). Bought: "BuySuccess", the card's owned mark, and once
// every pack of the offer is bought the map's offer goes and the window closes; a failure shows
// nothing. Closed, the window is kept.
//
// Reads: giftVersion + skuId (1 = that card owned), "BuyServerGiftCount" (ServerDataManager).
#include <set>
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/UPanelBase.h"
#include "kit/UIClassManager.h"

class Popup;

class ServerGiftWindows : public UPanelBase<ServerGiftWindows> {
public:
    static constexpr const char* C_NAME = "ServerGiftWindows";
    static constexpr float kCardWidth = 818, kCardGap = 10, kRowHeight = 443;
    static constexpr int kItemIdFor = 16, kConsumePath = 44;

    // ---- layout references
    engine::Ref<engine::RectTransform> dyGiftPar;  // the card row (the scroll view's content)
    engine::Ref<engine::GameObject> dyGiftChild;   // the card; its first child is the owned mark
    engine::Ref<engine::ScrollRect> giftSlider;
    std::vector<engine::Ref<engine::GameObject>> arrowObjList;  // left, right
    engine::Ref<engine::Text> giftPriceText;                    // not used
    engine::Ref<Popup> popAnim;

    // ---- state
    std::vector<UIClassManager::ServerGiftUI> bgList;
    int curGiftIndex = 0;
    DataClassManager::ServerGiftData curServerData;
    float firstPosX = 0;
    float changePos = 0;
    std::vector<float> changeSection;
    bool isSlider = false;

    // Opens the window on the offer; nothing (logged) without a card to show.
    static void Show();
    // The cards the offer makes: packs with both a picture and a product.
    static int CardCount(const DataClassManager::ServerGiftData& offer);

    void ClickGet();
    void ClickClose();
    void ClickArrwo();
    void BeginDrg();
    void EndDrg();

protected:
    void _Awake() override;
    void _OnEnable() override;

private:
    void BuildCards();
    void ShowArrows();
    void Page(int index);
    std::set<std::string> pending_;  // the skus whose purchase has not answered yet
};
