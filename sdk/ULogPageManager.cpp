#include "sdk/ULogPageManager.h"

#include "engine/core/ResetRegistry.h"

int32_t ULogPageManager::isNewSDK = 0;

ENGINE_ON_RESET(ULogPageManager) { ULogPageManager::isNewSDK = 0; }
