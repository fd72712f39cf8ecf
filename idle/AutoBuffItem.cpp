/*
 * Draws one buff offer and carries out its purchase. Init binds the slot to a row, then UpdateData
 * works out price and target shop, and UpdateUI draws from those fields, so the order matters. The
 * slot is reused for other rows, which is why the listener, the target and the icon are all reset
 * each time. ClickCall pays and applies the buff, then tells the window, which may bind this slot
 * to the next offer.
 */
#include "idle/AutoBuffItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Settings.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/UStringFormat.h"
#include "idle/AutoBuffBuyWindows.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoModeUI.h"
#include "kit/UIManager.h"

// Hiding the button's parent hides the whole offer. Without a button or a parent the item's own
// object is used.
engine::GameObject* AutoBuffItem::Slot() {
    engine::Transform* parent = buffBtn ? buffBtn->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : gameObject();
}

void AutoBuffItem::Init(const UDataAutoBuff& buffData) {
    // Taken once, before UpdateUI can put a shop's picture there; a later Init would otherwise
    // store that picture as the layout's own.
    if (!iconKept_ && buffIcon) {
        layoutIcon_ = buffIcon->sprite;
        iconKept_ = true;
    }
    curBuffData = &buffData;
    if (buffBtn) {
        // Init runs again on the same slot after purchases, and leftover listeners would add up to
        // several calls for one tap.
        buffBtn->onClick.RemoveAllListeners();
        engine::Ref<AutoBuffItem> self = this;
        buffBtn->onClick.AddListener([self] {
            if (AutoBuffItem* item = self.get(); engine::IsAlive(item)) item->ClickCall();
        });
    }
    UpdateData();
    UpdateUI();
}

void AutoBuffItem::UpdateData() {
    // Cleared first so that a slot reused for an all-shops buff does not keep the previous shop.
    curAutoData = nullptr;
    if (!curBuffData) return;
    buffCostData = AutoBuildDataManager::GetBuffCost(curBuffData->id);
    if (curBuffData->BuffBuild >= 1) {
        // BuffBuild counts shops from 1 and the list from 0, so 3 picks index 2. A value of 0
        // stands for all shops and leaves curAutoData null.
        curAutoData = AutoBuildDataManager::Instance().GetBaseData(curBuffData->BuffBuild - 1);
        if (!curAutoData)
            engine::Debug::LogError("挂机加成" + std::to_string(curBuffData->id) + "指向不存在的建筑" +
                                    std::to_string(curBuffData->BuffBuild));
    }
}

// A cost buff aimed at every shop is named as a cost buff with no shop name, never as an income
// buff.
void AutoBuffItem::UpdateUI() {
    if (!curBuffData) return;
    LocalizationManager& texts = LocalizationManager::Instance();
    const UDataAutoBuff& buff = *curBuffData;
    const std::string shop = curAutoData ? texts.GetLocalizationText(curAutoData->name) : std::string();
    std::string name;
    if (!IsIncomeBuff(buff)) {
        std::string percent;
        // BuffNum is a fraction for cost buffs: 0.25 becomes 25 before the percent sign is added.
        UStringFormat::FormatValue(UFormatArg(buff.BuffNum * 100.f), "", percent);
        name = texts.GetLocalizationText("AutoBuffLevelCost", shop, percent + "%");
        // The empty shop name can leave blanks at the front of the text; they are cut off.
        if (!curAutoData) name.erase(0, name.find_first_not_of(' '));
    }
    else if (buff.BuffBuild >= 1)
        name = texts.GetLocalizationText("AutoBuff", shop, buff.BuffNum);
    else
        name = texts.GetLocalizationText("AutoBuffAllBenefit", buff.BuffNum);
    if (buffName) buffName->text = name;
    if (buffIcon) {
        if (curAutoData) LoadSpriteManager::LoadSpriteByName(buffIcon.get(), "Img_" + curAutoData->name, false);
        else buffIcon->sprite = layoutIcon_;
    }
    if (buffCost) buffCost->text = UIManager::FormatAutoData(buffCostData);
    UpdateBtn();
}

void AutoBuffItem::UpdateBtn() {
    engine::Image* button = buffBtn ? buffBtn->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!button) return;
    // The same comparison as in ClickCall, so money equal to the price counts as enough.
    const bool ready = AutoBuildDataManager::Instance().GetAllBenefit() >= buffCostData;
    LoadSpriteManager::LoadSpriteByName(button, ready ? kReadySprite : kNotReadySprite, false);
}

void AutoBuffItem::ClickCall() {
    if (!curBuffData) return;
    AutoBuildDataManager& data = AutoBuildDataManager::Instance();
    const UDataAutoBuff& buff = *curBuffData;
    // Price, money and bought mark are read afresh at the tap, since the money may have changed
    // since the slot was drawn. The mark also stops a second purchase of the same buff.
    buffCostData = AutoBuildDataManager::GetBuffCost(buff.id);
    if (data.GetAllBenefit() < buffCostData || AutoBuildDataManager::IsBuyAutoBuff(buff.id)) return;
    {
        engine::Settings::Batch step;  // paid, applied and marked together
        data.SetBenefit(-buffCostData);
        if (IsIncomeBuff(buff)) {
            // Income multiples are whole numbers here; a BuffNum of 2.5 counts as 2.
            const int times = AutoDataSup::TruncateToInt(buff.BuffNum);
            if (curAutoData) AutoDataSup::AddBenefitMultiple(*curAutoData, times);
            else if (buff.BuffBuild == 0) data.AddAllBenefitMultiple(times);
        } else if (curAutoData) {
            AutoDataSup::SetLevelCostReduce(*curAutoData, buff.BuffNum);
        } else if (buff.BuffBuild == 0) {
            // There is no call for all shops at once on the cost side, so the reduction is set row
            // by row.
            for (const UDataAuto* row : data.BaseAutoDataList()) AutoDataSup::SetLevelCostReduce(*row, buff.BuffNum);
        }
        AutoBuildDataManager::SetBuyAutoBuff(buff.id, true);
    }
    if (AutoModeUI* screen = AutoModeUI::Live()) screen->UpdateBenefitUI();
    // buff refers to the table row, not to curBuffData, so it stays valid when ClickBuyCall points
    // this slot at another offer.
    if (AutoBuffBuyWindows* window = AutoBuffBuyWindows::Shown()) window->ClickBuyCall(buff);
}

ENGINE_REGISTER(AutoBuffItem, engine::Component) {
    type.Field("buffIcon", &AutoBuffItem::buffIcon);
    type.Field("buffName", &AutoBuffItem::buffName);
    type.Field("buffCost", &AutoBuffItem::buffCost);
    type.Field("buffBtn", &AutoBuffItem::buffBtn);
}
