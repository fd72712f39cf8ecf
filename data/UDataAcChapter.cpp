/*
 * Binds an activity chapter's columns and turns its stage reward text into nested lists of item
 * and count.
 */
#include "data/UDataAcChapter.h"

#include "data/UDataFormat.h"

UDATA_REGISTER(UDataAcChapter);

void UDataAcChapter::DeclareColumns(UDataColumns<UDataAcChapter>& c) {
    c.Column("name", &UDataAcChapter::name)
        .Column("currencyType", &UDataAcChapter::currencyType)
        .Column("acChapterLocal", &UDataAcChapter::acChapterLocal)
        .Column("acSaveReward", &UDataAcChapter::acSaveReward);
}

void UDataAcChapter::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("currencyType", currencyType);
    AddValue("acChapterLocal", acChapterLocal);
    AddValue("acSaveReward", acSaveReward);
}

std::vector<std::vector<ACBirthRewadData>> UDataAcChapter::ParseSaveReward() const {
    std::vector<std::vector<ACBirthRewadData>> stages;
    for (const auto& group :
         UDataFormat::ParseRewardGroups(acSaveReward, {"UDataAcChapter", id, acSaveReward_阶段奖励}, '|', ',')) {
        // The stage is added before its items are copied, so a group without items still keeps its
        // position. For example, "1_100,2_5|1_200" gives two stages, the first with two rewards.
        auto& stage = stages.emplace_back();
        for (const UDataReward& r : group) stage.push_back({r.itemId, r.count});
    }
    return stages;
}
