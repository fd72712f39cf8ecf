/*
 * Resolves each base folder on its first call, keeps it in one shared struct of optionals, and
 * hands out references to the kept strings. The temp folder and the per-type folders are built on
 * the external one, so asking for them fixes that one too.
 */
#include "framework/UPathConfig.h"

#include <optional>

#include "engine/core/ResetRegistry.h"
#include "engine/services/Files.h"
#include "engine/services/Resources.h"

namespace {

struct Paths {
    std::optional<std::string> local, external, temp;
};

Paths& P() {
    static Paths paths;
    return paths;
}

// Emptying the struct destroys the kept strings, so a reference taken before a reset must not be
// used after it.
ENGINE_ON_RESET(UPathConfig) { P() = Paths{}; }

}  // namespace

const std::string& UPathConfig::PATH_DIR_LOCAL() {
    if (!P().local) P().local = engine::Resources::Root().string();
    return *P().local;
}

const std::string& UPathConfig::PATH_DIR_EXTERN() {
    if (!P().external) P().external = engine::Files::PersistentDataPath().string();
    return *P().external;
}

const std::string& UPathConfig::PATH_DIR_TEMP() {
    if (!P().temp) P().temp = PATH_DIR_EXTERN() + "/temp/";
    return *P().temp;
}

std::string UPathConfig::getDirPath(UConfigType type) {
    switch (type) {
        case UConfigType::XML: return PATH_DIR_EXTERN() + "/XML/";
        case UConfigType::PREFAB: return PATH_DIR_EXTERN() + "/PREFAB/";
        case UConfigType::TEXT: return PATH_DIR_EXTERN() + "/TEXT/";
        case UConfigType::IMAGE: return PATH_DIR_EXTERN() + "/IMG/";
        default: return PATH_DIR_EXTERN() + "/";
    }
}
