#pragma once
// UDataType: the row kinds a row's "dataType" column names. The later tables (activity, idle and
// base-config rows) have no member.
#include <cstdint>
#include <optional>
#include <string_view>

enum class UDataType : int32_t {
    未定义 = 0,
    UDataItem = 1,
    UDataRole = 2,
    UDataSkill = 3,
    UDataBuff = 4,
    UDataEquip = 5,
    UDataShop = 6,
    UDatapayConfig = 7,
    UDataSoundGroup = 8,
    UDataSoundProp = 9,
    UDataNPC = 10,
    UDataFood = 11,
    UDataStuff = 12,
    UDataLevel = 13,
    UDataEnum = 14,
    UDataGuide = 15,
    UDataChapter = 16,
    UDataEndLessLevel = 17,
    UDataStage = 18,
    UDataStory = 19,
    UDataOptionalGuide = 20,
    UDataTask = 21,
};

// The member of exactly this name (case-sensitive); nullopt when no member has it.
std::optional<UDataType> ParseUDataType(std::string_view name);
