/*
 * Shows the money earned during a time away and offers a video for a second payment. Show opens
 * the panel first and then derives the amount and both texts from the seconds, and the two buttons
 * work from those fields. Closing only passes the single amount on for display, while the video's
 * reward callback pays, shows the doubled text and redraws the idle money.
 */
#include "idle/AutoOfflineWindows.h"

#include "ads/SDKManager.h"
#include "engine/core/TypeRegistry.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoGetShowWindows.h"
#include "idle/AutoModeUI.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/UIManager.h"

void AutoOfflineWindows::Show(double offlineTime) {
    AutoOfflineWindows* window = OpenPanel<AutoOfflineWindows>(C_NAME);
    if (!window) return;
    window->curOfflineTime = offlineTime;
    window->curOfflienBenefit = AutoBuildDataManager::Instance().GetBenefitByTime(offlineTime);
    window->sigelOfflineBenStr = UIManager::FormatAutoData(window->curOfflienBenefit);
    window->doubleOfflineBenStr = UIManager::FormatAutoData(window->curOfflienBenefit * 2);
    if (window->curOfflineBenefitText) window->curOfflineBenefitText->text = window->sigelOfflineBenStr;
}

void AutoOfflineWindows::_Awake() { SetBackKey(this, &AutoOfflineWindows::ClickClose); }

void AutoOfflineWindows::ClickClose() {
    AutoGetShowWindows::Show(sigelOfflineBenStr);
    Popup::ClosePanel(this, Popup::Of(gameObject()), true);
}

void AutoOfflineWindows::ClickVideoBouble() {
    // The callback holds copies and not the window, because the panel is closed below without
    // waiting for the video.
    const double seconds = curOfflineTime;
    const std::string doubled = doubleOfflineBenStr;
    SDKManager::Instance().PlayADV(
        EnumManager::VideoType::挂机离线收益翻倍,
        [seconds, doubled] {
            AutoBuildDataManager::Instance().AddBenefitByTime(seconds);
            AutoGetShowWindows::Show(doubled);
            // Live also finds a hidden screen, so its money text is current when it comes back.
            if (AutoModeUI* screen = AutoModeUI::Live()) screen->UpdateBenefitUI();
        },
        nullptr);
    Popup::ClosePanel(this, Popup::Of(gameObject()), true);
}

ENGINE_REGISTER(AutoOfflineWindows, UVisualPanel) {
    type.Field("curOfflineBenefitText", &AutoOfflineWindows::curOfflineBenefitText);
    type.Method("ClickVideoBouble", &AutoOfflineWindows::ClickVideoBouble);
    type.Method("ClickClose", &AutoOfflineWindows::ClickClose);
}
