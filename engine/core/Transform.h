#pragma once
// Transform: placement of an object in its parent's space, and the hierarchy API.
// World values are composed from the chain of parents on each read (position, rotation, scale).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneVersion.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; Changed(); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; Changed(); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; Changed(); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale as the product of the scales up the chain (exact without rotation).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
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

protected:
    // A subclass (RectTransform) learns that the placement changed.
    virtual void OnTransformChanged() {}
    // Copies the local placement into a replacing transform.
    virtual void CopyPlacementFrom(const Transform& other);

private:
    friend class GameObject;
    friend class World;
    void Changed() { SceneVersion::PlacementChanged(); OnTransformChanged(); }

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
