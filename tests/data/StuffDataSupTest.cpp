// Station progress: slots after an upgrade (the cap is tested before the addition) and the
// unlock at set-up against the current chapter's passed level.
#include <gtest/gtest.h>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/StuffDataSup.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

// The station opens at level 12 and gains 2 slots per upgrade against a cap of 3, so stepping up
// from 0 passes over the cap instead of landing on it.
class StuffDataSupTest : public ::testing::Test {
protected:
    void SetUp() override {
        stuff.id = 10050;
        stuff.countMax = 3;
        stuff.addNum = 2;
        stuff.levelMax = 5;
        stuff.openLevel = 12;
        ChapterDataManager::Instance().SetChapter(1);
    }
    engine::testkit::Harness h;
    UDataStuff stuff;
};

TEST_F(StuffDataSupTest, FlushStuffNum) {
    struct Case {
        int slots, addNum, expect;
    };
    // From 2 slots, adding 2 gives 4, because 2 is still below the cap when it is tested; 3 and 5
    // are at or past it and stay as they are. A result of 0 is raised to 1.
    const Case cases[] = {{2, 2, 4}, {3, 2, 3}, {0, 0, 1}, {2, 1, 3}, {5, 2, 5}};
    for (const Case& c : cases) {
        stuff.addNum = c.addNum;
        StuffDataSup::SetStuffNum(&stuff, c.slots);
        StuffDataSup::FlushStuffNum(&stuff);
        EXPECT_EQ(UPlayerUtils::GetInt("StuffNum10050", -1), c.expect) << c.slots << " +" << c.addNum;
    }
}

TEST_F(StuffDataSupTest, UnlockAtTheOpenLevel) {
    UPlayerUtils::Save("chapterLevel", "1_11");
    // Level 11 is one short of 12, so the answer is 0 and the query must leave no keys behind.
    EXPECT_EQ(StuffDataSup::GetStuffInitLv(&stuff), 0);
    EXPECT_FALSE(UPlayerUtils::HasKey("DataManagerL10050"));
    EXPECT_FALSE(UPlayerUtils::HasKey("StuffNum10050"));

    ChapterDataManager::SetChapterLevel(1, 12);
    EXPECT_EQ(StuffDataSup::GetStuffInitLv(&stuff), 1);
    EXPECT_EQ(DataManager::getLevel(10050, 0), 1);
    EXPECT_EQ(StuffDataSup::GetStuffNum(&stuff), 2);
    EXPECT_EQ(StuffDataSup::GetStuffInitLv(&stuff), 1);  // stored now: no second upgrade
    EXPECT_EQ(StuffDataSup::GetStuffNum(&stuff), 2);
}

TEST_F(StuffDataSupTest, UpgradeStopsAtLevelMax) {
    stuff.levelMax = 2;
    // Two of the four calls take effect; the later ones must add neither a level nor slots.
    for (int i = 0; i < 4; ++i) StuffDataSup::SetStuffLv(&stuff);
    EXPECT_EQ(StuffDataSup::GetStuffLv(&stuff), 2);
    EXPECT_EQ(StuffDataSup::GetStuffNum(&stuff), 4);  // 0 → 2 → 4: the second step overshoots 3
}

}  // namespace
