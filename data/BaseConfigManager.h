#pragma once
// BaseConfigManager: the single row of global settings (the first row of the base-config table).
#include "data/UDataBaseConfig.h"
#include "framework/TavroInstanceEasy.h"

class BaseConfigManager : public TavroInstanceEasy<BaseConfigManager> {
public:
    // The first base-config row; null, logged at Init, when the table is empty or missing.
    UDataBaseConfig* baseGameConfig = nullptr;

    void Init();
};
