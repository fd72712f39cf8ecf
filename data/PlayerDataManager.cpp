#include "data/PlayerDataManager.h"

#include "engine/core/ResetRegistry.h"

namespace {
ENGINE_ON_RESET(PlayerDataManager) { PlayerDataManager::curChapter = 1; }
}  // namespace
