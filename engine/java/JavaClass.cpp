/*
 * Carries out static calls and constructor calls through a weak handle to a class on the Java
 * side. Both paths run in the same order: lock the handle, look up the method, record the call,
 * then run it guarded. Each failure found here is logged, put into error and answered with an
 * empty value.
 */
#include "engine/java/JavaClass.h"

#include "engine/core/Log.h"
#include "engine/java/JavaSide.h"

namespace engine {

JavaClass JavaClass::Find(std::string_view name) {
    JavaClass handle;
    handle.name_ = std::string(name);
    handle.state_ = JavaSide::Lookup(name);
    if (handle.state_.expired()) Debug::LogWarning("Java bridge: no Java class " + handle.name_);
    return handle;
}

JavaValue JavaClass::Dispatch(std::string_view method, std::vector<JavaValue> args, std::string& error) const {
    // The shared pointer keeps the class state alive until the call returns, even if the class is
    // removed meanwhile.
    auto state = state_.lock();
    if (!state) {
        error = "call of " + Where(method) + " on an empty class handle";
        Debug::LogError("Java bridge: " + error + "; using the default");
        return {};
    }
    JavaMethod fn = JavaSide::MethodOf(*state, method, false);
    // Recorded before the test for a missing method, so failed lookups are listed too, marked
    // false. The arguments are copied here because the call below moves them away.
    JavaSide::Record({JavaCallKind::Static, name_, std::string(method), args, bool(fn)});
    if (!fn) {
        error = name_ + " has no static method " + std::string(method);
        Debug::LogError("Java bridge: " + error + "; using the default");
        return {};
    }
    return javadetail::RunGuarded(fn, JavaArgs(std::move(args), Where(method)), error);
}

JavaValue JavaClass::Construct(std::vector<JavaValue> args, std::string& error) const {
    auto state = state_.lock();
    if (!state) {
        error = "new " + name_ + " on an empty class handle";
        Debug::LogError("Java bridge: " + error + "; using a null object");
        return {};
    }
    // The constructor is asked for by the true flag, with an empty name.
    JavaMethod fn = JavaSide::MethodOf(*state, {}, true);
    JavaSide::Record({JavaCallKind::Constructor, name_, "<init>", args, bool(fn)});
    if (!fn) {
        error = name_ + " has no constructor";
        Debug::LogError("Java bridge: " + error + "; using a null object");
        return {};
    }
    return javadetail::RunGuarded(fn, JavaArgs(std::move(args), Where("<init>")), error);
}

}  // namespace engine
