#include "data/ServerDataManager.h"

#include <string_view>
#include <vector>

#include "data/UDataFormat.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(ServerDataManager, engine::Component) {}

std::string ServerDataManager::GetServerLevelData(const UDataLevel* levelData,
                                                  EnumManager::eServerDataType serverType) const {
    const std::string& text = ServerLevelData();
    if (text.empty() || !levelData) return FindLevelInitData(levelData, serverType);
    size_t field = serverType == EnumManager::eServerDataType::failCondition    ? 2
                   : serverType == EnumManager::eServerDataType::levelCondition ? 3
                                                                                 : 1;
    for (std::string_view record : UDataFormat::Split(text, '|')) {
        std::vector<std::string_view> fields = UDataFormat::Split(record, '$');
        int level = 0;
        if (!UDataFormat::TryInt(fields[0], level)) break;
        if (level != levelData->level) continue;
        if (field < fields.size()) return std::string(fields[field]);
        break;
    }
    return FindLevelInitData(levelData, serverType);
}

std::string ServerDataManager::FindLevelInitData(const UDataLevel* levelData, EnumManager::eServerDataType serverType) {
    if (!levelData) return "";
    switch (serverType) {
        case EnumManager::eServerDataType::levelType: return levelData->levelType;
        case EnumManager::eServerDataType::failCondition: return levelData->lostCondition;
        case EnumManager::eServerDataType::levelCondition: return levelData->levelTarget;
        default: return "";
    }
}
