#pragma once
// BuyPowerUI: the energy window. A refill bought with diamonds (the energy item's price row: its
// diamond price and the energy it grants), or one point for a rewarded video, at most three a
// day ("FreeEnergyCount"). Opened from the map's energy button, the pre-level window and the
// result screen.
//
// Buying or watching with energy above 4 only toasts "menuui_powertips". Short of the price row's
// diamonds, the window hides (kept) and the out-of-diamonds offer opens; when that offer is the
// shop, its close opens this window again. A purchase or video answered after the window went
// still grants what it paid for; only the window's own widgets are skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;
class UDataItem;

class BuyPowerUI : public UPanelBase<BuyPowerUI> {
public:
    static constexpr const char* C_NAME = "BuyPowerUI";
    static constexpr int kPowerItem = 3;
    static constexpr int kBuyPageId = 11;

    // ---- layout references
    engine::Ref<Popup> popAnim;
    engine::Ref<engine::Text> richText;             // the window's explanation
    engine::Ref<engine::GameObject> watchVideoObj;  // the video button
    engine::Ref<engine::Text> priceTxt;             // the refill's diamond price, on its button

    static void Show();
    void BuyPowerClick();
    void WatchVideo();
    void CloseUI();

    // The diamonds the refill costs: its price row's diamond price; -1 (logged) without the
    // energy item's row or its price row.
    static int RefillDiamonds();

protected:
    void _Awake() override;
    void _OnEnable() override;

private:
    // The offer for a player short of diamonds by class; the game does not call it.
    void NotDiamodFull();
    // What a watched energy video gives: the point, today's count and the reward shown; the
    // window, when it still exists, goes.
    static void OnPowerVideo(engine::Ref<BuyPowerUI> self);
    void ShowWatchButton();
    bool closing_ = false;
};
