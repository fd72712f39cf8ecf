#pragma once
// AutoOfflineWindows: what the buildings earned while the player was away, already paid when the
// idle screen showed. Closing shows the amount in the gained-money window; a rewarded video pays
// the same time away once more (at the income of that moment) and shows twice the amount. The
// video's reward is made with the seconds and text taken when it was asked for, even when the
// window is gone by then; the window closes at once, whatever the video does.
#include <string>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class AutoOfflineWindows : public UPanelBase<AutoOfflineWindows> {
public:
    static constexpr const char* C_NAME = "AutoOfflineWindows";

    engine::Ref<engine::Text> curOfflineBenefitText;

    double curOfflineTime = 0;
    double curOfflienBenefit = 0;
    std::string sigelOfflineBenStr, doubleOfflineBenStr;

    // Opens the window for that many seconds away.
    static void Show(double offlineTime);
    void ClickVideoBouble();
    void ClickClose();

protected:
    void _Awake() override;
};
