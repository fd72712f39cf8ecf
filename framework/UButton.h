#pragma once
// UButton: the game's button: press and release scale animation, an optional endless breathing
// pulse while shown, a repeated-click guard shared by all UButtons, and an optional page-jump
// log to the publisher SDK on each accepted click.
//
// Click (after the engine's interactable test; a click on a button that cannot be used is
// dropped before anything below, so it neither arms the guard nor logs):
//   1. a button with canDoubleClick drops the click when less than MIN_TIME_BETWEEN_CLICK seconds
//      of real time have passed since lastTime: no log, no click event;
//   2. lastTime = now and current = this button, for every accepted click of every UButton,
//      guarded or not (so an unguarded click also holds back a guarded one);
//   3. with needSendPageLog, USDKUtils::ULogSender::SendPageLog(isPage, pagePage, toName, mark),
//      or an error line when pagePage or toName is empty (the click still goes through);
//   4. the engine button's own click handling (its guards, then onClick).
// Press: with needChangeScaleOnClick the scale restarts from startScale towards startScale ×
// scaleMultipleOnClick; release tweens it back to startScale and then restarts the pulse.
// Both take scaleTimeOnClick with animationCurveOnClick as easing.
// Pulse (needChangeScale): startScale → startScale × scaleMultiple over scaleTime with
// animationCurve as easing, looping without end; the curve's shape (up and back down) makes the
// pulse. Hiding the button kills its transform's tweens and puts startScale back.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/ui/Button.h"

class UButton : public engine::Button {
public:
    static constexpr float MIN_TIME_BETWEEN_CLICK = 0.3f;

    bool needChangeScaleOnClick = false;
    float scaleMultipleOnClick = 1.2f;
    float scaleTimeOnClick = 0.3f;
    engine::AnimationCurve animationCurveOnClick = engine::AnimationCurve::Linear(0, 0, 1, 1);

    bool needChangeScale = false;
    float scaleMultiple = 1.2f;
    float scaleTime = 1;
    engine::AnimationCurve animationCurve;

    bool canDoubleClick = false;

    bool needSendPageLog = false;
    bool isPage = false;
    std::string pagePage;
    std::string toName;
    std::string mark;

    // Local scale when the button woke.
    engine::Vector3 startScale{1, 1, 1};

    // Real time (seconds since start) of the last accepted click of any UButton.
    static inline float lastTime = 0;
    // The button of that click; null once it is gone.
    static inline engine::Ref<UButton> current;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartPulse();
    void SendPageLog();
};
