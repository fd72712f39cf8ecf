/*
 * Binds a chapter's columns and decodes its three award cells on request. The cells stay raw text
 * in the row, and each call parses them again and returns a new list. Each parser is also handed
 * the table name, row id and column key that identify the cell.
 */
#include "data/UDataChapter.h"

#include "data/UDataFormat.h"

UDATA_REGISTER(UDataChapter);

void UDataChapter::DeclareColumns(UDataColumns<UDataChapter>& c) {
    c.Column("chapter", &UDataChapter::chapter)
        .Column("chapterOpen", &UDataChapter::chapterOpen)
        .Column("Icon", &UDataChapter::Icon)
        .Column("starOpen", &UDataChapter::starOpen)
        .Column("levelOpen", &UDataChapter::levelOpen)
        .Column("diamondOpen", &UDataChapter::diamondOpen)
        .Column("starAward", &UDataChapter::starAward)
        .Column("awardItem", &UDataChapter::awardItem)
        .Column("nextChapterAward", &UDataChapter::nextChapterAward)
        .Column("chapterMoney", &UDataChapter::chapterMoney);
}

// Publishes id and name as well, which DeclareColumns does not bind.
void UDataChapter::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("chapter", chapter);
    AddValue("chapterOpen", chapterOpen);
    AddValue("Icon", Icon);
    AddValue("starOpen", starOpen);
    AddValue("levelOpen", levelOpen);
    AddValue("diamondOpen", diamondOpen);
    AddValue("starAward", starAward);
    AddValue("awardItem", awardItem);
    AddValue("nextChapterAward", nextChapterAward);
    AddValue("chapterMoney", chapterMoney);
}

std::vector<int> UDataChapter::StarAwards() const {
    return UDataFormat::IdList(starAward, ';', {"UDataChapter", id, starAward_星级宝箱});
}
// No separators are passed, so the defaults of ParseRewardGroups apply, unlike the activity
// chapter's stage rewards, which name '|' and ',' explicitly.
std::vector<std::vector<UDataReward>> UDataChapter::AwardItems() const {
    return UDataFormat::ParseRewardGroups(awardItem, {"UDataChapter", id, awardItem_宝箱奖励});
}
// Uses ParseReward, so the result is one flat list without groups.
std::vector<UDataReward> UDataChapter::NextChapterAwards() const {
    return UDataFormat::ParseReward(nextChapterAward, {"UDataChapter", id, nextChapterAward_开启奖励});
}
