#pragma once
// UseItemUI: the rescue offer after a lost level: the rescue item of the kind of loss (1 the time
// ran out, 2 the customers ran out, 3 the lose condition broke; for 3 the title names the
// condition) with the number owned. Use spends one owned item and runs the use action; with none
// owned it offers the item's purchase first and uses it once bought. Cancel (also the back key)
// runs the cancel action. Either way the offer hides itself; it answers once.
#include <functional>

#include "data/EnumManager.h"
#include "data/UDataStage.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class GameLevelMgr;
class Popup;

class UseItemUI : public UPanelBase<UseItemUI> {
public:
    using eItemType = EnumManager::eItemType;
    static constexpr const char* C_NAME = "UseItemUI";

    engine::Ref<engine::Text> titleTxt, desTxt, numTxt;
    engine::Ref<engine::Image> itemImg;
    engine::Ref<Popup> popAnim;
    eItemType itemType = eItemType::TIME_NotEnough;
    const UDataStage* stageData = nullptr;
    std::function<void()> OnCancleClicks;
    std::function<void(eItemType)> UseItem;

    static void Show(eItemType itemType, std::function<void()> OnCancleClicks, std::function<void(eItemType)> UseItem,
                     GameLevelMgr* levelMgr);

    void ClickUse();
    void ClickCancel();

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    void Fill(const GameLevelMgr* levelMgr);
    void Answer(bool use);
    bool answered_ = false;
};
