/*
 * Shows each decor's level, multiplier and next price, and sells one level per tap. ShowUI redraws
 * every row from stored levels and the current idle money, so it is simply called again after a
 * purchase. ClickLvBuild checks index, top level and price itself rather than relying on how the
 * button looks, then pays, raises the level and applies the multiplier before refreshing anything.
 * The idle screen is optional: without it the purchase and the window's own redraw still happen.
 */
#include "idle/AutoBuildLvWindows.h"

#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Settings.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoModeUI.h"
#include "idle/AutoPopAnim.h"
#include "kit/BackKey.h"
#include "kit/Popup.h"
#include "kit/UIManager.h"

namespace {

// A layout list shorter than the decor list gives null for the missing rows, and callers skip
// those elements.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

engine::GameObject* Parent(const engine::Component* c) {
    engine::Transform* p = c ? c->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

}  // namespace

void AutoBuildLvWindows::_Awake() { SetBackKey(this, &AutoBuildLvWindows::ClickClose); }

void AutoBuildLvWindows::_OnEnable() {
    // Taken anew at each showing; ClickLvBuild's index refers to this list.
    curBuildDataList = AutoBuildDataManager::Instance().GetAutoUIBuildList();
    ShowUI();
    AutoPopAnim(this);
}

void AutoBuildLvWindows::ShowUI() {
    LocalizationManager& texts = LocalizationManager::Instance();
    const double money = AutoBuildDataManager::Instance().GetAllBenefit();
    for (size_t i = 0; i < curBuildDataList.size(); ++i) {
        const UDataUIBuild& row = *curBuildDataList[i];
        const int lv = AutoBuildDataManager::GetAutoUIBuildLv(row.id);
        if (engine::Text* t = At(buildLvelList, i)) t->text = texts.GetLocalizationText(row.name) + " Lv" + std::to_string(lv);
        // Entry lv belongs to the step from lv to lv + 1, so the multiplier in force is entry lv -
        // 1. At level 3 the row shows entry 2; at level 0 nothing has been bought and it shows 0.
        if (engine::Text* t = At(buildBuffList, i))
            t->text = texts.GetLocalizationText("AutoBuffAllBenefit", lv > 0 ? AutoBuildDataManager::GetAutoBuildLvBuff(row, lv - 1) : 0);
        engine::Text* cost = At(buildCostList, i);
        engine::Text* label = At(buildlLvBtnText, i);
        engine::GameObject* buttonObj = Parent(label);
        engine::Image* button = buttonObj ? buttonObj->GetComponent<engine::Image>() : nullptr;
        const bool top = lv >= AutoBuildDataManager::GetAutoUIBuildMaxLv(row);
        if (engine::GameObject* holder = Parent(cost)) holder->SetActive(!top);
        // A decor at its top has no next entry, so the row ends here before a price is looked up.
        if (top) {
            if (label) label->text = "Max";
            if (button) LoadSpriteManager::LoadSpriteByName(button, kNotReadySprite, false);
            continue;
        }
        const double price = AutoBuildDataManager::GetAutoBuildLvCost(row, lv);
        if (cost) cost->text = UIManager::FormatAutoData(price);
        if (label) label->text = texts.GetLocalizationText(lv > 0 ? "Upgrade" : "DeLockUI_unlock");
        // Money equal to the price counts as ready, matching ClickLvBuild, which refuses only a
        // price above the money.
        if (button) LoadSpriteManager::LoadSpriteByName(button, money >= price ? kReadySprite : kNotReadySprite, false);
    }
}

void AutoBuildLvWindows::ClickLvBuild(int buildType) {
    if (buildType < 0 || size_t(buildType) >= curBuildDataList.size()) return;
    const UDataUIBuild& row = *curBuildDataList[buildType];
    AutoBuildDataManager& data = AutoBuildDataManager::Instance();
    // Read before the level is raised: this old value picks both the price and the multiplier.
    // Going from level 2 to 3 uses entry 2 for each.
    const int lv = AutoBuildDataManager::GetAutoUIBuildLv(row.id);
    if (lv >= AutoBuildDataManager::GetAutoUIBuildMaxLv(row)) return;
    const double price = AutoBuildDataManager::GetAutoBuildLvCost(row, lv);
    if (price > data.GetAllBenefit()) return;
    {
        // The batch spans payment, level and multiplier, and the block closes it before any
        // refresh runs.
        engine::Settings::Batch step;
        data.SetBenefit(-price);
        data.AddAutoUIBuildLv(row.id);
        data.AddAllBenefitMultiple(AutoBuildDataManager::GetAutoBuildLvBuff(row, lv));
    }
    AutoModeUI* screen = AutoModeUI::Live();
    if (screen) screen->UpdateBenefitUI();
    // Redraws all rows, since the money spent here can make another decor's button unready.
    ShowUI();
    if (engine::Image* icon = At(buildIcon, size_t(buildType))) {
        engine::Transform* t = icon->transform();
        // A quick second tap would otherwise leave two sequences scaling the same icon.
        // SetTarget(t) below is what lets this call find the earlier one; the new bounce shrinks
        // to 0 and returns to 1, half a second each way.
        engine::Tweens::Kill(t);
        auto bounce = engine::Tweens::NewSequence();
        bounce.Append(engine::Tweens::DoScale(t, 0.f, 0.5f)).Append(engine::Tweens::DoScale(t, 1.f, 0.5f)).SetTarget(t);
    }
    if (!screen) return;
    if (buildType == 1) screen->UpdateTrain();
    else screen->UpdateRoad();
    screen->CheckBuildRed();
    screen->ShowSecBenefit();
    screen->UpdateBuildLvInfo();
}

void AutoBuildLvWindows::ClickClose() { Popup::ClosePanel(this, Popup::Of(gameObject()), true); }

ENGINE_REGISTER(AutoBuildLvWindows, UVisualPanel) {
    type.Field("buildLvelList", &AutoBuildLvWindows::buildLvelList);
    type.Field("buildBuffList", &AutoBuildLvWindows::buildBuffList);
    type.Field("buildCostList", &AutoBuildLvWindows::buildCostList);
    type.Field("buildlLvBtnText", &AutoBuildLvWindows::buildlLvBtnText);
    type.Field("buildIcon", &AutoBuildLvWindows::buildIcon);
    type.Method("ClickLvBuild", &AutoBuildLvWindows::ClickLvBuild);
    type.Method("ClickClose", &AutoBuildLvWindows::ClickClose);
}
