/*
 * Keeps the table's first row in baseGameConfig and logs an error when none exists.
 */
#include "data/BaseConfigManager.h"

#include "framework/TavroLog.h"
#include "framework/UDataManager.h"

void BaseConfigManager::Init() {
    auto rows = UDataManager::Find<UDataBaseConfig>("", "");
    baseGameConfig = rows.empty() ? nullptr : rows.front();
    if (!baseGameConfig) TavroLog::Error("基础配置数据为空");
}
