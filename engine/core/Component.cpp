/*
 * Implements the parts of a component that do not depend on its concrete type: its readable type
 * name, the enabled flag, timers and coroutines. Timers and coroutines are handed to the Scheduler
 * with the component as their owner, and the World is told when the flag changes. The destructor
 * reports to both, so ownership by address ends with the component.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <typeindex>

#include "engine/core/SceneVersion.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

// The result is worked out once per type under the lock and returned by value, so callers hold no
// reference into the shared map.
std::string SimpleTypeName(const std::type_info& type) {
    static std::mutex mutex;
    static std::map<std::type_index, std::string> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc; full already holds a copy, and freeing null
    // after a failure does nothing.
    std::free(demangled);
    // Drop template arguments, then namespaces: "engine::Foo<int>" -> "Foo".
    if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
    // Template arguments must be gone first: in "a::Foo<b::Bar>" the last "::" lies inside them,
    // which would leave "Bar>".
    if (auto sep = full.rfind("::"); sep != std::string::npos) full.erase(0, sep + 2);
    cache.emplace(type, full);
    return full;
}

// The derived part is already destroyed here, so a virtual call or typeid on this sees a plain
// Component.
Component::~Component() {
    Scheduler::Get().StopOwner(this);
    World::Get().Unregister(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

std::string Component::TypeName() const { return SimpleTypeName(typeid(*this)); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A component can be switched before it is attached, as when a description is built; with no
    // object to mark, the scene version is told directly.
    if (gameObject_) gameObject_->MarkStructure();
    else SceneVersion::StructureChanged();
    if (enabled) World::Get().EnableComponent(this);
    else World::Get().DisableComponent(this);
}

bool Component::isActiveAndEnabled() const { return live_; }

TimerId Component::Invoke(std::function<void()> fn, float delaySeconds, bool unscaled) {
    return Scheduler::Get().AddTimer(this, std::move(fn), delaySeconds, 0, false, unscaled);
}

TimerId Component::InvokeRepeating(std::function<void()> fn, float delaySeconds, float intervalSeconds, bool unscaled) {
    return Scheduler::Get().AddTimer(this, std::move(fn), delaySeconds, intervalSeconds, true, unscaled);
}

// The method is looked up by name when the timer fires, so a wrong name is logged only then.
TimerId Component::Invoke(const std::string& method, float delaySeconds) {
    Ref<Component> self(this);
    return Invoke([self, method] {
        if (auto* c = self.get())
            if (!CallMethod(c, method, MethodArg::None()))
                Debug::LogError("Invoke: " + c->TypeName() + " has no method " + method);
    }, delaySeconds);
}

void Component::CancelInvoke(TimerId id) { Scheduler::Get().CancelTimer(id); }
void Component::CancelInvoke() { Scheduler::Get().CancelTimers(this); }
bool Component::IsInvoking() const { return Scheduler::Get().HasTimers(this); }
bool Component::IsInvoking(TimerId id) const { return Scheduler::Get().HasTimer(id); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    // Only the object's state counts, not enabled_: a disabled component on an active object can
    // still start one.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyed()) {
        Debug::LogWarning("StartCoroutine on " + TypeName() + " ignored: its object is not active");
        return {};
    }
    return Scheduler::Get().Start(this, routine.Release());
}

void Component::StopCoroutine(RoutineHandle handle) { Scheduler::Get().Stop(handle); }
void Component::StopAllCoroutines() { Scheduler::Get().StopAll(this); }

}  // namespace engine
