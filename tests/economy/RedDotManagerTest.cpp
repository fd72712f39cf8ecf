// The menus' red dots on the shipped tables: chapter 1's endless level (level 1001, open from
// passed level 45, 3 tries a day), upgrade sections 1 and 2 (first levels 1 and 71; section 1's
// stations 10002..10008 open at 0, 0, 3, 7, 17, 25, 43, all with levelMax 5, and their feeders
// 10009 (plate rack), 10010 (bun dough), 10011 (soy milk machine) and 10012 (dough strips) open
// with what they feed, at 0, 0, 3 and 25), the daily tasks
// (type 1 needs 500, type 2 needs 30, type 8 needs 5), the chapter and recipe-book dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/StuffDataManager.h"
#include "economy/RedDotManager.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;

class RedDotManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Init();
        ChapterDataManager::Instance().SetChapter(1);
    }
    static void Passed(int chapter, int level) {
        UPlayerUtils::Save("chapterLevel", std::to_string(chapter) + "_" + std::to_string(level));
    }
    static void MaxOut(const std::vector<int>& stations) {
        for (int id : stations) DataManager::setLevel(id, 5);
    }

    engine::testkit::Harness h;
    RedDotManager& dots = RedDotManager::Instance();
};

// ---- endless level

TEST_F(RedDotManagerTest, EndlessDotNeedsTheOpeningProgressAndTriesLeft) {
    struct Case {
        int passed, triesUsed;
        bool dot;
    };
    const Case cases[] = {{44, 0, false}, {45, 0, true}, {70, 2, true}, {70, 3, false}, {70, 5, false}};
    for (const Case& c : cases) {
        Passed(1, c.passed);
        DataManagerLevel::ClearChanllgeTime();
        if (c.triesUsed > 0) DataManagerLevel::AddEndLessChallengeTime(1001, c.triesUsed);
        EXPECT_EQ(dots.CheckEndLessLevelRedPoint(), c.dot) << c.passed << " passed, " << c.triesUsed << " tries";
    }
}

TEST_F(RedDotManagerTest, NoEndlessDotWithoutAnEndlessLevelOrItsRow) {
    ChapterDataManager::Instance().SetChapter(3);  // no levels at all
    Passed(3, 200);
    EXPECT_FALSE(dots.CheckEndLessLevelRedPoint());

    ChapterDataManager::Instance().SetChapter(1);
    Passed(1, 70);
    std::vector<UDataEndLessLevel*>& rows = DataManagerLevel::Instance().endLessList;
    const std::vector<UDataEndLessLevel*> all = rows;
    std::erase_if(rows, [](const UDataEndLessLevel* row) { return row->level == 1001; });
    EXPECT_FALSE(dots.CheckEndLessLevelRedPoint());
    rows = all;
    EXPECT_TRUE(dots.CheckEndLessLevelRedPoint());
}

// ---- upgrade sections

TEST_F(RedDotManagerTest, UpgradeDotWhenAnUnlockedStationOfAnOpenSectionCanGrow) {
    struct Case {
        int passed;
        std::vector<int> maxed;
        bool dot;
    };
    const Case cases[] = {
        {0, {}, false},                             // the section's first level is not passed yet
        {1, {}, true},                              // 10002 and 10003 are open at level 0
        {1, {10002, 10003, 10009, 10010}, false},   // the open ones are at the top, 10004 opens at 3
        {3, {10002, 10003, 10009, 10010}, true},
        {70, {10002, 10003, 10004, 10005, 10006, 10007, 10009, 10010, 10011, 10012}, true},  // 10008 is left
    };
    for (const Case& c : cases) {
        for (int id = 10002; id <= 10012; ++id) DataManager::setLevel(id, 0);
        MaxOut(c.maxed);
        Passed(1, c.passed);
        EXPECT_EQ(dots.CheckLevelUpRedDot(1), c.dot) << "passed " << c.passed << ", " << c.maxed.size() << " maxed";
    }
}

TEST_F(RedDotManagerTest, NoUpgradeDotWhenEveryStationIsAtItsTopEvenWithCoinsToSpare) {
    Passed(1, 70);
    MaxOut({10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010, 10011, 10012});
    DataManager::addCount(ChapterDataManager::Instance().GetChapterMoneyType(), 1'000'000);
    DataManager::addCount(1, 1'000'000);
    EXPECT_FALSE(dots.CheckLevelUpRedDot(1));
}

