#include "economy/UseItemUI.h"

#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "economy/BuyUI.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "level/GameLevelMgr.h"
#include "level/LevelInfoManager.h"

namespace {

// The title of the offer: the kind of loss, for a broken lose condition that condition.
std::string TitleKey(EnumManager::eItemType kind, const GameLevelMgr* levelMgr) {
    if (kind != EnumManager::eItemType::ConditionFail) return "useitem_title_" + std::to_string(int(kind));
    int lost = LevelInfoManager::Instance().FindLevelFailCondition(levelMgr ? levelMgr->UData() : nullptr);
    return "useitem_title_fail_" + std::to_string(lost);
}

}  // namespace

void UseItemUI::Show(eItemType itemType, std::function<void()> OnCancleClicks, std::function<void(eItemType)> UseItem,
                     GameLevelMgr* levelMgr) {
    UseItemUI* ui = OpenPanel<UseItemUI>(C_NAME);
    if (!ui) return;
    ui->itemType = itemType;
    ui->OnCancleClicks = std::move(OnCancleClicks);
    ui->UseItem = std::move(UseItem);
    ui->Fill(levelMgr);
}

void UseItemUI::_Awake() {
    engine::Ref<UseItemUI> self = this;
    SetSpecialBackFunction([self] {
        if (UseItemUI* ui = self.get(); engine::IsAlive(ui)) ui->ClickCancel();
    });
}

void UseItemUI::_OnDisable() { SetSpecialBackFunction(nullptr); }

void UseItemUI::Fill(const GameLevelMgr* levelMgr) {
    answered_ = false;
    stageData = DataManagerShop::GetStageDataByType(int(itemType));
    LocalizationManager& loc = LocalizationManager::Instance();
    loc.SetTextLocalization(titleTxt.get(), TitleKey(itemType, levelMgr));
    if (!stageData) return;  // the catalog logged it; cancel still answers
    loc.SetTextLocalization(desTxt.get(), stageData->itemDes);
    if (numTxt) numTxt->text = std::to_string(DataManager::getCount(stageData->itemId));
    if (itemImg) LoadSpriteManager::LoadSpriteByName(itemImg.get(), stageData->Icon, false);
}

void UseItemUI::ClickUse() {
    if (answered_) return;
    if (!stageData) {
        TavroLog::Error("查找不到道具数值:", int(itemType));
        return;
    }
    const int owned = DataManager::getCount(stageData->itemId);
    if (owned > 0) {
        DataManager::setCount(stageData->itemId, owned - 1);
        Answer(true);
        return;
    }
    engine::Ref<UseItemUI> self = this;
    BuyUI::Show(stageData, stageData->Icon, stageData->itemId, nullptr, [self] {
        UseItemUI* ui = self.get();
        if (!engine::IsAlive(ui) || ui->answered_ || !ui->stageData) return;
        const int count = DataManager::getCount(ui->stageData->itemId);
        if (count > 0) DataManager::setCount(ui->stageData->itemId, count - 1);
        ui->Answer(true);
    });
}

void UseItemUI::ClickCancel() {
    if (!answered_) Answer(false);
}

void UseItemUI::Answer(bool use) {
    answered_ = true;
    auto cancel = OnCancleClicks;
    auto useItem = UseItem;
    const eItemType kind = itemType;
    HidePanelSelf(true);
    if (use) {
        if (useItem) useItem(kind);
    } else if (cancel) {
        cancel();
    }
}

ENGINE_REGISTER(UseItemUI, UVisualPanel) {
    type.Field("titleTxt", &UseItemUI::titleTxt);
    type.Field("desTxt", &UseItemUI::desTxt);
    type.Field("numTxt", &UseItemUI::numTxt);
    type.Field("itemImg", &UseItemUI::itemImg);
    type.Field("popAnim", &UseItemUI::popAnim);
    type.Method("ClickUse", &UseItemUI::ClickUse);
    type.Method("ClickCancel", &UseItemUI::ClickCancel);
}
