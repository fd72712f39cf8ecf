#pragma once
// UpGradeUI: the older upgrade panel's window for a coin shortfall: what the next level of a
// station costs, the coins the player has and the diamonds that pay the rest (ten coins a
// diamond, rounded down), what the level changes, and beside it a gift offer: 50 diamonds for a
// rewarded video in the video-only build, else, when the automatic offers allow one, a diamond
// pack (20004 or 20005) to buy.
//
// The upgrade button closes the window and, with enough diamonds, sets the chapter coins to 0,
// takes the diamonds, raises the level and runs the caller's action; with too few it opens a
// currency offer (the coin pack 20008 for a player who never paid).
#include <array>
#include <functional>

#include "data/UDataPushGift.h"
#include "data/UDataStuff.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"
#include "kit/Popup.h"

class UpGradeUI : public UPanelBase<UpGradeUI> {
public:
    static constexpr const char* C_NAME = "UpGradeUI";
    static constexpr int kCoinsPerDiamond = 10;
    static constexpr int kGiftBuyPage = 41;
    static constexpr int kVideoDiamonds = 50;
    static constexpr float kGiftX = -250, kLevelX = 200, kSlideSeconds = 0.3f;

    // ---- layout references
    engine::Ref<Popup> popAnim;
    engine::Ref<engine::Text> richText;  // the cost and shortfall
    engine::Ref<engine::GameObject> goldObj, timeObj, NumObj;  // preview rows: "starNum", "endNum"
    engine::Ref<engine::Transform> levelPushObj;  // the upgrade area
    engine::Ref<engine::Transform> giftPushObj;   // the gift area, shown when there is an offer
    engine::Ref<engine::Text> giftNameTxt, giftPriceTxt, giftDiaCountTxt;

    // ---- state
    const UDataStuff* stuffData = nullptr;
    std::function<void(const UDataStuff*)> upgradeFunc;
    int diamondNum = 0;
    const UDataPushGift* curPushData = nullptr;
    std::array<int, 2> curRandomGift{20004, 20005};
    int giftPayInfo = 0;  // diamonds the gift shown gives

    static void Show(const UDataStuff* stuffData, std::function<void(const UDataStuff*)> stuffaction);

    void OnUpgradeClick();
    void OnGiftClick();
    void OnCloseClick();

protected:
    void _Awake() override;

private:
    void Fill();
    void ShowGift();
};
