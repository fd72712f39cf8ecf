/*
 * Binds an idle building's columns and publishes their values by key. LevelAchieve stays raw text
 * in the row; ParseLevelAchieve decodes it anew on each call, so callers get their own list and
 * nothing is cached.
 */
#include "data/UDataAuto.h"

#include "data/UDataFormat.h"
#include "engine/core/Log.h"

UDATA_REGISTER(UDataAuto);

void UDataAuto::DeclareColumns(UDataColumns<UDataAuto>& c) {
    c.Column("name", &UDataAuto::name)
        .Column("openLevel", &UDataAuto::openLevel)
        .Column("psName", &UDataAuto::psName)
        .Column("beneLevelCost", &UDataAuto::beneLevelCost)
        .Column("beneLevelAdd", &UDataAuto::beneLevelAdd)
        .Column("beneBaseCount", &UDataAuto::beneBaseCount)
        .Column("timeLevelCost", &UDataAuto::timeLevelCost)
        .Column("timeLevelAdd", &UDataAuto::timeLevelAdd)
        .Column("timeBaseCount", &UDataAuto::timeBaseCount)
        .Column("timeReduce", &UDataAuto::timeReduce)
        .Column("LevelAchieve", &UDataAuto::LevelAchieve);
}

void UDataAuto::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("openLevel", openLevel);
    AddValue("psName", psName);
    AddValue("beneLevelCost", beneLevelCost);
    AddValue("beneLevelAdd", beneLevelAdd);
    AddValue("beneBaseCount", beneBaseCount);
    AddValue("timeLevelCost", timeLevelCost);
    AddValue("timeLevelAdd", timeLevelAdd);
    AddValue("timeBaseCount", timeBaseCount);
    AddValue("timeReduce", timeReduce);
    AddValue("LevelAchieve", LevelAchieve);
}

std::vector<AutoAchieveData> UDataAuto::ParseLevelAchieve() const {
    std::vector<AutoAchieveData> out;
    if (LevelAchieve.empty()) return out;
    for (std::string_view entry : UDataFormat::Split(LevelAchieve, ';')) {
        // An empty piece, such as the one after a trailing ';', is skipped without a log line.
        if (entry.empty()) continue;
        std::vector<std::string_view> parts = UDataFormat::Split(entry, '_');
        AutoAchieveData a;
        int type = 0;
        // The size test must stay first, as it guards the indexing that follows. The type is
        // limited to 1..3 before the cast to the enum. "10_2_1.5" is kept as level 10, type 2,
        // benefit 1.5, while "10_4_1.5" is logged. Since a is local to the entry, values read
        // before a failure are discarded with it.
        if (parts.size() == 3 && UDataFormat::TryInt(parts[0], a.achieveLevel) && UDataFormat::TryInt(parts[1], type) &&
            type >= 1 && type <= 3 && UDataFormat::TryFloat(parts[2], a.achieveBenefit)) {
            a.achieveType = static_cast<EnumManager::AtuoAchieveType>(type);
            out.push_back(a);
        } else {
            engine::Debug::LogError("挂机成就格式错误: UDataAuto " + std::to_string(id) + " \"" + std::string(entry) + "\"");
        }
    }
    return out;
}
