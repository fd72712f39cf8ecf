#pragma once
// ScrollRect: a scroll view. Dragging moves content inside the viewport (or this object's rect)
// along the enabled axes; released, it keeps its velocity with inertia (slowing by
// decelerationRate per second) and, when Elastic, springs back inside the bounds over about
// elasticity seconds; Clamped never leaves the bounds, Unrestricted has none.
//
// normalizedPosition is (0, 0) with the content's bottom-left at the viewport's bottom-left and
// (1, 1) at the top-right; setting it moves the content at once. onValueChanged is raised in
// LateUpdate of any frame in which the content moved or the bounds changed, whatever moved them
// (a drag, inertia, a normalizedPosition set by code, a tween). Motion runs on unscaled time.
#include "engine/ui/EnumField.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Signal<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // Content and view bounds in the view's local space; content no smaller than the view.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    // How far the content, moved by delta, must move back to stay within the bounds.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(int axis, float value);
    void UpdatePrevData();

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 velocity_;
    bool hasPrev_ = false;
    Vector2 prevPosition_;
    Rect prevContentBounds_, prevViewBounds_;
};

ENGINE_ENUM_FIELD(ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped");

}  // namespace engine
