/*
 * Builds tweens that drive one value of a UI component. Each factory rejects a null pointer, wraps
 * the component in a Ref and passes a getter and setter to AddValue, which registers a ValueTween
 * targeting the component. The getter runs when the tween begins and the setter on each applied
 * value, so both test the Ref again at that later time.
 */
#include "engine/motion/UiTweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/motion/TweenManager.h"
#include "engine/motion/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Takes a void pointer so one check serves unrelated component types. With what as "DoFade", the
// log line reads "UiTweens.DoFade: no component".
bool Check(const void* component, const char* what) {
    if (component) return true;
    Debug::LogError(std::string("UiTweens.") + what + ": no component");
    return false;
}

template <class T>
Tween AddValue(Object* target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    return TweenManager::Add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration))
        .SetTarget(target);
}

Tween AnchorAxis(RectTransform* rect, int axis, float end, float duration, bool snapping, const char* what) {
    if (!Check(rect, what)) return {};
    Ref<RectTransform> ref(rect);
    return AddValue<float>(
        rect, [ref, axis] { return !ref ? 0.f : axis == 0 ? ref->anchoredPosition().x : ref->anchoredPosition().y; },
        [ref, axis, snapping](const float& v) {
            if (!ref) return;
            // Reads the position afresh and replaces one coordinate, so an x and a y tween can run
            // on the same rect together. With snapping, 12.6 is stored as 13.
            Vector2 p = ref->anchoredPosition();
            (axis == 0 ? p.x : p.y) = snapping ? std::round(v) : v;
            ref->SetAnchoredPosition(p);
        },
        end, duration);
}

}  // namespace

// The clamp acts on each written value, not on endAlpha: from 0 to 2, an eased 0.75 gives 1.5,
// stored as 1, so full alpha is already reached at 0.5.
Tween UiTweens::DoFade(Graphic* graphic, float endAlpha, float duration) {
    if (!Check(graphic, "DoFade")) return {};
    Ref<Graphic> ref(graphic);
    return AddValue<float>(
        graphic, [ref] { return ref ? ref->alpha() : 0.f; },
        [ref](const float& a) { if (ref) ref->SetAlpha(Mathf::Clamp01(a)); }, endAlpha, duration);
}

Tween UiTweens::DoFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!Check(group, "DoFade")) return {};
    Ref<CanvasGroup> ref(group);
    return AddValue<float>(
        group, [ref] { return ref ? ref->alpha : 0.f; },
        [ref](const float& a) { if (ref) ref->alpha = Mathf::Clamp01(a); }, endAlpha, duration);
}

// Writes all four channels, alpha included and unclamped, so a DoFade on the same graphic competes
// with it for the alpha.
Tween UiTweens::DoColor(Graphic* graphic, Color endColor, float duration) {
    if (!Check(graphic, "DoColor")) return {};
    Ref<Graphic> ref(graphic);
    return AddValue<Color>(
        graphic, [ref] { return ref ? ref->color : Color::White(); },
        [ref](const Color& c) { if (ref) ref->color = c; }, endColor, duration);
}

Tween UiTweens::DoFillAmount(Image* image, float endAmount, float duration) {
    if (!Check(image, "DoFillAmount")) return {};
    Ref<Image> ref(image);
    return AddValue<float>(
        image, [ref] { return ref ? ref->fillAmount : 0.f; },
        [ref](const float& f) { if (ref) ref->fillAmount = Mathf::Clamp01(f); }, endAmount, duration);
}

Tween UiTweens::DoAnchorPos(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    if (!Check(rect, "DoAnchorPos")) return {};
    Ref<RectTransform> ref(rect);
    return AddValue<Vector2>(
        rect, [ref] { return ref ? ref->anchoredPosition() : Vector2{}; },
        [ref, snapping](const Vector2& v) {
            // Rounds only what is written; the tween keeps its unrounded start and end, so
            // rounding errors don't build up.
            if (ref) ref->SetAnchoredPosition(snapping ? Vector2{std::round(v.x), std::round(v.y)} : v);
        },
        end, duration);
}

Tween UiTweens::DoAnchorPosX(RectTransform* rect, float end, float duration, bool snapping) {
    return AnchorAxis(rect, 0, end, duration, snapping, "DoAnchorPosX");
}

Tween UiTweens::DoAnchorPosY(RectTransform* rect, float end, float duration, bool snapping) {
    return AnchorAxis(rect, 1, end, duration, snapping, "DoAnchorPosY");
}

}  // namespace engine
