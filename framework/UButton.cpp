/*
 * Adds scale animation, a minimum click interval and page logging to the engine's button. Awake
 * stores the rest scale on which the tweens are based; OnEnable starts the looping pulse, a press
 * replaces it with the click scale, and the release tween returns to rest and restarts the pulse
 * if it is still wanted. lastTime and current are static, so the interval counts across buttons.
 */
#include "framework/UButton.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/MotionFields.h"
#include "framework/FrameworkLinks.h"
#include "framework/TweenHelper.h"

namespace {
ENGINE_ON_RESET(UButton) {
    UButton::lastTime = 0;
    UButton::current.Reset();
}
}  // namespace

ENGINE_REGISTER(UButton, engine::Button) {
    type.Field("needChangeScaleOnClick", &UButton::needChangeScaleOnClick);
    type.Field("scaleMultipleOnClick", &UButton::scaleMultipleOnClick);
    type.Field("scaleTimeOnClick", &UButton::scaleTimeOnClick);
    type.Field("animationCurveOnClick", &UButton::animationCurveOnClick);
    type.Field("needChangeScale", &UButton::needChangeScale);
    type.Field("scaleMultiple", &UButton::scaleMultiple);
    type.Field("scaleTime", &UButton::scaleTime);
    type.Field("animationCurve", &UButton::animationCurve);
    type.Field("canDoubleClick", &UButton::canDoubleClick);
    type.Field("needSendPageLog", &UButton::needSendPageLog);
    type.Field("isPage", &UButton::isPage);
    type.Field("pagePage", &UButton::pagePage);
    type.Field("toName", &UButton::toName);
    type.Field("mark", &UButton::mark);
}

void UButton::Awake() {
    startScale = transform()->localScale();
}

void UButton::OnEnable() {
    if (needChangeScale) StartPulse();
}

void UButton::OnDisable() {
    TweenHelper::KillTweens(transform(), false);
    // A tween killed without completing leaves the scale wherever it was, so the rest scale is put
    // back by hand.
    transform()->SetLocalScale(startScale);
}

void UButton::StartPulse() {
    TweenHelper::ScaleTo(transform(), startScale * scaleMultiple, scaleTime).SetEase(animationCurve).SetLoops(-1);
}

void UButton::OnPointerDown(engine::PointerEventData& e) {
    if (needChangeScaleOnClick) {
        engine::Transform* t = transform();
        // The running pulse or release tween must go first, or two tweens would write the same
        // scale. Passing false also skips the release tween's completion, which could restart the
        // pulse during the press.
        TweenHelper::KillTweens(t, false);
        t->SetLocalScale(startScale);
        TweenHelper::ScaleTo(t, startScale * scaleMultipleOnClick, scaleTimeOnClick).SetEase(animationCurveOnClick);
    }
    engine::Button::OnPointerDown(e);
}

void UButton::OnPointerUp(engine::PointerEventData& e) {
    if (needChangeScaleOnClick) {
        // The completion runs after the tween's duration, when the button may be gone or disabled,
        // so it holds a Ref and checks both before pulsing again.
        engine::Ref<UButton> self(this);
        TweenHelper::ScaleTo(transform(), startScale, scaleTimeOnClick)
            .SetEase(animationCurveOnClick)
            .OnComplete([self] {
                UButton* b = self.get();
                if (b && b->needChangeScale && b->isActiveAndEnabled()) b->StartPulse();
            });
    }
    engine::Button::OnPointerUp(e);
}

void UButton::OnPointerClick(engine::PointerEventData& e) {
    if (!IsInteractable()) return;
    const float now = float(engine::Time::RealtimeSinceStartup());
    // The interval is enforced only while canDoubleClick is set. A refused click leaves lastTime
    // as it was, so rapid tapping does not extend the wait.
    if (canDoubleClick && now - lastTime < MIN_TIME_BETWEEN_CLICK) return;
    lastTime = now;
    // Set before the base call, so code reached from it can already read the clicked button.
    current = this;
    if (needSendPageLog) SendPageLog();
    engine::Button::OnPointerClick(e);
}

void UButton::SendPageLog() {
    // Both names are required and the page name is tested first, so a button lacking both logs one
    // error; the click itself still goes on.
    if (pagePage.empty()) {
        engine::Debug::LogError(gameObject()->name() + " 需要发送界面跳转日志，但是没有设置界面名称,发送失败！");
    } else if (toName.empty()) {
        engine::Debug::LogError(gameObject()->name() + " 需要发送界面跳转日志，但是没有按钮/跳往的界面名称,发送失败！");
    } else {
        FrameworkLinks::SendPageLog(isPage, pagePage, toName, mark);
    }
}
