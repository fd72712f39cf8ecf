#pragma once
// JavaProxy: a game-side object that implements a named Java interface. The game hands it to Java
// as a call argument; Java then calls its methods by name, with the same argument kinds as any
// call, and gets the answer back.
//
//   auto getter = std::make_shared<JavaProxy>("com.example.GetterInf");
//   getter->Answer("getUserData", [](const JavaArgs&) { return std::string("{}"); });
//   JavaClass::Find("com.example.Account").CallStatic("init", getter);
//
// Threads: Java may call a proxy from its own thread while the main thread runs a frame. The
// answer runs on the caller's thread, not the main thread, and the bridge takes no lock around it:
// an answer should only read values that the main thread does not change under it (copies, atomics)
// or lock what it reads. Answers are best set before the proxy is handed to Java; setting one later
// is safe but a call racing with it may still see the old answer.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/java/JavaValue.h"

namespace engine {

class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName);
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& interfaceName() const { return interfaceName_; }

    // Sets or replaces the answer to one method of the interface.
    void Answer(std::string method, JavaMethod answer);
    bool Answers(std::string_view method) const;

    // The Java side's call. R as in JavaObject::Call; JavaValue (the default) gives the raw answer.
    // A method without an answer, an exception in the answer or an answer of another kind writes one
    // error line and gives R's default, as Java would see a null or a zero.
    template <class R = JavaValue, class... A> R Invoke(std::string_view method, A&&... args) const {
        if constexpr (std::is_void_v<R>) {
            TryInvoke<R>(method, std::forward<A>(args)...);
        } else {
            return TryInvoke<R>(method, std::forward<A>(args)...).value;
        }
    }
    template <class R = JavaValue, class... A> JavaResult<R> TryInvoke(std::string_view method, A&&... args) const {
        std::string error;
        JavaValue answer = Dispatch(method, javadetail::Pack(std::forward<A>(args)...), error);
        return javadetail::Take<R>(std::move(answer), std::move(error), Where(method));
    }

private:
    JavaValue Dispatch(std::string_view method, std::vector<JavaValue> args, std::string& error) const;
    std::string Where(std::string_view method) const;

    std::string interfaceName_;
    mutable std::mutex mutex_;
    std::map<std::string, JavaMethod, std::less<>> answers_;
};

}  // namespace engine
