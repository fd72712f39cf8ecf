#pragma once
// AutoAccelerateWindows: the one-hour income. A rewarded video pays 3600 s of the current income
// at once and starts a 3-hour cool-down, which diamonds can end early (one diamond per full 6
// minutes left, none in the last 6). The payment, the taken flag and the cool-down's end are one
// durable step, made even when the window is gone by the time the video ends.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class AutoAccelerateWindows : public UPanelBase<AutoAccelerateWindows> {
public:
    static constexpr const char* C_NAME = "AutoAccelerateWindows";
    static constexpr int kIncomeSeconds = 3600;
    static constexpr int kCoolDownHours = 3;
    static constexpr int kSecondsPerDiamond = 360;

    // ---- layout
    engine::Ref<engine::Text> hintTextOne, hintTextTwo, costNumText;
    engine::Ref<engine::GameObject> btnGet, btnAccelerate;

    // ---- state, read from the stored moments each time the window shows
    bool isGetAccelerate = false;
    bool isTimeDown = false;
    float reduceTime = 0;
    int endTime = 0;     // seconds of cool-down left when shown
    int curCostNum = 0;  // diamonds to end it, as computed when shown

    void ShowUI();
    void ClickGet();
    void ClickSpeed();
    void ClickClose();
    // The video's reward: the hour paid, the cool-down started.
    static void GetReward();
    // The cool-down over (run out, or cut short with diamonds).
    void CoolDownEnd();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void Update() override;
};
