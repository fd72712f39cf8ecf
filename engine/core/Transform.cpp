/*
 * Composes world placement from the local values up the parent chain, and moves objects within the
 * hierarchy. Reads such as position() and WorldPlane() store their result on the transform and
 * leave it and its ancestors watched; a changed placement value sends a drop down the watched part
 * of the tree, recording each dropped transform in the journal. Reparenting reads the world values
 * first, relinks the object, then solves new local values against the new parent. Direct writes to
 * the placement fields must be followed by PlacementSet() or Changed(), or kept values go stale.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

Affine2D Affine2D::Then(const Transform& t) const {
    Vector3 p = t.localPosition(), s = t.localScale();
    Quaternion q = t.localRotation();
    Vector2 lx{s.x, 0}, ly{0, s.y};
    // q == Identity() read from the bits (x, y and z each 0 or -0, w 1; a NaN is none of them).
    const uint32_t axis = std::bit_cast<uint32_t>(q.x) | std::bit_cast<uint32_t>(q.y) | std::bit_cast<uint32_t>(q.z);
    if ((axis << 1) != 0 || std::bit_cast<uint32_t>(q.w) != 0x3f800000u) {
        // What q * v gives for a q that is not the identity.
        Vector3 rx = q.Rotated({s.x, 0, 0}), ry = q.Rotated({0, s.y, 0});
        // Only x and y are kept, since the map has no depth: the x axis turned 60 degrees about y
        // comes out half as long.
        lx = {rx.x, rx.y};
        ly = {ry.x, ry.y};
    }
    return {Apply({p.x, p.y}), ex * lx.x + ey * lx.y, ex * ly.x + ey * ly.y};
}

void Transform::KeepDerived(uint8_t bit) const {
    // Stops at the first watched ancestor, since everything above that one is watched already.
    for (const Transform* t = this; t && !t->watched_; t = t->parent()) t->watched_ = true;
    derived_ |= bit;
}

void Transform::DropWatched() {
    // The mask wraps the running count into the ring: drop 1025, counted from 0, lands in slot 1.
    journal_[dropCount_++ & (kJournal - 1)] = this;
    watched_ = false;
    derived_ = 0;
    for (auto& child : gameObject()->children_) child->transform()->DropDerived();
}

const Affine2D& Transform::ComputeWorldPlane() const {
    const Transform* up = parent();
    plane_ = (up ? up->WorldPlane() : Affine2D{}).Then(*this);
    // KeepDerived without its walk: a parent that keeps its plane is watched already.
    watched_ = true;
    derived_ |= kDerivedPlane;
    return plane_;
}

bool Transform::ChainUnrotated() const {
    if (!Derived(kDerivedUnrotated)) {
        const Transform* up = parent();
        // A rotation here settles the answer without asking the parent, which may then still be
        // unwatched; KeepDerived therefore walks up the chain.
        unrotated_ = localRotation_ == Quaternion::Identity() && (!up || up->ChainUnrotated());
        KeepDerived(kDerivedUnrotated);
    }
    return unrotated_;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Parents multiply from the left, so the local rotation is applied first and the root's last.
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(p->localScale_, s);
    return s;
}

namespace {

// The identity rotation and a scale of one, bit for bit: a local placement that only moves. (A
// rotation by -0 axes does no more either, but takes the full step.)
bool OnlyMoves(const Quaternion& q, const Vector3& scale) {
    static constexpr float kNone[7] = {0, 0, 0, 1, 1, 1, 1};
    return std::memcmp(&q, kNone, sizeof q) == 0 && std::memcmp(&scale, kNone + 4, sizeof scale) == 0;
}

bool Plain(Vector3 v) { return Quaternion::Plain(v.x) & Quaternion::Plain(v.y) & Quaternion::Plain(v.z); }

}  // namespace

// Climbs from this transform to the root, scaling, rotating and then moving at each level: x 1
// under scale 2 and position 5, unrotated, becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v = local;
    for (const Transform* t = this; t; t = t->parent())
        v = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, v);
    return v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Each transform's local placement undone from the root down. The chain is gathered first
    // (a deeper one than the buffer goes on from its 64th transform up by recursion).
    constexpr int kChain = 64;
    const Transform* chain[kChain];
    int n = 0;
    const Transform* t = this;
    for (; t && n < kChain; t = t->parent()) chain[n++] = t;
    // With 70 transforms in the chain, the recursion undoes the top 6 and the loop the 64 gathered
    // here, taken from the end because the last one gathered is nearest the root.
    Vector3 v = t ? t->InverseTransformPoint(world) : world;
    // A zero scale has no inverse; the axis collapses to 0 rather than giving infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    while (n > 0) {
        const Transform& u = *chain[--n];
        v = v - u.localPosition_;
        // Nothing to undo but the move: the full step would leave v as it is, bit for bit.
        if (OnlyMoves(u.localRotation_, u.localScale_) && Plain(v)) continue;
        v = u.localRotation_.Inverse() * v;
        v = {div(v.x, u.localScale_.x), div(v.y, u.localScale_.y), div(v.z, u.localScale_.z)};
    }
    return v;
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    if (!up) return localPosition_;
    if (!Derived(kDerivedPosition)) {
        position_ = up->TransformPoint(localPosition_);
        KeepDerived(kDerivedPosition);
    }
    return position_;
}

void Transform::SetPosition(Vector3 world) {
    Set(localPosition_, parent() ? parent()->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    Set(localRotation_, parent() ? parent()->rotation().Inverse() * world : world);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target == go->parent_) return;
    // IsChildOf counts a transform as its own child, so this also refuses newParent == this;
    // either case would make a cycle.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: " + go->Path() + " cannot go under its own child " + target->Path());
        return;
    }
    // Read while the old chain still stands; after the relink these would give the new placement.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    SceneVersion::StructureChanged();
    bool wasActive = go->activeInHierarchy();
    bool wasLive = go->scene_ && go->scene_->IsLive();

    auto& world = World::Get();
    std::unique_ptr<GameObject> owned = world.Detach(go);
    if (target) {
        if (go->scene_ != target->scene_) world.MoveToScene(go, target->scene_);
        go->LinkParent(target);
        target->children_.push_back(std::move(owned));
        go->MarkStructure();
        // The kept values belong to the old chain, and a watched transform must not sit under an
        // unwatched parent.
        DropDerived();
    } else {
        world.AttachRoot(std::move(owned), go->scene_ && go->scene_->IsLive() ? go->scene_ : world.activeScene());
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent() ? parent()->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        // World scale 6 under a parent scale of 3 gives 2. Written without the setter, so the
        // Changed() below does the counting and dropping.
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    Changed();
    bool isLive = go->scene_ && go->scene_->IsLive();
    bool nowActive = go->activeInHierarchy();
    // Compared with the state before the move: an object live and active both before and after
    // gets neither call.
    if (isLive && (!wasLive || !wasActive) && nowActive) world.Activate(go);
    else if (isLive && wasLive && wasActive && !nowActive) world.Deactivate(go);
}

int Transform::childCount() const { return int(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children_;
    if (index < 0 || index >= int(ch.size())) {
        Debug::LogError("GetChild(" + std::to_string(index) + ") out of range on " + gameObject()->Path());
        return nullptr;
    }
    return ch[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no going back: if a later sibling of
        // the same name holds the rest of the path, the result is still null.
        for (auto& child : t->gameObject()->children_)
            if (child->name() == part) { next = child->transform(); break; }
        t = next;
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, int(list.size()) - 1);
    auto item = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal: in A B C D, moving A to 2 gives B C A D, and
    // the last index becomes an append.
    list.insert(list.begin() + index, std::move(item));
    go->MarkStructure();
    Changed();
}

void Transform::SetAsLastSibling() {
    GameObject* go = gameObject();
    const auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    SetSiblingIndex(int(list.size()) - 1);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

bool Transform::CopyPlacementOf(const Transform& original) {
    // Exact types only, so no subclass needs OnTransformChanged and PlacementSet() is enough.
    if (typeid(*this) != typeid(Transform) || typeid(original) != typeid(Transform)) return false;
    CopyPlacementFrom(original);
    PlacementSet();
    return true;
}

ENGINE_REGISTER(Transform, Component) {
    type.Property<Vector3>("position", &Transform::localPosition, &Transform::SetLocalPosition);
    // Read from JSON as three Euler angles; a value ReadVector3 refuses leaves the rotation as it
    // was.
    type.ReadOnly("rotation", [](Transform& t, const Json& j, ReadContext&) {
        Vector3 e;
        if (!ReadVector3(j, e)) return false;
        t.SetLocalEulerAngles(e);
        return true;
    });
    type.Property<Vector3>("scale", &Transform::localScale, &Transform::SetLocalScale);
    // Copies the quaternion itself, with no round trip through Euler angles.
    type.CopyExtra([](const Transform& s, Transform& d, const CopyMap&) { d.SetLocalRotation(s.localRotation()); });
}

}  // namespace engine
