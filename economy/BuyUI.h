#pragma once
// BuyUI: the purchase of one item for an item-offer row (UDataStage): a rescue item from the
// rescue offer, a challenge ticket from the pre-level window. The row's own price entry sells the
// item for diamonds (page 6); or rewarded videos earn it (position -5): the row's watchVideo
// videos (one when 0 or less), counted across openings and days in "watchVideoAssontItem", the
// video button shown for neither tickets nor past the day's third item earned by video
// ("allWatchVideoItmeCount"). The window is opened while the player holds none of the item, so a
// video item sets the count to the award (powerAward energy, else itemAward).
//
// A purchase or video answered after the window is gone still grants and runs the buy action.
#include <functional>
#include <string>

#include "data/UDataStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class Popup;

class BuyUI : public UPanelBase<BuyUI> {
public:
    using Action = std::function<void()>;
    static constexpr const char* C_NAME = "BuyUI";
    static constexpr int kVideoItemsPerDay = 3;
    static constexpr int kTicketItem = 4;
    static constexpr int kEnergyItem = 3;

    // ---- layout values and references
    int powerAward = 10;
    int itemAward = 1;
    engine::Ref<engine::GameObject> watchVideoBtn;
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> watchVideoTxt;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Text> itemDes;  // the price in diamonds
    engine::Ref<engine::Text> itemNameTxt;
    engine::Ref<Popup> popAnim;

    // ---- state
    Action CancleBackFunc, BuyBackFunc;
    std::string imageName;
    const UDataStage* baseDt = nullptr;
    int itemId = 0;

    static void Show(const UDataStage* baseData, const std::string& imageName, int itemId, Action cancleFunc,
                     Action buyFunc);
    void FlushUI();
    void OnBuyClick();
    void OnWatchVideoClick();
    void OnCancleCLick();
    // What a video earns: energy for the energy item, one item otherwise.
    int Award() const { return itemId == kEnergyItem ? powerAward : itemAward; }
    // The videos watched so far towards the row's next item.
    static int WatchedVideos(const UDataStage* row);

protected:
    void _Awake() override;

private:
    // Sets the item's count to the award, hides the window (when it is still there) and runs the
    // buy action.
    static void OnWatchSucces(engine::Ref<BuyUI> window, int itemId, int award, const Action& buy);
    bool closing_ = false;
};
