/*
 * Finds a row's kind by looking its dataType text up in one shared map and parsing the text only
 * on a miss. The look-up by id fetches the row first and then takes the same path.
 */
#include "data/UDataUtils.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "framework/UDataManager.h"

namespace {

std::unordered_map<std::string, UDataType>& TypeCache() {
    static std::unordered_map<std::string, UDataType> typeCache;
    return typeCache;
}

// Empties the map on an engine reset, so the next look-up parses its text again.
ENGINE_ON_RESET(UDataUtils) { TypeCache().clear(); }

}  // namespace

UDataType UDataUtils::GetDataType(const UDataBase* row) {
    if (!row || row->dataType.empty()) return UDataType::未定义;
    auto& cache = TypeCache();
    if (auto it = cache.find(row->dataType); it != cache.end()) return it->second;
    std::optional<UDataType> parsed = ParseUDataType(row->dataType);
    if (!parsed) {
        engine::Debug::LogError("数据类型不存在: " + row->dataType + " (id " + std::to_string(row->id) + ")");
        return UDataType::未定义;
    }
    cache.emplace(row->dataType, *parsed);
    return *parsed;
}

UDataType UDataUtils::GetDataTypeById(int id) { return GetDataType(UDataManager::GetValueById(id)); }

size_t UDataUtils::CacheSize() { return TypeCache().size(); }
