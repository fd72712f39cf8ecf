/*
 * Plays a rewarded video and starts the double income when it pays out. The click handler passes
 * on a callback without this, and GetReward finds the window again through Kept, checking that it
 * is still alive.
 */
#include "idle/AutoBeneDoubleWindows.h"

#include "ads/SDKManager.h"
#include "engine/core/TypeRegistry.h"
#include "idle/AutoModeUI.h"
#include "kit/BackKey.h"
#include "kit/Popup.h"

namespace {
engine::Ref<AutoBeneDoubleWindows>& Kept() {
    static engine::Ref<AutoBeneDoubleWindows> window;
    return window;
}
}  // namespace

void AutoBeneDoubleWindows::_Awake() {
    Kept() = this;
    SetBackKey(this, &AutoBeneDoubleWindows::ClickClose);
}

void AutoBeneDoubleWindows::ClickDouble() {
    SDKManager::Instance().PlayADV(EnumManager::VideoType::挂机3小时收益翻倍, [] { GetReward(); }, nullptr);
}

void AutoBeneDoubleWindows::GetReward() {
    if (AutoBeneDoubleWindows* window = Kept().get(); window && engine::IsAlive(window)) window->HidePanelSelf(false);
    // The income change comes before the screen is looked up, so it happens with no screen too,
    // and an existing screen draws the new values.
    AutoModeUI::StartDoubleIncome();
    if (AutoModeUI* screen = AutoModeUI::Live()) {
        screen->UpdateDoubleData();
        screen->ShowSecBenefit();
    }
}

void AutoBeneDoubleWindows::ClickClose() { Popup::ClosePanel(this, Popup::Of(gameObject()), false); }

ENGINE_REGISTER(AutoBeneDoubleWindows, UVisualPanel) {
    type.Method("ClickDouble", &AutoBeneDoubleWindows::ClickDouble);
    type.Method("ClickClose", &AutoBeneDoubleWindows::ClickClose);
}
