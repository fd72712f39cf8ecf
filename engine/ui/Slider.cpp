/*
 * Turns pointer positions into a value within a range and shows that value by moving the anchors
 * of a fill and a handle. A press or drag becomes a fraction of the track, SetNormalizedValue maps
 * it onto the range, and Set stores it, updates the visuals and notifies. Before rendering, the
 * visuals are derived again from the current fields.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamped(float v) const {
    // Sorted first, so a range with minValue above maxValue still clamps properly.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float before = value();
    value_ = Clamped(v);
    UpdateVisuals();
    // Compared after clamping, so pushing further against an end of the range raises nothing.
    // Listeners run once the visuals show the new value.
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A descending one works: from 10 to 0, a value of 2.5
    // gives -7.5 / -10 = 0.75.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n))); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    // Changes the sliding axis only, so the anchors across the slider stay as laid out.
    auto set = [axis](Vector2 v, float x) { (axis ? v.y : v.x) = x; return v; };
    if (RectTransform* f = fillRect.get()) {
        // The fill spans from the starting end to the value: at n = 0.3 its anchors are 0 and 0.3,
        // or 0.7 and 1 when reversed. The handle has both anchors on one point, 0.3 or 0.7.
        f->SetAnchorMin(set(f->anchorMin(), reversed ? 1 - n : 0));
        f->SetAnchorMax(set(f->anchorMax(), reversed ? 1 : n));
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1 - n : n;
        h->SetAnchorMin(set(h->anchorMin(), at));
        h->SetAnchorMax(set(h->anchorMax(), at));
    }
}

void Slider::OnWillRender() {
    UpdateVisuals();  // minValue and maxValue are plain fields
}

void Slider::SetFromPointer(Vector2 reference) {
    RectTransform* area = nullptr;
    // The parent is measured because anchors are fractions of the parent's rect; the fill or
    // handle then ends up under the pointer. The fill's parent comes first, then the handle's,
    // then the slider's own rect.
    if (RectTransform* f = fillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area) area = RectTransform::Of(gameObject());
    if (!area) return;
    Rect r = area->rect();
    Vector2 local = RectTransformUtility::ReferencePointToLocal(*area, reference);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // Local coordinates start at the pivot, so the rect's low edge is subtracted. With a width of
    // 200 and a centred pivot r.x is -100, and a local x of -50 gives 50 / 200 = 0.25. Positions
    // off the track are clamped by SetNormalizedValue.
    float n = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    // Asked on each drag event, since the slider may become non-interactable while the pointer is
    // held.
    if (IsInteractable()) SetFromPointer(e.position);
}

ENGINE_REGISTER(Slider, Selectable) {
    type.Field("fillRect", &Slider::fillRect);
    type.Field("handleRect", &Slider::handleRect);
    type.Field("direction", &Slider::direction);
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    // Setting the value through the registered property raises no onValueChanged.
    type.Property<float>("value", &Slider::value, &Slider::SetValueWithoutNotify);
    type.Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
