/*
 * Turns a component's fields into one live tween and plays it. Make writes the optional from value
 * to the object, picks a builder by animationType and then adds the shared settings. The play
 * methods work through tween_: an active handle is reused, an inactive one makes them call Make
 * again. The registration at the end publishes the fields and methods under their names.
 */
#include "engine/motion/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/motion/MotionFields.h"
#include "engine/motion/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Compares the whole name, case included; on no match it returns false and leaves out as it was. A
// new kind needs a row here and a case in Make.
bool ParseTweenAnimationType(std::string_view name, TweenAnimationType& out) {
    static const std::pair<const char*, TweenAnimationType> kNames[] = {
        {"Move", TweenAnimationType::Move},
        {"LocalMove", TweenAnimationType::LocalMove},
        {"Scale", TweenAnimationType::Scale},
        {"Rotate", TweenAnimationType::Rotate},
        {"LocalRotate", TweenAnimationType::LocalRotate},
        {"ShakePosition", TweenAnimationType::ShakePosition},
        {"ShakeScale", TweenAnimationType::ShakeScale},
        {"ShakeRotation", TweenAnimationType::ShakeRotation},
        {"PunchScale", TweenAnimationType::PunchScale},
        {"Fade", TweenAnimationType::Fade},
        {"Color", TweenAnimationType::Color},
        {"FillAmount", TweenAnimationType::FillAmount},
        {"AnchorPos", TweenAnimationType::AnchorPos},
    };
    for (auto& [n, v] : kNames)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

// This specialisation has to stand before the registration below, which uses a field of this enum
// type.
template <> struct FieldTraits<TweenAnimationType> : ParsedEnumTraits<TweenAnimationType, &ParseTweenAnimationType, TweenAnimationType::AnchorPos> {};

Tween TweenAnimation::Make() {
    Transform* t = transform();
    Tween made;
    switch (animationType) {
    case TweenAnimationType::Move:
        // The from value goes straight to the object, so it shows at once, even during a delay.
        // The other kinds that test useFrom do the same.
        if (useFrom) t->SetPosition(fromVector);
        made = Tweens::DoMove(t, toVector, duration, snapping);
        break;
    case TweenAnimationType::LocalMove:
        if (useFrom) t->SetLocalPosition(fromVector);
        made = Tweens::DoLocalMove(t, toVector, duration, snapping);
        break;
    case TweenAnimationType::Scale:
        if (useFrom) t->SetLocalScale(fromVector);
        made = Tweens::DoScale(t, toVector, duration);
        break;
    case TweenAnimationType::Rotate:
        if (useFrom) t->SetEulerAngles(fromVector);
        made = Tweens::DoRotate(t, toVector, duration, rotateMode);
        break;
    case TweenAnimationType::LocalRotate:
        if (useFrom) t->SetLocalEulerAngles(fromVector);
        made = Tweens::DoLocalRotate(t, toVector, duration, rotateMode);
        break;
    // Shakes and the punch ignore useFrom: they swing about the pose found at their start and come
    // back to it.
    case TweenAnimationType::ShakePosition:
        made = Tweens::DoShakePosition(t, duration, toVector, vibrato, randomness, snapping);
        break;
    case TweenAnimationType::ShakeScale:
        made = Tweens::DoShakeScale(t, duration, toVector, vibrato, randomness);
        break;
    case TweenAnimationType::ShakeRotation:
        made = Tweens::DoShakeRotation(t, duration, toVector, vibrato, randomness);
        break;
    case TweenAnimationType::PunchScale:
        made = Tweens::DoPunchScale(t, toVector, duration, vibrato, elasticity);
        break;
    // The graphic wins: on an object with both, the canvas group is not faded.
    case TweenAnimationType::Fade:
        if (auto* g = GetComponent<Graphic>()) {
            if (useFrom) g->SetAlpha(fromFloat);
            made = UiTweens::DoFade(g, toFloat, duration);
        } else if (auto* group = GetComponent<CanvasGroup>()) {
            if (useFrom) group->alpha = fromFloat;
            made = UiTweens::DoFade(group, toFloat, duration);
        }
        break;
    case TweenAnimationType::Color:
        if (auto* g = GetComponent<Graphic>()) {
            if (useFrom) g->color = fromColor;
            made = UiTweens::DoColor(g, toColor, duration);
        }
        break;
    case TweenAnimationType::FillAmount:
        if (auto* image = GetComponent<Image>()) {
            if (useFrom) image->fillAmount = fromFloat;
            made = UiTweens::DoFillAmount(image, toFloat, duration);
        }
        break;
    case TweenAnimationType::AnchorPos:
        if (auto* rect = dynamic_cast<RectTransform*>(t)) {
            if (useFrom) rect->SetAnchoredPosition(Vector2(fromVector));
            made = UiTweens::DoAnchorPos(rect, Vector2(toVector), duration, snapping);
        }
        break;
    }
    // The handle is empty when the object lacks the component or rect transform its kind needs.
    // Returning it empty leaves tween_ inactive, so the next play tries again.
    if (!made) {
        Debug::LogError("TweenAnimation on " + gameObject()->Path() + ": nothing to tween for this animation type");
        return {};
    }
    // Set after the builder has returned but before the tween is first stepped; the rotation
    // builders, for example, read relative only when their begin function runs.
    made.SetDelay(delay).SetLoops(loops, loopType).SetUpdate(unscaled).SetRelative(relative).SetAutoKill(autoKill);
    // One of the two is applied in either case, so it replaces the linear ease that the shake and
    // punch builders set.
    if (!curve.empty()) made.SetEase(curve);
    else made.SetEase(ease);
    if (!id.empty()) made.SetId(id);
    // The callback outlives this call, so it holds a handle it can test rather than a bare this.
    Ref<TweenAnimation> self(this);
    made.OnComplete([self] {
        if (self) self->onComplete.Invoke();
    });
    return made;
}

// With autoKill a finished tween is killed, so the next call builds a new one and applies the from
// value again. A kept tween ignores later edits to duration or target values until DoKill.
void TweenAnimation::DoRestart() {
    if (tween_.IsActive()) tween_.Restart();
    else tween_ = Make();
}

void TweenAnimation::DoPlay() {
    if (tween_.IsActive()) tween_.Play();
    else tween_ = Make();
}

void TweenAnimation::DoPause() { tween_.Pause(); }
void TweenAnimation::DoComplete() { tween_.Complete(); }

// Dropping the handle makes the next play build a tween from the fields as they are then.
void TweenAnimation::DoKill() {
    tween_.Kill();
    tween_ = {};
}

// Without autoPlay, a tween paused by OnDisable stays paused after enabling until DoPlay or
// DoRestart is called.
void TweenAnimation::OnEnable() {
    if (autoPlay) DoRestart();
}

void TweenAnimation::OnDisable() { tween_.Pause(); }
void TweenAnimation::OnDestroy() { DoKill(); }

// The strings are the keys a layout uses, so renaming one breaks the layouts that name it.
ENGINE_REGISTER(TweenAnimation, Component) {
    type.Field("animationType", &TweenAnimation::animationType);
    type.Field("duration", &TweenAnimation::duration);
    type.Field("delay", &TweenAnimation::delay);
    type.Field("ease", &TweenAnimation::ease);
    type.Field("curve", &TweenAnimation::curve);
    type.Field("loops", &TweenAnimation::loops);
    type.Field("loopType", &TweenAnimation::loopType);
    type.Field("rotateMode", &TweenAnimation::rotateMode);
    type.Field("autoPlay", &TweenAnimation::autoPlay);
    type.Field("autoKill", &TweenAnimation::autoKill);
    type.Field("relative", &TweenAnimation::relative);
    type.Field("unscaled", &TweenAnimation::unscaled);
    type.Field("snapping", &TweenAnimation::snapping);
    type.Field("useFrom", &TweenAnimation::useFrom);
    type.Field("fromVector", &TweenAnimation::fromVector);
    type.Field("toVector", &TweenAnimation::toVector);
    type.Field("fromFloat", &TweenAnimation::fromFloat);
    type.Field("toFloat", &TweenAnimation::toFloat);
    type.Field("fromColor", &TweenAnimation::fromColor);
    type.Field("toColor", &TweenAnimation::toColor);
    type.Field("vibrato", &TweenAnimation::vibrato);
    type.Field("randomness", &TweenAnimation::randomness);
    type.Field("elasticity", &TweenAnimation::elasticity);
    type.Field("id", &TweenAnimation::id);
    type.Field("onComplete", &TweenAnimation::onComplete);
    type.Method("DoRestart", &TweenAnimation::DoRestart);
    type.Method("DoPlay", &TweenAnimation::DoPlay);
    type.Method("DoPause", &TweenAnimation::DoPause);
    type.Method("DoComplete", &TweenAnimation::DoComplete);
    type.Method("DoKill", &TweenAnimation::DoKill);
}

}  // namespace engine
