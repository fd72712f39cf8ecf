/*
 * Makes Java-side objects and serves calls and field reads on them. Copies of a handle share one
 * state, which holds the class name and the method and field tables. Invoke and ReadField return
 * an empty value and fill error on a null handle or a missing name; the templates in the header
 * turn the result into the type asked for.
 */
#include "engine/java/JavaObject.h"

#include "engine/core/Log.h"
#include "engine/java/JavaSide.h"

namespace engine {

JavaObject JavaObject::Make(std::string className, std::map<std::string, JavaMethod, std::less<>> methods,
                            std::map<std::string, JavaValue, std::less<>> fields) {
    auto state = std::make_shared<JavaObjectState>();
    state->className = std::move(className);
    state->methods = std::move(methods);
    state->fields = std::move(fields);
    // The state is filled while still mutable and becomes const here, so no handle can change the
    // tables afterwards.
    return JavaObject(std::shared_ptr<const JavaObjectState>(std::move(state)));
}

const std::string& JavaObject::className() const {
    // A static string, because the function returns a reference that must stay valid for a null
    // handle too.
    static const std::string kNone;
    return state_ ? state_->className : kNone;
}

bool JavaObject::HasMethod(std::string_view method) const {
    return state_ && state_->methods.find(method) != state_->methods.end();
}

std::string JavaObject::Where(std::string_view method) const {
    return (state_ ? state_->className : std::string("null object")) + "." + std::string(method);
}

JavaValue JavaObject::Invoke(std::string_view method, std::vector<JavaValue> args, std::string& error) const {
    if (!state_) {
        error = "call of " + std::string(method) + " on a null Java object";
        Debug::LogError("Java bridge: " + error + "; using the default");
        return {};
    }
    // The table compares with std::less<>, so the string_view is looked up without building a
    // std::string.
    auto it = state_->methods.find(method);
    bool found = it != state_->methods.end();
    // Missing methods are recorded too, with found false; calls on a null handle return above and
    // are not recorded here.
    JavaSide::Record({JavaCallKind::Instance, state_->className, std::string(method), args, found});
    if (!found) {
        error = state_->className + " has no instance method " + std::string(method);
        Debug::LogError("Java bridge: " + error + "; using the default");
        return {};
    }
    return javadetail::RunGuarded(it->second, JavaArgs(std::move(args), Where(method)), error);
}

// Unlike Invoke, this records nothing, so field reads leave no trace among the recorded calls.
JavaValue JavaObject::ReadField(std::string_view field, std::string& error) const {
    if (!state_) {
        error = "read of field " + std::string(field) + " on a null Java object";
        Debug::LogError("Java bridge: " + error + "; using the default");
        return {};
    }
    auto it = state_->fields.find(field);
    if (it == state_->fields.end()) {
        error = state_->className + " has no field " + std::string(field);
        Debug::LogError("Java bridge: " + error + "; using the default");
        return {};
    }
    return it->second;
}

}  // namespace engine
