#pragma once
// JavaSide: the stand-in for the Java half of the bridge, inside this process. It is the real
// backend (stand-in classes answer as the publisher's SDK on a device would) and the test twin
// (a test scripts classes itself); both are the same registry.
//
//   Classes       DefineClass(name) returns a builder for static methods and a constructor;
//                 JavaClass::Find reaches them. Defining an existing class adds to it.
//   Installers    stand-ins that belong to every run: run on the first use of the Java side and
//                 again on the first use after each reset, so they outlive test resets.
//   Call log      every call the game makes into Java (static, constructor, instance) with its
//                 arguments, in call order, for tests to assert on.
//   Messages      the Java side answers the game with messages to named objects
//                 (engine::Messages::Post, engine/core/Messages.h) and calls the game's proxies
//                 with JavaProxy::Invoke, from any thread.
//
// The process reset (ENGINE_ON_RESET) empties the classes and the call log;
// handles found before read empty. Everything here may be called from any thread; handlers run
// without the registry's lock held, so a handler may call into the bridge again.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine {

struct JavaClassState;

enum class JavaCallKind { Static, Constructor, Instance };

// One call from the game into Java.
struct JavaCall {
    JavaCallKind kind = JavaCallKind::Static;
    std::string className;  // for an instance call, the object's class
    std::string method;     // "<init>" for a constructor
    std::vector<JavaValue> args;
    bool found = false;     // the class or object had the method (or a constructor)

    // "com.example.Foo.bar(\"a\", 3)".
    std::string Describe() const;
};

class JavaSide {
public:
    class ClassBuilder {
    public:
        const std::string& name() const { return name_; }
        // Sets or replaces a static method.
        ClassBuilder& Static(std::string method, JavaMethod fn);
        // A static method that always answers this value (Void for a method that does nothing).
        ClassBuilder& Returns(std::string method, JavaValue value = {});
        // The constructor; it answers the new object (JavaObject::Make).
        ClassBuilder& Constructor(JavaMethod fn);

    private:
        friend class JavaSide;
        ClassBuilder(std::shared_ptr<JavaClassState> state, std::string name)
            : state_(std::move(state)), name_(std::move(name)) {}
        std::shared_ptr<JavaClassState> state_;
        std::string name_;
    };

    // Creates the class, or returns the existing one to add to.
    static ClassBuilder DefineClass(std::string name);
    static bool HasClass(std::string_view name);
    // Handles to it read empty from now on; a later DefineClass makes a new class.
    static void RemoveClass(std::string_view name);
    // Sorted.
    static std::vector<std::string> ClassNames();

    // Registers a stand-in under a unique name (a second one under the same name replaces it). It
    // runs on the first use of the Java side after each reset, on that thread; when the Java side
    // is already in use, it runs at once.
    static void AddInstaller(std::string name, std::function<void()> install);
    // The classes it defined stay until the next reset.
    static void RemoveInstaller(std::string_view name);

    // The newest kMaxCalls calls, oldest first (older ones are dropped so a long run stays small).
    // The log holds its arguments, proxies and objects too, until it is cleared or reset.
    static std::vector<JavaCall> Calls();
    // The calls to one class, and to one of its methods when method is not empty.
    static std::vector<JavaCall> CallsTo(std::string_view className, std::string_view method = {});
    static void ClearCalls();
    static constexpr size_t kMaxCalls = 4096;

    // Empties the classes and the call log (the process reset does this).
    static void Reset();

private:
    friend class JavaClass;
    friend class JavaObject;
    // The class's state, or null; runs the installers first when due.
    static std::shared_ptr<JavaClassState> Lookup(std::string_view name);
    // A copy of a static method (or the constructor when constructor is set); empty when missing.
    static JavaMethod MethodOf(const JavaClassState& state, std::string_view method, bool constructor);
    static void Record(JavaCall call);
};

}  // namespace engine
