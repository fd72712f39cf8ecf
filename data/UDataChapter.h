#pragma once
// UDataChapter (ids 14001..14999): one normal chapter.
#include <string>
#include <vector>

#include "data/UDataReward.h"
#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataChapter : public UDataBase {
public:
    static constexpr int MIN_ID = 14001;
    static constexpr int MAX_ID = 14999;

    // Column keys.
    static constexpr const char* chapter_章节 = "chapter";
    static constexpr const char* chapterOpen_是否开放 = "chapterOpen";
    static constexpr const char* Icon_图标 = "Icon";
    static constexpr const char* starOpen_开启星数 = "starOpen";
    static constexpr const char* levelOpen_开启关卡 = "levelOpen";
    static constexpr const char* diamondOpen_钻石开启 = "diamondOpen";
    static constexpr const char* starAward_星级宝箱 = "starAward";
    static constexpr const char* awardItem_宝箱奖励 = "awardItem";
    static constexpr const char* nextChapterAward_开启奖励 = "nextChapterAward";
    static constexpr const char* chapterMoney_章节货币 = "chapterMoney";

    int chapter = 0;               // chapter number; display name "menuUI_cityname_" + number
    bool chapterOpen = false;      // the chapter exists for players (else "ComingSoon")
    std::string Icon;              // sprite of the chapter picture
    int starOpen = 0;              // stars to earn in the previous chapter first
    int levelOpen = 0;             // chapter progress to reach in the previous chapter first
    int diamondOpen = 0;           // no reader
    std::string starAward;         // ';' star thresholds of the star boxes
    std::string awardItem;         // '|' reward texts, one per box
    std::string nextChapterAward;  // reward text of the next-chapter box
    int chapterMoney = 0;          // item id of the chapter's currency

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataChapter>& c);

    // Star thresholds of the boxes (';' ints; bad pieces logged and left out).
    std::vector<int> StarAwards() const;
    // One reward list per box ('|' reward texts).
    std::vector<std::vector<UDataReward>> AwardItems() const;
    std::vector<UDataReward> NextChapterAwards() const;
};
