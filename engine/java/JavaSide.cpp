#include "engine/java/JavaSide.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

// A class of the Java side. Its methods are guarded by the registry's lock: a stand-in may add
// methods while another thread calls.
struct JavaClassState {
    std::map<std::string, JavaMethod, std::less<>> statics;
    JavaMethod constructor;
};

namespace {

// The name is the key: AddInstaller replaces the entry with the same name, and RemoveInstaller
// finds it by that name.
struct Installer {
    std::string name;
    std::function<void()> install;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<JavaClassState>, std::less<>> classes;
    std::vector<Installer> installers;
    bool installed = false;  // the installers ran since the last reset
    std::deque<JavaCall> calls;
};

// Built on first use, so code that registers an installer during static initialization finds a
// ready registry whatever the order of the source files.
Registry& R() {
    static Registry r;
    return r;
}

// Catches everything, so one failing installer does not keep the later ones from running. Classes
// it defined before it threw stay, and it is not tried again until a reset, because the installed
// flag is already set.
void RunInstaller(const Installer& installer) {
    try {
        installer.install();
    } catch (const std::exception& e) {
        Debug::LogError("Java bridge: installer " + installer.name + " threw: " + e.what());
    } catch (...) {
        Debug::LogError("Java bridge: installer " + installer.name + " threw an unknown exception");
    }
}

// Runs the installers on the first use after a reset. They define classes, which lands here
// again: the flag is set before they run, so that returns at once.
void EnsureInstalled() {
    std::vector<Installer> due;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        if (r.installed) return;
        r.installed = true;
        // A copy, because the installers run after the lock is released and may change the list
        // themselves through AddInstaller.
        due = r.installers;
    }
    for (auto& installer : due) RunInstaller(installer);
}

}  // namespace

std::string JavaCall::Describe() const {
    std::string out = className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].Describe();
    return out + ")";
}

// --- classes -----------------------------------------------------------------------------------

// A replaced handler is freed after the lock is let go: what it captured may call the bridge as it
// goes (the same holds for Reset and RemoveClass).
JavaSide::ClassBuilder& JavaSide::ClassBuilder::Static(std::string method, JavaMethod fn) {
    // Declared before the lock guard, so it is destroyed after it. Swapping the two lines would
    // free the old handler with the mutex held.
    JavaMethod old;
    std::lock_guard lock(R().mutex);
    // A new name first gets an empty entry, so old is then empty too. Storing an empty fn leaves
    // the name in the map, but MethodOf gives the same empty result as for a name that is absent.
    // A builder kept past RemoveClass or Reset still writes to its old state, which Lookup no
    // longer returns.
    old = std::exchange(state_->statics[std::move(method)], std::move(fn));
    return *this;
}

JavaSide::ClassBuilder& JavaSide::ClassBuilder::Returns(std::string method, JavaValue value) {
    return Static(std::move(method), JavaMethod::Returning(std::move(value)));
}

JavaSide::ClassBuilder& JavaSide::ClassBuilder::Constructor(JavaMethod fn) {
    JavaMethod old;
    std::lock_guard lock(R().mutex);
    old = std::exchange(state_->constructor, std::move(fn));
    return *this;
}

JavaSide::ClassBuilder JavaSide::DefineClass(std::string name) {
    // Has to come before the lock: it takes the same mutex, and installers call DefineClass
    // themselves.
    EnsureInstalled();
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto& state = r.classes[name];
    if (!state) state = std::make_shared<JavaClassState>();
    return ClassBuilder(state, std::move(name));
}

bool JavaSide::HasClass(std::string_view name) { return Lookup(name) != nullptr; }

void JavaSide::RemoveClass(std::string_view name) {
    std::shared_ptr<JavaClassState> removed;
    auto& r = R();
    std::lock_guard lock(r.mutex);
    if (auto it = r.classes.find(name); it != r.classes.end()) {
        removed = std::move(it->second);
        r.classes.erase(it);
    }
}

std::vector<std::string> JavaSide::ClassNames() {
    EnsureInstalled();
    auto& r = R();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (auto& [name, state] : r.classes) names.push_back(name);
    return names;  // the map keeps them sorted
}

// Shared ownership keeps the state alive for the caller even if another thread removes the class
// once the lock is released.
std::shared_ptr<JavaClassState> JavaSide::Lookup(std::string_view name) {
    EnsureInstalled();
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    return it != r.classes.end() ? it->second : nullptr;
}

// Returns a copy so that the caller can run the handler without the lock while another thread
// replaces it. Whatever the handler captured by value is copied too, so changes it makes to that
// stay in the copy. With constructor set, the method name is ignored.
JavaMethod JavaSide::MethodOf(const JavaClassState& state, std::string_view method, bool constructor) {
    std::lock_guard lock(R().mutex);
    if (constructor) return state.constructor;
    auto it = state.statics.find(method);
    return it != state.statics.end() ? it->second : JavaMethod();
}

// --- installers --------------------------------------------------------------------------------

void JavaSide::AddInstaller(std::string name, std::function<void()> install) {
    Installer installer{std::move(name), std::move(install)};
    bool runNow = false;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        auto it = std::find_if(r.installers.begin(), r.installers.end(),
                               [&](const Installer& i) { return i.name == installer.name; });
        if (it != r.installers.end()) {
            *it = installer;
        } else {
            r.installers.push_back(installer);
        }
        // Read under the same lock as the insertion, so a new installer runs once: either
        // EnsureInstalled has yet to copy the list and will include it, or the flag is already set
        // and it runs below.
        runNow = r.installed;
    }
    if (runNow) RunInstaller(installer);
}

void JavaSide::RemoveInstaller(std::string_view name) {
    // Outlives the lock, so whatever the installer captured is freed with the mutex released.
    std::function<void()> removed;
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto it = std::find_if(r.installers.begin(), r.installers.end(), [&](const Installer& i) { return i.name == name; });
    if (it != r.installers.end()) {
        removed = std::move(it->install);
        r.installers.erase(it);
    }
}

// --- call log ----------------------------------------------------------------------------------

void JavaSide::Record(JavaCall call) {
    // Dropped calls are freed after the lock: their arguments can hold the last reference to a
    // proxy or object, whose destructor may call the bridge.
    std::vector<JavaCall> dropped;
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.calls.push_back(std::move(call));
    // With 4096 calls held, the next push makes 4097 and the oldest one goes.
    while (r.calls.size() > kMaxCalls) {
        dropped.push_back(std::move(r.calls.front()));
        r.calls.pop_front();
    }
}

std::vector<JavaCall> JavaSide::Calls() {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    return {r.calls.begin(), r.calls.end()};
}

std::vector<JavaCall> JavaSide::CallsTo(std::string_view className, std::string_view method) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    std::vector<JavaCall> out;
    for (auto& call : r.calls)
        if (call.className == className && (method.empty() || call.method == method)) out.push_back(call);
    return out;
}

void JavaSide::ClearCalls() {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.calls.clear();
}

// --- reset -------------------------------------------------------------------------------------

void JavaSide::Reset() {
    std::map<std::string, std::shared_ptr<JavaClassState>, std::less<>> classes;
    std::deque<JavaCall> calls;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        classes.swap(r.classes);
        calls.swap(r.calls);
        // Makes the next EnsureInstalled run the installers again. Until then AddInstaller only
        // stores what it is given.
        r.installed = false;
    }
}

ENGINE_ON_RESET(JavaSide) { JavaSide::Reset(); }

}  // namespace engine
