#pragma once
// StructManager: value types of the idle mode.
#include <cstdint>

#include "data/DataClassManager.h"

class StructManager {
public:
    struct AutoBenefitLeStru {
        int32_t lastLevel = 0;
        DataClassManager::AutoAchieveData levelData;
        int32_t curIndex = 0;
    };
};
