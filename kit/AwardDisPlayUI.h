#pragma once
// AwardDisPlayUI: the reward window. It shows a reward text (itemId_count entries joined by ';')
// as item icons and, when the caller gives BackFunc, a claim button that grants the reward; without
// one it only shows a reward the caller has already granted.
//
// Buttons: claim grants every entry once, then acts as OK, then runs BackFunc(awardIndex); OK
// starts the close, 0.3 s later shows the coin/diamond fly-in effects and runs ConfirmFunc, and
// 1.8 s after that hides the window with destroy; close (only without ConfirmFunc) hides it 0.3 s
// after the close animation and grants nothing. A window acts on one of these once per Show.
// A second Show reuses the icons made so far and shows only the new reward's.
#include <functional>
#include <string>
#include <vector>

#include "data/UDataReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class ItemIcon;
class Popup;

class AwardDisPlayUI : public UPanelBase<AwardDisPlayUI> {
public:
    static constexpr const char* C_NAME = "AwardDisPlayUI";
    static constexpr float kEffectSeconds = 1.8f;  // fly-in effects, from their start to the hide

    // ---- layout references
    engine::Ref<engine::Transform> iconParent;
    engine::Ref<engine::GameObject> getAwardObj, okBtn, closeBtn, bgObj;
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::GameObject> coinEffObj, diamondEffObj;
    engine::Ref<Popup> popAnim;

    // ---- state
    std::string awardStr;
    std::function<void(int)> GetAwardBackFunc;
    int awardIndex = 0;
    std::function<void()> ConfirmFunc;
    bool isShowCong = false;
    std::vector<engine::Ref<ItemIcon>> itemIconList;
    bool ownCoin = false, ownDiamond = false;

    static void Show(const std::string& awardStr, int awardIndex, std::function<void(int)> BackFunc,
                     std::function<void()> ConfirmFunc, bool isShowCon);

    void OnGetAwardClick();
    void OnConfirmClick();
    void OnCloseUI();

private:
    void Fill();
    // The entries of awardStr; a malformed entry is logged and left out.
    std::vector<UDataReward> Entries() const;

    bool acted_ = false;  // a claim, OK or close was taken since the last Show
};
