#include "engine/ui/RectTransform.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiKind.h"

namespace engine {

namespace {
RectTransform* AsRect(Transform* t) {
    return t && (UiKindOf(*t) & kUiRectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject* go) { return go ? AsRect(go->transform()) : nullptr; }

Rect RectTransform::ParentRect() const {
    if (auto* p = AsRect(parent())) return p->rect();
    return {};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vector2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {Mathf::LerpUnclamped(lo.x, hi.x, pivot_.x), Mathf::LerpUnclamped(lo.y, hi.y, pivot_.y)};
}

Rect RectTransform::rect() const {
    if (!Derived(kDerivedRect)) {
        rect_ = ComputeRect();
        KeepDerived(kDerivedRect);
    }
    return rect_;
}

Rect RectTransform::ComputeRect() const {
    Rect pr = ParentRect();
    float w = (anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x;
    float h = (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::Sync(bool children) {
    Vector2 p = AnchorReference(ParentRect()) + anchoredPosition_;
    Vector3 local = localPosition();
    Vector3 want{p.x, p.y, local.z};
    if (!(want == local)) {
        syncing_ = true;
        SetLocalPosition(want);
        syncing_ = false;
    }
    lastLocal_ = want;
    lastParent_ = parent();
    if (children) SyncChildren();
}

void RectTransform::SyncChildren() {
    for (auto& child : gameObject()->children())
        if (auto* rt = AsRect(child->transform())) rt->Sync(true);
}

bool RectTransform::PlacementSettled() const {
    // What OnTransformChanged would write, compared bit for bit with what it holds.
    if (syncing_ || !gameObject() || parent() != lastParent_) return false;
    const Vector3 local = localPosition();
    const Vector2 anchored = Vector2(local) - AnchorReference(ParentRect());
    return std::memcmp(&local, &lastLocal_, sizeof local) == 0 && std::memcmp(&anchored, &anchoredPosition_, sizeof anchored) == 0;
}

void RectTransform::OnTransformChanged() {
    if (syncing_ || !gameObject()) return;
    const Transform* p = parent();
    Vector3 local = localPosition();
    if (p != lastParent_) {
        lastParent_ = p;
        if (local == lastLocal_) {  // moved with its local values kept: the anchored values stay
            Sync(true);
            return;
        }
        anchoredPosition_ = Vector2(local) - AnchorReference(ParentRect());
        lastLocal_ = local;
        SyncChildren();  // the parent rect may differ, and with it a stretched rect
        return;
    }
    anchoredPosition_ = Vector2(local) - AnchorReference(ParentRect());
    lastLocal_ = local;
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    PlacementSet();
    Transform::CopyPlacementFrom(other);
    if (auto* o = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = o->anchorMin_;
        anchorMax_ = o->anchorMax_;
        pivot_ = o->pivot_;
        anchoredPosition_ = o->anchoredPosition_;
        sizeDelta_ = o->sizeDelta_;
    } else {
        anchoredPosition_ = Vector2(localPosition()) - AnchorReference(ParentRect());
    }
    lastParent_ = parent();
    lastLocal_ = localPosition();
}

bool RectTransform::CopyPlacementOf(const Transform& original) {
    if (typeid(*this) != typeid(RectTransform) || typeid(original) != typeid(RectTransform)) return false;
    const auto& o = static_cast<const RectTransform&>(original);
    Transform::CopyPlacementFrom(o);
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    sizeDelta_ = o.sizeDelta_;
    anchoredPosition_ = o.anchoredPosition_;
    PlacementSet();
    Sync(false);  // as the anchored position's setter, set last, leaves it
    return true;
}

// Each setter counts the change (SceneVersion) even when the local position stays.
void RectTransform::SetAnchorMin(Vector2 v) { if (!(v == anchorMin_)) { anchorMin_ = v; PlacementSet(); Sync(true); } }
void RectTransform::SetAnchorMax(Vector2 v) { if (!(v == anchorMax_)) { anchorMax_ = v; PlacementSet(); Sync(true); } }
void RectTransform::SetPivot(Vector2 v) { if (!(v == pivot_)) { pivot_ = v; PlacementSet(); Sync(true); } }
// The anchored position reaches the kept values only through the local position Sync sets.
void RectTransform::SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; SceneVersion::PlacementChanged(); Sync(false); }
void RectTransform::SetSizeDelta(Vector2 v) { if (!(v == sizeDelta_)) { sizeDelta_ = v; PlacementSet(); Sync(true); } }

Vector2 RectTransform::offsetMin() const {
    Vector2 s = sizeDelta_;
    return {anchoredPosition_.x - s.x * pivot_.x, anchoredPosition_.y - s.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 s = sizeDelta_;
    return {anchoredPosition_.x + s.x * (1 - pivot_.x), anchoredPosition_.y + s.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 max = offsetMax();
    PlacementSet();
    sizeDelta_ = max - v;
    anchoredPosition_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
    Sync(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    PlacementSet();
    sizeDelta_ = v - min;
    anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
    Sync(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    Vector2 d = sizeDelta_;
    if (axis == Axis::Horizontal) d.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
    else d.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
    SetSizeDelta(d);
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    auto c = WorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[i];
}

namespace {
Rect BoundsOf(const std::array<Vector3, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

namespace {
bool NotNegativeZero(float c) { return std::bit_cast<uint32_t>(c) != 0x80000000u; }
bool Finite(float c) { return (std::bit_cast<uint32_t>(c) & 0x7f800000u) != 0x7f800000u; }
}  // namespace

// The world corners when no transform up the chain rotates: TransformPoint's arithmetic, done
// once for the two x and the two y values the four corners share. False where a scaled value
// is not plain (the rotation's product may then change it): the plain computation answers.
bool RectTransform::UnrotatedWorldCorners(std::array<Vector3, 4>& out) const {
    if (!ChainUnrotated()) return false;
    const Rect r = rect();
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax(), z = 0;
    // What TransformPoint leaves as it is at a level without rotation (see Quaternion's product),
    // gathered over the chain without a branch per level: the values are dropped unless all were.
    // A product that is not finite leaves its sum and every one above it not finite, so the
    // sums at the top tell it for all levels (turning away also a chain that places at an
    // infinity, which the plain computation then answers); a -0 is looked for at each level.
    bool noNegativeZero = true;
    for (const Transform* t = this; t; t = t->parent()) {
        const Vector3 s = t->localScale(), p = t->localPosition();
        const float wx0 = s.x * x0, wx1 = s.x * x1, wy0 = s.y * y0, wy1 = s.y * y1, wz = s.z * z;
        noNegativeZero &= NotNegativeZero(wx0) & NotNegativeZero(wx1) & NotNegativeZero(wy0) & NotNegativeZero(wy1) &
                          NotNegativeZero(wz);
        x0 = p.x + wx0, x1 = p.x + wx1, y0 = p.y + wy0, y1 = p.y + wy1, z = p.z + wz;
    }
    if (!(noNegativeZero & Finite(x0) & Finite(x1) & Finite(y0) & Finite(y1) & Finite(z))) return false;
    out = {Vector3{x0, y0, z}, Vector3{x0, y1, z}, Vector3{x1, y1, z}, Vector3{x1, y0, z}};
    return true;
}

Rect RectTransform::WorldRect() const {
    if (!Derived(kDerivedWorldRect)) {
        std::array<Vector3, 4> c;
        if (!UnrotatedWorldCorners(c)) c = WorldCorners();
        worldRect_ = BoundsOf(c);
        KeepDerived(kDerivedWorldRect);
    }
    return worldRect_;
}

namespace {
// The world point in t's local plane when no transform from t up to the root rotates: then x
// and y come back through each placement alone (the world z cannot reach them), with the values
// InverseTransformPoint gives. False if one rotates.
bool UnrotatedToLocal(const Transform& t, Vector2& p) {
    if (!(t.localRotation() == Quaternion::Identity())) return false;
    if (const Transform* up = t.parent(); up && !UnrotatedToLocal(*up, p)) return false;
    Vector3 at = t.localPosition(), s = t.localScale();
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    p = {div(p.x - at.x, s.x), div(p.y - at.y, s.y)};
    return true;
}
}  // namespace

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // The pointer pass asks this of the graphic under a finger every frame: a flat UI skips the
    // rotations and the world z.
    Vector2 local = world;
    if (!UnrotatedToLocal(*this, local)) local = Vector2(InverseTransformPoint(Vector3(world.x, world.y, position().z)));
    return rect().Contains(local);
}

ENGINE_REGISTER(RectTransform, Transform) {
    type.Property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    type.Property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    type.Property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    type.Property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    type.Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace engine
