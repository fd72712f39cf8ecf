/*
 * Moves a content rect inside a view rect by drag, inertia, spring or a normalized position.
 * Bounds measures both rects in the view's local space, and CalculateOffset turns them into the
 * correction that brings the content back to the edges. The drag handlers place the content
 * directly, while LateUpdate moves it when no drag is on and samples the velocity during one.
 * LateUpdate then compares position and bounds with those of the previous frame to decide whether
 * to raise onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

float& Axis(Vector2& v, int axis) { return axis ? v.y : v.x; }

// Gives the overshoot to show for a pull past the edge: it grows ever more slowly and stays below
// the view size. With a view of 100, a pull of 100 gives s = 1.55 and shows about 35.5. The sign
// follows the input.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = std::fabs(overStretching) * 0.55f / viewSize + 1;
    return (1 - 1 / s) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target over about smoothTime, without overshoot.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Reaching or crossing the target from either side lands exactly on it and stops the spring.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

bool ScrollRect::Bounds(Rect& cb, Rect& vb) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) return false;
    vb = view->rect();
    // All four corners are converted because content rotated or scaled against the view has its
    // extremes at any of them.
    auto corners = c->WorldCorners();
    Vector2 lo = Vector2(view->InverseTransformPoint(corners[0])), hi = lo;
    for (auto& w : corners) {
        Vector2 p = Vector2(view->InverseTransformPoint(w));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, grown around its pivot.
    Vector2 pv = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float size = Axis(hi, a) - Axis(lo, a), viewSize = a ? vb.height : vb.width;
        if (size < viewSize) {
            // The missing size is split by the pivot, so small content has one resting place. With
            // a view 100 high, content 60 high and pivot y 1, the low edge drops by 40 and the top
            // stays, which keeps the content at the top.
            float diff = viewSize - size;
            Axis(lo, a) -= diff * Axis(pv, a);
            Axis(hi, a) += diff * (1 - Axis(pv, a));
        }
    }
    cb = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// Zero means no correction, also when unrestricted or when a rect is missing. With the view from 0
// to 100 and the content's left edge moved to 20, the x offset is -20. Since Bounds makes the
// content at least view-sized, a gap opens on one side of an axis at a time.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    Rect cb, vb;
    if (movementType == MovementType::Unrestricted || !Bounds(cb, vb)) return offset;
    Vector2 min{cb.xMin() + delta.x, cb.yMin() + delta.y}, max{cb.xMax() + delta.x, cb.yMax() + delta.y};
    if (horizontal) {
        if (min.x > vb.xMin()) offset.x = vb.xMin() - min.x;
        else if (max.x < vb.xMax()) offset.x = vb.xMax() - max.x;
    }
    if (vertical) {
        if (max.y < vb.yMax()) offset.y = vb.yMax() - max.y;
        else if (min.y > vb.yMin()) offset.y = vb.yMin() - min.y;
    }
    return offset;
}

// A disabled axis keeps its present coordinate, and an unchanged position is not written again.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (!(p == now)) c->SetAnchoredPosition(p);
}

float ScrollRect::NormalizedAxis(int axis) const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return 0;
    // With content 300 wide, a view 100 wide and the content's left edge 50 left of the view's,
    // this gives 50 / 200 = 0.25. The result is not clamped, so overshoot reads below 0 or above
    // 1. Content that fits has nothing hidden and must avoid the division.
    float cMin = axis ? cb.yMin() : cb.xMin(), vMin = axis ? vb.yMin() : vb.xMin();
    float hidden = (axis ? cb.height - vb.height : cb.width - vb.width);
    if (hidden <= 0) return vMin > cMin ? 1.f : 0.f;
    return (vMin - cMin) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAxis(1); }

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    Rect cb, vb;
    RectTransform* c = content.get();
    if (!c || !Bounds(cb, vb)) return;
    float hidden = axis ? cb.height - vb.height : cb.width - vb.width;
    float vMin = axis ? vb.yMin() : vb.xMin(), cMin = axis ? cb.yMin() : cb.xMin();
    // The inverse of NormalizedAxis: 0.25 with 200 hidden puts the content's low edge 50 below the
    // view's. The position is written directly, so this works on an axis whose dragging is
    // disabled.
    float wantMin = vMin - value * hidden;
    Vector2 p = c->anchoredPosition();
    Axis(p, axis) += wantMin - cMin;
    if (!(p == c->anchoredPosition())) c->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

// Stops a glide, but not a spring-back: LateUpdate also runs on a non-zero offset.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    // From the press point, so the content follows the finger exactly, threshold included.
    pointerStartLocal_ = RectTransformUtility::ReferencePointToLocal(*view, e.pressPosition);
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!dragging_ || !view || !c) return;
    Vector2 local = RectTransformUtility::ReferencePointToLocal(*view, e.position);
    // Worked out from the start of the drag rather than the last event, so the rubber resistance
    // does not build up from one event to the next.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Bounds measures the content where it is now, so the offset is asked for the remaining move,
    // not the whole drag.
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect vb = view->rect();
        // The position is at the edge by now; subtracting the damped offset lets it stand out past
        // the edge on the pulled side.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// The first LateUpdate after enabling then only records a baseline and raises no event.
void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // An axis out of bounds is driven by the spring alone; the other axis may still glide
            // on inertia.
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float v = Axis(velocity_, a);
                Axis(position, a) = SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(velocity_, a) = v;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second. Speeds below 1 become zero, so the glide
                // ends.
                Axis(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
                Axis(position, a) += Axis(velocity_, a) * dt;
            } else {
                Axis(velocity_, a) = 0;
            }
        }
        // Checked again because the inertia step above may have carried the content past an edge.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in the measured speed so that one uneven frame does not set the release velocity:
        // a frame of 0.02 s counts for 20%, one of 0.1 s or longer replaces it. This needs last
        // frame's position, so it must come before UpdatePrevData.
        velocity_ = Vector2::Lerp(velocity_, v, std::min(1.f, dt * 10));
    }
    Rect cb, vb;
    Bounds(cb, vb);
    Vector2 now = c->anchoredPosition();
    if (hasPrev_ && (!(now == prevPosition_) || !(cb == prevContentBounds_) || !(vb == prevViewBounds_))) {
        // Recorded before the listeners run, so content moved by a listener differs from the
        // record next frame and is reported then.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    } else {
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content.get();
    prevPosition_ = c ? c->anchoredPosition() : Vector2{};
    Bounds(prevContentBounds_, prevViewBounds_);
    hasPrev_ = true;
}

ENGINE_REGISTER(ScrollRect, Component) {
    type.Field("content", &ScrollRect::content);
    type.Field("viewport", &ScrollRect::viewport);
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("movementType", &ScrollRect::movementType);
    type.Field("elasticity", &ScrollRect::elasticity);
    type.Field("inertia", &ScrollRect::inertia);
    type.Field("decelerationRate", &ScrollRect::decelerationRate);
    type.Field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace engine
