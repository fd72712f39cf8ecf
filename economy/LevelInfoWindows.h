#pragma once
// LevelInfoWindows: the detail window of one station card: the station's name, what its next
// level changes (coins per dish, make time, slots: now and after), what the level costs and the
// upgrade button; for a locked station "???" and the level that opens it.
//
// The upgrade button hides the window (kept for reuse; the close button destroys it) and pays the
// level: by the day's rewarded video (position -3) while the video offer stands; in coins through
// the purchase flow (page 8) when the chapter coins reach the price; otherwise the coins go to 0
// and the rest is paid in diamonds at ten coins a diamond, rounded down, or, with too few
// diamonds, a currency offer opens and nothing changes. A video or purchase answered after the
// window or the screen is gone still raises the level, stores it and counts it; only the gone
// widgets are left alone.
#include "data/UDataStuff.h"
#include "economy/LevelTypeItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class LevelStuffItem;

class LevelInfoWindows : public UPanelBase<LevelInfoWindows> {
public:
    static constexpr const char* C_NAME = "LevelInfoWindows";
    static constexpr int kCoinsPerDiamond = 10;
    static constexpr float kVideoLabelX = 20;  // the button's label makes room for the video mark

    // ---- layout references
    engine::Ref<engine::Text> stuffNameText;
    engine::Ref<LevelTypeItem> coinType, timeType, numType;
    engine::Ref<engine::Text> lvCostInfoText;  // its parent is the cost area
    engine::Ref<engine::GameObject> lvBtn;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::GameObject> adsTag, videoTag;
    engine::Ref<engine::GameObject> notOpenObj;
    engine::Ref<engine::Text> lockInfoText;

    // ---- state
    engine::Ref<LevelStuffItem> curLvStuffItem;
    const UDataStuff* curStuffData = nullptr;
    int costDiamodCount = 0;
    bool isOpen = false;
    bool isShowVideo = false;
    bool isMoneyEnough = false;

    static void Show(LevelStuffItem* card, const UDataStuff* row, bool isOpen, bool isShowVideo);

    void UpdateUI(const UDataStuff* row);
    void ShowLvCost();
    void ShowLvBtn(bool isMax);
    void ClickLv();
    void ClickClose();

protected:
    void _Awake() override;
};
