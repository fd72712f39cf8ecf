#pragma once
// Transform: placement of an object in its parent's space, and the hierarchy API.
// World rotation and scale are composed from the chain of parents on each read.
//
// Derived values: what passes compute from a transform's chain (itself and every parent up to
// its root) and read far more often than the chain changes (the world position, the world plane
// map, whether the chain rotates; a rect's local and world rectangles) is kept on the transform
// and computed again only after a placement value of the transform or of one above it was set,
// or the chain itself changed (re-parented, detached, a transform replaced). Every placement
// value is private and set through a setter, so no change can pass unseen; a kept value is the
// one the plain computation gives, bit for bit.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneVersion.h"

namespace engine {

class Transform;

// A transform's map from its local plane to the world plane (x, y): origin and axis images.
struct Affine2D {
    Vector2 origin{0, 0}, ex{1, 0}, ey{0, 1};
    Vector2 Apply(Vector2 p) const { return origin + ex * p.x + ey * p.y; }
    // This map followed by t's local placement: the world map of t's object under this one.
    Affine2D Then(const Transform& t) const;
};

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { Set(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { Set(localRotation_, q); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { Set(localScale_, s); }

    // As the setters above, except that a value the transform holds already, bit for bit, is
    // left alone when setting it again would change nothing else either (PlacementSettled): no
    // change is counted. For one who sets the same value frame after frame, as a held pose does.
    void SetLocalPositionUnlessHeld(Vector3 p) { if (!Holds(localPosition_, p)) SetLocalPosition(p); }
    void SetLocalScaleUnlessHeld(Vector3 s) { if (!Holds(localScale_, s)) SetLocalScale(s); }

    Vector3 position() const;  // kept (see above)
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale as the product of the scales up the chain (exact without rotation).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return up_; }
    Transform* root() const;
    // Moves this object under parent (null: a root of its scene). With worldPositionStays the
    // world placement is kept, otherwise the local values are. Moving under an object of another
    // scene moves the subtree to that scene. Activation hooks run if the move changes whether the
    // object is active.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const;
    Transform* GetChild(int index) const;  // null and a log line out of range
    // A direct child by name, or a slash path of names below this transform ("Top/Btn/Label").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // The world plane map: the root's Affine2D{}.Then(root), then each child's Then down to this
    // one (as the drawing order composes it). Kept (see above): a kept one is read inline.
    const Affine2D& WorldPlane() const { return Derived(kDerivedPlane) ? plane_ : ComputeWorldPlane(); }
    // Whether no transform from this one up to the root rotates. Kept (see above).
    bool ChainUnrotated() const;

    // A copy's placement in one step: this transform (on a copy, under its final parent, with no
    // children yet) takes original's, as setting each registered placement value of original
    // through its setter would leave it. False, with nothing set, unless both are of this very
    // type (a subclass's own values are copied field by field).
    virtual bool CopyPlacementOf(const Transform& original);

    // A change mark for the one pass outside that keeps what it derived from this transform's
    // world placement (the pointer pass's hit list): SetPlacementMark() sets it, and it is dropped
    // with the values kept here, so it reads set while no placement value of this transform or of
    // one above it was set and the chain did not change since. A new transform has none.
    void SetPlacementMark() const { KeepDerived(kDerivedMark); }
    bool HasPlacementMark() const { return Derived(kDerivedMark); }

    // The drop journal: each transform whose kept values are dropped (see DropDerived) is written
    // to a ring as it is dropped, DropCount() counting them. A pass that copied what it derived
    // from transforms, having read a kept value (or set the mark) of each, keeps DropCount() from
    // that moment: every one of them whose placement may have changed since is then among the
    // ones dropped since, as long as the ring still holds them. A journalled address is a key
    // only: that transform may be gone since, and a new one made where it was.
    static constexpr size_t kJournal = 1024;  // a power of two
    static uint64_t DropCount() { return dropCount_; }
    // Calls fn(transform) for every drop since `since` (a DropCount()) and returns true, or calls
    // nothing and returns false when the ring no longer holds them all. fn sets no placement.
    template <class F> static bool ForEachDroppedSince(uint64_t since, F&& fn) {
        const uint64_t end = dropCount_;
        if (end - since > kJournal) return false;
        for (uint64_t i = since; i != end; ++i) fn(journal_[i & (kJournal - 1)]);
        return true;
    }

protected:
    // Kept values, one bit each in derived_; a subclass may use the bits from kDerivedOwn up to
    // kDerivedMark.
    static constexpr uint8_t kDerivedPlane = 1, kDerivedUnrotated = 2, kDerivedPosition = 4, kDerivedOwn = 8,
                             kDerivedMark = 0x80;
    bool Derived(uint8_t bit) const { return (derived_ & bit) != 0; }
    // Marks a value computed just now from the chain as kept.
    void KeepDerived(uint8_t bit) const;
    // A placement value of a subclass was set: counted like any placement change, and every value
    // kept on this transform and below it is dropped.
    void PlacementSet() { SceneVersion::PlacementChanged(); DropDerived(); }

    // A subclass (RectTransform) learns that the placement changed.
    virtual void OnTransformChanged() {}
    // Whether the subclass's own values already follow from the local placement as it stands,
    // so that OnTransformChanged after setting a value to the one it holds would change none.
    virtual bool PlacementSettled() const { return true; }
    // Copies the local placement into a replacing transform.
    virtual void CopyPlacementFrom(const Transform& other);

private:
    friend class GameObject;
    friend class World;
    void Changed() { PlacementSet(); OnTransformChanged(); }
    const Affine2D& ComputeWorldPlane() const;
    // Sets a local placement value and counts the change (SceneVersion). The same value set again,
    // bit for bit, is counted and told to the subclass too, but keeps the values derived from it.
    template <class T> void Set(T& field, const T& value) {
        const bool same = std::memcmp(&field, &value, sizeof(T)) == 0;
        field = value;
        SceneVersion::PlacementChanged();
        if (!same) DropDerived();
        OnTransformChanged();
    }
    template <class T> bool Holds(const T& field, const T& value) const {
        return std::memcmp(&field, &value, sizeof(T)) == 0 && PlacementSettled();
    }
    // Drops the values kept on this transform and below it. A transform is watched while it may
    // keep values; a watched transform's parent is watched too, so a transform that is not
    // watched has nothing watched below it and the drop stops there.
    void DropDerived() { if (watched_) DropWatched(); }
    void DropWatched();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_{1, 1, 1};
    mutable bool watched_ = false;
    mutable bool unrotated_ = true;
    mutable uint8_t derived_ = 0;  // kept values (0 while not watched)
    mutable Affine2D plane_;
    mutable Vector3 position_;
    // The parent object's transform, kept by GameObject with its parent link: a chain is climbed
    // without touching the objects on it.
    Transform* up_ = nullptr;

    static inline uint64_t dropCount_ = 0;
    static inline const Transform* journal_[kJournal] = {};
    static_assert((kJournal & (kJournal - 1)) == 0);
};

}  // namespace engine
