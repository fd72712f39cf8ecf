#pragma once
// JavaClass: a handle to a named class of the Java side, for static calls and new objects.
//
//   JavaClass ads = JavaClass::Find("com.example.AdApi");
//   if (!ads) return 0;                                  // the class is not there: the fallback
//   int height = ads.CallStatic<int>("getBannerHeight");
//   ads.CallStatic("showAd", 3, std::string(json));     // void
//
// Arguments are text (std::string, const char*), int, long (int64_t), float, double, bool, text arrays
// (std::vector<std::string>), a byte (uint8_t), byte arrays (std::vector<uint8_t>), JavaObject and
// proxies (std::shared_ptr to a JavaProxy). The asked return R is void, std::string, int32_t,
// int64_t, float, double, bool, std::vector<std::string>, uint8_t, std::vector<uint8_t>, JavaObject,
// std::shared_ptr<JavaProxy>, or JavaValue for the raw answer. A void call ignores any answer. Methods are found by name only; a stand-in that needs overloads looks at its arguments.
//
// Nothing here throws into game code. A call on an empty handle, a method the class lacks, an
// exception in the Java method or an answer of another kind than R writes one error line and gives
// R's default; the TryCallStatic / TryNew forms also say which in `error`.
//
// A handle refers to the class as the Java side holds it: methods the stand-in adds later are
// seen, and the handle reads empty once the class is removed or the Java side is reset. Calls may
// come from any thread.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaValue.h"

namespace engine {

struct JavaClassState;

class JavaClass {
public:
    JavaClass() = default;

    // The Java side's class of this name; an empty handle and one warning line when it has none.
    static JavaClass Find(std::string_view name);

    // The class exists (and has not been removed since Find).
    explicit operator bool() const { return !state_.expired(); }
    // The name asked for, also on an empty handle.
    const std::string& name() const { return name_; }

    template <class R = void, class... A> R CallStatic(std::string_view method, A&&... args) const {
        if constexpr (std::is_void_v<R>) {
            TryCallStatic<R>(method, std::forward<A>(args)...);
        } else {
            return TryCallStatic<R>(method, std::forward<A>(args)...).value;
        }
    }
    template <class R = void, class... A> JavaResult<R> TryCallStatic(std::string_view method, A&&... args) const {
        std::string error;
        JavaValue answer = Dispatch(method, javadetail::Pack(std::forward<A>(args)...), error);
        return javadetail::Take<R>(std::move(answer), std::move(error), Where(method));
    }

    // A new object from the class's constructor; a null object when it has none.
    template <class... A> JavaObject New(A&&... args) const { return TryNew(std::forward<A>(args)...).value; }
    template <class... A> JavaResult<JavaObject> TryNew(A&&... args) const {
        std::string error;
        JavaValue answer = Construct(javadetail::Pack(std::forward<A>(args)...), error);
        return javadetail::Take<JavaObject>(std::move(answer), std::move(error), Where("<init>"));
    }

private:
    JavaValue Dispatch(std::string_view method, std::vector<JavaValue> args, std::string& error) const;
    JavaValue Construct(std::vector<JavaValue> args, std::string& error) const;
    std::string Where(std::string_view method) const { return name_ + "." + std::string(method); }

    std::weak_ptr<JavaClassState> state_;
    std::string name_;
};

}  // namespace engine
