#pragma once
// JavaObject: a handle to an object that lives on the Java side, with instance calls by method
// name. Handles share their object; copies compare equal. A default handle is Java's null: calls
// on it write one error line and answer the default.
//
// The stand-in Java side makes objects with Make: a class name, a fixed table of instance methods
// and a fixed table of public fields. The tables never change after Make, so an object may be
// called from any thread; what a method touches is the stand-in's business.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/java/JavaValue.h"

namespace engine {

struct JavaObjectState {
    std::string className;
    std::map<std::string, JavaMethod, std::less<>> methods;
    std::map<std::string, JavaValue, std::less<>> fields;
};

class JavaObject {
public:
    JavaObject() = default;

    // The Java side's way to make an object (a return value, an argument to a proxy).
    static JavaObject Make(std::string className, std::map<std::string, JavaMethod, std::less<>> methods = {},
                           std::map<std::string, JavaValue, std::less<>> fields = {});

    explicit operator bool() const { return bool(state_); }
    // "" for a null handle.
    const std::string& className() const;
    bool HasMethod(std::string_view method) const;

    // obj.Call<int>("getCount", 3) calls the instance method with the arguments and reads the answer
    // as R (void, std::string, int32_t, int64_t, float, double, bool, std::vector<std::string>, JavaObject,
    // std::shared_ptr<JavaProxy>, or JavaValue for the raw answer). Never throws: a null handle, a
    // missing method, an exception in the method or an answer of another kind each write one error
    // line and give R's default. TryCall says which in `error`.
    template <class R = void, class... A> R Call(std::string_view method, A&&... args) const {
        if constexpr (std::is_void_v<R>) {
            TryCall<R>(method, std::forward<A>(args)...);
        } else {
            return TryCall<R>(method, std::forward<A>(args)...).value;
        }
    }
    template <class R = void, class... A> JavaResult<R> TryCall(std::string_view method, A&&... args) const {
        std::string error;
        JavaValue answer = Invoke(method, javadetail::Pack(std::forward<A>(args)...), error);
        return javadetail::Take<R>(std::move(answer), std::move(error), Where(method));
    }

    // obj.Get<JavaObject>("locale") reads a public field as R, with the same checks as Call: a null
    // handle, a missing field or a value of another kind write one error line and give R's default.
    template <class R> R Get(std::string_view field) const { return TryGet<R>(field).value; }
    template <class R> JavaResult<R> TryGet(std::string_view field) const {
        std::string error;
        JavaValue value = ReadField(field, error);
        return javadetail::Take<R>(std::move(value), std::move(error), Where(field));
    }

    bool operator==(const JavaObject& other) const { return state_ == other.state_; }

private:
    friend class JavaValue;
    explicit JavaObject(std::shared_ptr<const JavaObjectState> state) : state_(std::move(state)) {}
    JavaValue Invoke(std::string_view method, std::vector<JavaValue> args, std::string& error) const;
    JavaValue ReadField(std::string_view field, std::string& error) const;
    std::string Where(std::string_view method) const;

    std::shared_ptr<const JavaObjectState> state_;
};

}  // namespace engine
