/*
 * Offers either a video or a paid shortcut, depending on a saved flag and a saved end time.
 * _OnEnable turns those two into the window's fields, ShowUI draws from the fields, and Update
 * adds frame time on top of them until the wait is over. GetReward and CoolDownEnd write the flag
 * and the end time in one batch, then refresh the idle screen if there is one. GetReward is static
 * and works from the managers, so it needs no window.
 */
#include "idle/AutoAccelerateWindows.h"

#include <algorithm>

#include "ads/SDKManager.h"
#include "data/DataManager.h"
#include "data/DataManagerTime.h"
#include "data/PlayerPrefKey.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Settings.h"
#include "framework/LocalizationManager.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoGetShowWindows.h"
#include "idle/AutoModeUI.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"

namespace {

// The window created last, kept for GetReward, which has no this. The reference can outlast its
// object, so the user checks IsAlive before touching it.
engine::Ref<AutoAccelerateWindows>& Kept() {
    static engine::Ref<AutoAccelerateWindows> window;
    return window;
}

std::string Localized(const char* key) { return LocalizationManager::Instance().GetLocalizationText(key); }

}  // namespace

void AutoAccelerateWindows::_Awake() {
    Kept() = this;
    SetBackKey(this, &AutoAccelerateWindows::ClickClose);
}

void AutoAccelerateWindows::_OnEnable() {
    reduceTime = 1;
    isGetAccelerate = AutoBuildDataManager::IsGetAccelerate();
    isTimeDown = false;
    curCostNum = 0;
    // The flag alone does not tell whether the cool-down still runs, so the seconds left are read
    // as well.
    if (isGetAccelerate) {
        endTime = DataManagerTime::Instance().GetSubtimeNow(PlayerPrefKey::AutoaAccelerateEndTime, false);
        isTimeDown = endTime > 0;
        // Integer division drops the part below a full step: 7300 seconds left cost 20 diamonds,
        // 359 cost 0. Negative values are held at 0.
        curCostNum = std::max(0, endTime / kSecondsPerDiamond);
        // The flag is still set but no time is left. Clearing both the field and the saved flag
        // before ShowUI makes the window offer the video again.
        if (endTime <= 0) {
            isGetAccelerate = false;
            AutoBuildDataManager::SetAccelerate(false);
        }
    }
    ShowUI();
}

void AutoAccelerateWindows::ShowUI() {
    if (btnGet) btnGet->SetActive(!isGetAccelerate);
    if (btnAccelerate) btnAccelerate->SetActive(isGetAccelerate);
    if (hintTextOne) hintTextOne->text = Localized(isGetAccelerate ? "AutoSpeedHint2" : "AutoSpeedHint1");
    if (isGetAccelerate) {
        if (costNumText) costNumText->text = std::to_string(curCostNum);
        // reduceTime starts at 1, so a window opened with 600 seconds left formats 599 first.
        if (hintTextTwo) hintTextTwo->text = DataManagerTime::Instance().ForMatTime(float(endTime) - reduceTime);
    } else if (hintTextTwo) {
        hintTextTwo->text = Localized("AutoSpeedHint3");
    }
}

void AutoAccelerateWindows::Update() {
    if (!isGetAccelerate || !isTimeDown) return;
    reduceTime += engine::Time::DeltaTime();
    // endTime stays fixed while the window is shown; reduceTime carries the whole time elapsed
    // since then, not one frame's share.
    DataManagerTime::Instance().CutTime(
        float(endTime), reduceTime, true,
        [this](float, std::string text) {
            if (hintTextTwo) hintTextTwo->text = text;
        },
        [this] { CoolDownEnd(); });
}

void AutoAccelerateWindows::ClickGet() {
    SDKManager::Instance().PlayADV(EnumManager::VideoType::挂机一小时收益, [] { GetReward(); }, nullptr);
}

void AutoAccelerateWindows::GetReward() {
    // The window closes first. Nothing after this line uses it, so destroying it does not disturb
    // the payment.
    if (AutoAccelerateWindows* window = Kept().get(); window && engine::IsAlive(window)) window->HidePanelSelf(true);
    AutoBuildDataManager& data = AutoBuildDataManager::Instance();
    // Worked out once, so the sum paid and the sum shown in the result window are the same.
    const double amount = data.GetBenefitByTime(kIncomeSeconds);
    {
        engine::Settings::Batch step;
        AutoBuildDataManager::SetAccelerate(true);
        data.SetBenefit(amount);
        UPlayerUtils::Save(PlayerPrefKey::AutoaAccelerateEndTime, std::string());
        DataManagerTime::Instance().AddTime(PlayerPrefKey::AutoaAccelerateEndTime, kCoolDownHours, EnumManager::TimeType::时);
    }
    AutoGetShowWindows::Show(UIManager::FormatAutoData(amount));
    if (AutoModeUI* screen = AutoModeUI::Live()) {
        screen->UpdateBenefitUI();
        screen->CheckAceleRed();
    }
}

void AutoAccelerateWindows::ClickSpeed() {
    // The price is the one computed in _OnEnable, which is also the one on display; it does not
    // fall while the window stays open. If useCount refuses, the cool-down goes on unchanged.
    if (DataManager::useCount(int(EnumManager::ItemID::钻石), curCostNum)) CoolDownEnd();
    else TipsUIManager::Instance().ShowTips("levelUpTip");
}

void AutoAccelerateWindows::CoolDownEnd() {
    // Lowering the fields first stops Update at its first test and lets ShowUI draw the video
    // button again.
    isGetAccelerate = false;
    isTimeDown = false;
    {
        engine::Settings::Batch step;
        UPlayerUtils::Save(PlayerPrefKey::AutoaAccelerateEndTime, std::string());
        AutoBuildDataManager::SetAccelerate(false);
    }
    ShowUI();
    if (AutoModeUI* screen = AutoModeUI::Live()) {
        screen->UpdateCurrcy();
        screen->CheckAceleRed();
    }
}

void AutoAccelerateWindows::ClickClose() { Popup::ClosePanel(this, Popup::Of(gameObject()), true); }

ENGINE_REGISTER(AutoAccelerateWindows, UVisualPanel) {
    type.Field("hintTextOne", &AutoAccelerateWindows::hintTextOne);
    type.Field("hintTextTwo", &AutoAccelerateWindows::hintTextTwo);
    type.Field("costNumText", &AutoAccelerateWindows::costNumText);
    type.Field("btnGet", &AutoAccelerateWindows::btnGet);
    type.Field("btnAccelerate", &AutoAccelerateWindows::btnAccelerate);
    type.Method("ClickGet", &AutoAccelerateWindows::ClickGet);
    type.Method("ClickSpeed", &AutoAccelerateWindows::ClickSpeed);
    type.Method("ClickClose", &AutoAccelerateWindows::ClickClose);
}
