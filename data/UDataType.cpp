/*
 * Turns the text of a row kind into its enum member by scanning a fixed table of names from top to
 * bottom.
 */
#include "data/UDataType.h"

#include <utility>

std::optional<UDataType> ParseUDataType(std::string_view name) {
    using T = UDataType;
    // The table is kept by hand beside the enum: a member added there without a pair here would
    // parse to nullopt. The text 未定义 is itself a valid name, so it gives a value of 0 and not
    // nullopt.
    static constexpr std::pair<std::string_view, T> kMembers[] = {
        {"未定义", T::未定义},
        {"UDataItem", T::UDataItem},
        {"UDataRole", T::UDataRole},
        {"UDataSkill", T::UDataSkill},
        {"UDataBuff", T::UDataBuff},
        {"UDataEquip", T::UDataEquip},
        {"UDataShop", T::UDataShop},
        {"UDatapayConfig", T::UDatapayConfig},
        {"UDataSoundGroup", T::UDataSoundGroup},
        {"UDataSoundProp", T::UDataSoundProp},
        {"UDataNPC", T::UDataNPC},
        {"UDataFood", T::UDataFood},
        {"UDataStuff", T::UDataStuff},
        {"UDataLevel", T::UDataLevel},
        {"UDataEnum", T::UDataEnum},
        {"UDataGuide", T::UDataGuide},
        {"UDataChapter", T::UDataChapter},
        {"UDataEndLessLevel", T::UDataEndLessLevel},
        {"UDataStage", T::UDataStage},
        {"UDataStory", T::UDataStory},
        {"UDataOptionalGuide", T::UDataOptionalGuide},
        {"UDataTask", T::UDataTask},
    };
    for (const auto& [member, value] : kMembers)
        if (member == name) return value;
    return std::nullopt;
}