TEST_F(RedDotManagerTest, ASectionOpensByTheCurrentChaptersProgress) {
    Passed(1, 70);
    EXPECT_FALSE(dots.CheckLevelUpRedDot(2));  // chapter 1 never reaches level 71
    ChapterDataManager::Instance().SetChapter(2);
    Passed(2, 71);
    EXPECT_TRUE(dots.CheckLevelUpRedDot(2));
    EXPECT_FALSE(dots.CheckLevelUpRedDot(99));  // no stations
}

TEST_F(RedDotManagerTest, ASectionThatNoLevelOpensShowsNoDot) {
    UDataStuff orphan;
    orphan.id = 10990;
    orphan.section = 50;
    orphan.levelMax = 5;
    std::vector<UDataStuff*>& rows = StuffDataManager::Instance().stuffData;
    rows.push_back(&orphan);
    Passed(1, 70);
    EXPECT_FALSE(dots.CheckLevelUpRedDot(50));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no level row opens upgrade section 50"));
    rows.pop_back();
}

// ---- daily tasks

TEST_F(RedDotManagerTest, TaskDotForARewardToTakeOrTheBox) {
    struct Case {
        const char* progress;  // DailyTaskCollectData
        const char* taken;     // DailyTaskTypeAward
        int box;
        bool dot;
    };
    const Case cases[] = {
        {"", "", 0, false},
        {"1;499|2;29|8;4", "", 0, false},      // nothing complete
        {"8;5", "", 0, true},                  // complete, reward waiting
        {"1;600", "", 0, true},                // past the target counts as complete
        {"8;5", "8;1", 0, false},              // one taken: the box needs two
        {"8;5|2;30", "8;1|2;1", 0, true},      // two taken, the box is waiting
        {"8;5|2;30", "8;1|2;1", 1, false},     // ...and taken
        {"8;5|2;30", "8;1", 1, true},          // the second reward is still there
        {"8;5|2;30|1;500", "8;1|2;1|1;1", 1, false},
    };
    UPlayerUtils::Save("DailyTaskData", "1_2_8");
    for (const Case& c : cases) {
        UPlayerUtils::Save("DailyTaskCollectData", c.progress);
        UPlayerUtils::Save("DailyTaskTypeAward", c.taken);
        UPlayerUtils::Save("DailyTaskBoxAward", c.box);
        EXPECT_EQ(dots.CheckDailyTaskRedDot(), c.dot) << c.progress << " / " << c.taken << " / box " << c.box;
    }
}

TEST_F(RedDotManagerTest, TaskDotSkipsATypeWithoutARowAndAnEmptyDayLightsNothing) {
    UPlayerUtils::Save("DailyTaskData", "1_77_8");
    UPlayerUtils::Save("DailyTaskCollectData", "77;100|8;5");
    EXPECT_TRUE(dots.CheckDailyTaskRedDot());
    EXPECT_TRUE(h.log.Contains(LogType::Error, "任务数值查找不到：77"));

    UPlayerUtils::Save("DailyTaskData", "");
    EXPECT_FALSE(dots.CheckDailyTaskRedDot());
}

// ---- chapters and the recipe book

TEST_F(RedDotManagerTest, ChapterDotForANewChapterOrOneThatCanOpen) {
    EXPECT_FALSE(dots.CheckChapterRedPoint());
    UPlayerUtils::Save("HaveNewChapterOpen", 1);
    EXPECT_TRUE(dots.CheckChapterRedPoint());
    UPlayerUtils::Save("HaveNewChapterOpen", 0);

    // Chapter 2 asks for 100 stars and passed level 70 in chapter 1.
    for (int level = 1; level <= 34; ++level)
        LevelDataSup::SetPassLevelStar(DataManagerLevel::Instance().GetLevelDataByLevelId(level), 3, true);
    Passed(1, 69);
    EXPECT_FALSE(dots.CheckChapterRedPoint());  // 102 stars, one level short
    Passed(1, 70);
    EXPECT_TRUE(dots.CheckChapterRedPoint());
    ChapterDataManager::SetChapterOpenAward(1);
    EXPECT_FALSE(dots.CheckChapterRedPoint());
}

TEST_F(RedDotManagerTest, BookDotWhileAnUnlockedDishWaitsToBeRevealed) {
    EXPECT_FALSE(dots.CheckBookUIRedDot());
    UPlayerUtils::Save("FoodNewBlockList", "12003;12007");
    EXPECT_TRUE(dots.CheckBookUIRedDot());
    UPlayerUtils::Save("FoodNewBlockList", "x");  // nothing readable
    EXPECT_FALSE(dots.CheckBookUIRedDot());
}

}  // namespace
