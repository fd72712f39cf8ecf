#pragma once
// Object: the base of scene objects and components, with the handle that outlives them.
//
// Removal is deferred: Destroy marks an object and the engine frees it at the end-of-frame flush.
// Until then it is still found by searches and may still be touched. At the flush, the objects
// destroyed so far get their OnDisable and OnDestroy one by one in destroy order and are then
// freed together, so every hook of the flush still finds them where they were. A Ref<T> reads
// null once its object has been freed, so anything kept across frames holds a Ref, never a raw
// pointer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and its handles; the object clears it when it is freed.
struct ObjectLink {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Creation order across all objects; also the instance id.
    uint64_t InstanceId() const { return instanceId_; }
    // Marked by Destroy and waiting for the end-of-frame flush.
    bool IsDestroyed() const { return destroyMarked_; }
    // Made with the first handle: most objects never get one.
    const std::shared_ptr<ObjectLink>& Link() const {
        if (!link_) link_ = std::make_shared<ObjectLink>(ObjectLink{const_cast<Object*>(this)});
        return link_;
    }

    // Deferred removal (a GameObject takes its children and components with it). With a delay,
    // the object is marked when the delay has passed in game time.
    static void Destroy(Object* object, float delaySeconds = 0.f);
    // Removal now, with OnDisable and OnDestroy run inside the call.
    static void DestroyImmediate(Object* object);

protected:
    friend class World;
    bool destroyMarked_ = false;
    size_t worldSlot_ = SIZE_MAX;  // index in the world's creation-order list, while registered

private:
    uint64_t instanceId_;
    mutable std::shared_ptr<ObjectLink> link_;
};

// A handle to an object that reads null once the object has been freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : link_(object ? object->Link() : nullptr), ptr_(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return link_ && link_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    // True if this handle was ever set and its object is gone.
    bool Expired() const { return link_ && !link_->target; }
    void Reset() { link_.reset(); ptr_ = nullptr; }

private:
    std::shared_ptr<ObjectLink> link_;
    T* ptr_ = nullptr;
};

// Null for a null pointer, a freed object or one waiting for destruction: the test that game code
// means by "is this object still there".
inline bool IsAlive(const Object* o) { return o && !o->IsDestroyed(); }

}  // namespace engine
