#pragma once
// RectTransform: the placement of a UI object as a rectangle inside its parent's rectangle.
//
// The rectangle is given by anchors (fractions of the parent rect, min and max corner), a pivot
// (fraction of the own rect), the anchored position (pivot relative to the anchor reference point,
// which is the anchor area's point at the pivot fraction) and the size delta (own size minus the
// anchor area's size). The anchored values are the truth: the inherited local position is kept
// equal to them whenever they or the parent's rect change. Setting the local or world position
// directly (a move tween) updates the anchored position to match. Re-parenting with the local
// values kept keeps the anchored values (the rect lands at the same anchored place in the new
// parent); re-parenting with the world placement kept keeps the world position.
//
// A parent without a RectTransform counts as a zero-size rect at its origin.
// The rect and the world rect are kept until the placement of this rect or of one above it
// changes (derived values, see Transform). Without a rotation up the chain, the world rect is
// composed from the two x and two y edges rather than four corners through the rotations.
// Screen-space canvases place their rects in reference units (see Canvas).
#include <array>

#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in this object's local space (origin at the pivot).
    Rect rect() const;
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Makes the rect this size along one axis, keeping the anchors (and the pivot's place).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // True if the world point lies inside the rect (tested in local space, so rotation is exact).
    bool ContainsWorldPoint(Vector2 world) const;

    // The RectTransform of an object, or null if its transform is a plain one.
    static RectTransform* Of(const GameObject* go);

    // The anchored values and the local rotation and scale copied; the local position follows
    // them in this rect's own parent.
    bool CopyPlacementOf(const Transform& original) override;

protected:
    void OnTransformChanged() override;
    bool PlacementSettled() const override;
    void CopyPlacementFrom(const Transform& other) override;

private:
    // The anchor reference point in the parent's local space, and the parent's rect.
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Pushes the anchored values into the local position; then children follow the new rect.
    void Sync(bool children);
    void SyncChildren();
    Rect ComputeRect() const;
    bool UnrotatedWorldCorners(std::array<Vector3, 4>& out) const;

    static constexpr uint8_t kDerivedRect = kDerivedOwn, kDerivedWorldRect = kDerivedOwn << 1;
    static_assert(kDerivedWorldRect < kDerivedMark);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    const Transform* lastParent_ = nullptr;
    Vector3 lastLocal_{0, 0, 0};
    mutable Rect rect_, worldRect_;
    bool syncing_ = false;  // last: no padding after a lone flag
};

}  // namespace engine
