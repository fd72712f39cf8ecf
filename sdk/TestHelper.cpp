/*
 * Keeps test modules in one process-wide registry and calls into them by name. Load adds a module,
 * getAssembly finds it by a fragment of its name and remembers the match, and invoke goes from
 * module to class to method and calls what it finds. The remembered pointers refer to modules
 * owned by the same registry, so both containers are replaced together on a reset.
 */
#include "sdk/TestHelper.h"

#include <vector>

#include "engine/core/ResetRegistry.h"

namespace UCommonModule {
namespace {

struct Registry {
    // Held by unique_ptr so that a module keeps its address when the vector grows; the pointers in
    // `map` rely on it.
    std::vector<std::unique_ptr<TestHelper::Module>> loaded;
    std::map<std::string, const TestHelper::Module*> map;
};

Registry& R() {
    static Registry registry;
    return registry;
}

ENGINE_ON_RESET(TestHelper) { R() = Registry{}; }

}  // namespace

bool TestHelper::invoke(const std::string& tag, const std::string& PLAT, const Fields* datas, Reply callback) {
    const Module* module = getAssembly("UTestHelper");
    if (!module) return false;
    auto cls = module->classes.find("UServerTest");
    if (cls == module->classes.end() || !cls->second.hasInstance) return false;
    auto method = cls->second.methods.find("getFromServer_");
    if (method == cls->second.methods.end() || !method->second) return false;
    Method call = method->second;  // the module may be unloaded while it runs
    call(tag, PLAT, datas, std::move(callback));
    return true;
}

const TestHelper::Module* TestHelper::getAssembly(const std::string& dll) {
    Registry& r = R();
    // A kept match wins even if a better one is loaded later; a miss is not kept, so a later Load
    // can still satisfy it.
    if (auto kept = r.map.find(dll); kept != r.map.end()) return kept->second;
    for (const auto& module : r.loaded) {
        if (module->fullName.find(dll) != std::string::npos) {
            r.map[dll] = module.get();
            return module.get();
        }
    }
    return nullptr;
}

const std::map<std::string, const TestHelper::Module*>& TestHelper::map() { return R().map; }

void TestHelper::Load(Module module) { R().loaded.push_back(std::make_unique<Module>(std::move(module))); }

TestHelper::Module TestHelper::ServerTestModule(std::string fullName, Method method) {
    Module module{std::move(fullName), {}};
    module.classes["UServerTest"].methods["getFromServer_"] = std::move(method);
    return module;
}

}  // namespace UCommonModule
