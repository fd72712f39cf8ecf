/*
 * Numbers objects as they are created and passes their removal to the World, at once or through a
 * Scheduler timer.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++) {}

Object::~Object() {
    if (link_) link_->target = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        // The object may be freed before the delay has passed; the Ref then reads null and the
        // timer does nothing.
        Ref<Object> ref(object);
        Scheduler::Get().AddTimer(nullptr, [ref] {
            if (auto* o = ref.get()) World::Get().MarkDestroyed(o);
        }, delaySeconds, 0, false, false);
        return;
    }
    World::Get().MarkDestroyed(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::Get().DestroyNow(object);
}

}  // namespace engine
