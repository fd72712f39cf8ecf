#pragma once
// Engine and game statics (singletons, caches, tables) join this registry so a test can start
// from nothing, or simulate a second run of the game on the same device.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class ResetScope {
    Process,  // everything the process holds in memory
    Device,   // what survives a restart: the settings store and the data folder
};

class ResetRegistry {
public:
    // Registers fn under a unique name; a second registration under the same name replaces it.
    // Order of calls at reset is the reverse of registration (later systems lean on earlier ones).
    static void Add(std::string_view name, std::function<void()> fn, ResetScope scope = ResetScope::Process);
    // Resets everything, the device too: a fresh install.
    static void ResetAll();
    // Resets everything but the device: the same install started a second time.
    static void Restart();
};

// Registers at static initialisation: ENGINE_ON_RESET(MyCache) { cache.clear(); }
#define ENGINE_ON_RESET_IMPL(name, line)                                                         \
    static void engine_reset_##name##line();                                                     \
    static const bool engine_reset_reg_##name##line =                                            \
        (::engine::ResetRegistry::Add(#name, &engine_reset_##name##line), true);                 \
    static void engine_reset_##name##line()
#define ENGINE_ON_RESET_EXPAND(name, line) ENGINE_ON_RESET_IMPL(name, line)
#define ENGINE_ON_RESET(name) ENGINE_ON_RESET_EXPAND(name, __LINE__)

}  // namespace engine
