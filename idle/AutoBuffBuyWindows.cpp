/*
 * Fills a fixed row of slots with the buffs the player can buy next. Showing the window tops up
 * curBuffList through the data manager, and UpdateBuffList pairs offers with slots by position. A
 * slot reports its purchase through ClickBuyCall, which repeats the same two steps.
 */
#include "idle/AutoBuffBuyWindows.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "idle/AutoBuffItem.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoModeUI.h"
#include "idle/AutoPopAnim.h"
#include "kit/BackKey.h"
#include "kit/Popup.h"

namespace {

engine::Ref<AutoBuffBuyWindows>& Kept() {
    static engine::Ref<AutoBuffBuyWindows> window;
    return window;
}

}  // namespace

AutoBuffBuyWindows* AutoBuffBuyWindows::Live() {
    AutoBuffBuyWindows* window = Kept().get();
    return engine::IsAlive(window) ? window : nullptr;
}

AutoBuffBuyWindows* AutoBuffBuyWindows::Shown() {
    AutoBuffBuyWindows* window = Live();
    return window && window->isActiveAndEnabled() ? window : nullptr;
}

void AutoBuffBuyWindows::_Awake() {
    Kept() = this;
    SetBackKey(this, &AutoBuffBuyWindows::ClickClose);
}

void AutoBuffBuyWindows::_OnEnable() {
    UpdateData();
    UpdateBuffList();
    AutoPopAnim(this);
}

void AutoBuffBuyWindows::UpdateData() { AutoBuildDataManager::Instance().GetCurBuffData(curBuffList); }

void AutoBuffBuyWindows::UpdateBuffList() {
    for (size_t i = 0; i < buffItemUIList.size(); ++i) {
        AutoBuffItem* item = buffItemUIList[i].get();
        if (!item) continue;
        // Offers are matched by index, so after a purchase the later ones each move up a slot and
        // Init must run again for them.
        if (i < curBuffList.size()) item->Init(*curBuffList[i]);
        else item->Slot()->SetActive(false);
    }
}

void AutoBuffBuyWindows::RemoveData(const UDataAutoBuff& removeData) {
    // Rows are compared by address, so the argument has to be the table's own row; a copy would
    // match nothing.
    curBuffList.erase(std::remove(curBuffList.begin(), curBuffList.end(), &removeData), curBuffList.end());
}

void AutoBuffBuyWindows::ClickBuyCall(const UDataAutoBuff& removeData) {
    // The bought row leaves first because UpdateData does nothing while the list is full. With 8
    // offers, 7 remain and one place can be filled.
    RemoveData(removeData);
    UpdateData();
    UpdateBuffList();
    if (AutoModeUI* screen = AutoModeUI::Live()) {
        // The screen gets the price of the first offer left, or 0 when none is left.
        screen->CheckMoneyRed(curBuffList.empty() ? 0 : AutoBuildDataManager::GetBuffCost(curBuffList.front()->id));
        screen->ShowSecBenefit();
        screen->UpdateBuildLvInfo();
    }
}

void AutoBuffBuyWindows::ClickClose() { Popup::ClosePanel(this, Popup::Of(gameObject()), true); }

ENGINE_REGISTER(AutoBuffBuyWindows, UVisualPanel) {
    type.Field("buffItemUIList", &AutoBuffBuyWindows::buffItemUIList);
    type.Method("ClickClose", &AutoBuffBuyWindows::ClickClose);
}
