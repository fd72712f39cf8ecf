/*
 * Holds the table of shaders by name. The table fills itself with the built-in ones whenever it is
 * found empty, so after a reset the next lookup makes new built-in objects and registered names
 * are gone.
 */
#include "engine/ui/Shader.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Known() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> known;
    if (known.empty())
        for (const char* n : {"UI/Default", "UI/Grey", "Sprites/Default", "Particles/Additive", "Particles/Alpha Blended"})
            known[n] = std::make_shared<Shader>(n);
    return known;
}

ENGINE_ON_RESET(EngineShaders) { Known().clear(); }

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& known = Known();
    if (auto it = known.find(name); it != known.end()) return it->second;
    Debug::LogWarning("Shader.Find: no shader \"" + std::string(name) + "\"");
    return nullptr;
}

std::shared_ptr<Shader> Shader::Register(std::string name, int renderQueue) {
    auto& slot = Known()[name];
    // A name already known keeps its shader, and the queue passed is then ignored: registering
    // "UI/Default" with 2000 returns the built-in one with 3000.
    if (!slot) slot = std::make_shared<Shader>(name, renderQueue);
    return slot;
}

}  // namespace engine
