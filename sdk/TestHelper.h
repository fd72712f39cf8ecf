#pragma once
// UCommonModule::TestHelper: the editor's hook into an optional test module. The editor
// implementations hand requests they cannot answer themselves (the package list, a nickname
// change, mail) to it by tag; a test module answers them as the publisher's servers would.
//
// It is an explicit in-process registry, never a search of loaded code: modules are Load-ed by
// tests or tools (the game loads none), and nothing is found by a name the outside gives. A module
// holds classes by name; invoke reaches the method "getFromServer_" of the class "UServerTest" in
// the first module whose name contains "UTestHelper", when that class has an instance.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace UCommonModule {

class TestHelper {
public:
    using Fields = std::map<std::string, std::string>;
    using Reply = std::function<void(const std::string&)>;
    // (tag, platform, fields or null, reply).
    using Method = std::function<void(const std::string&, const std::string&, const Fields*, Reply)>;
    struct TestClass {
        bool hasInstance = true;  // its static "Instance" is set
        std::map<std::string, Method> methods;
    };
    struct Module {
        std::string fullName;
        std::map<std::string, TestClass> classes;
    };

    // Calls the test module's getFromServer_(tag, PLAT, datas, callback); true when the call was
    // made, false (and nothing called) when any piece is missing.
    static bool invoke(const std::string& tag, const std::string& PLAT, const Fields* datas, Reply callback);
    // The module kept under `dll`, else the first loaded module whose name contains it (then kept);
    // null when none does.
    static const Module* getAssembly(const std::string& dll);
    // Name fragment to module, filled by getAssembly; it only grows.
    static const std::map<std::string, const Module*>& map();

    // Adds a loaded module (tests and tools). A process reset unloads every module.
    static void Load(Module module);
    // A module `fullName` whose class "UServerTest" has an instance answering getFromServer_ with
    // `method`.
    static Module ServerTestModule(std::string fullName, Method method);
};

}  // namespace UCommonModule
