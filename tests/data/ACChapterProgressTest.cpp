// Activity chapter progress on the shipped tables: raise-only passed levels and checkpoints, the
// test opening, stage boxes, the egg, the chapter to return to and the catalog look-ups.
#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "data/ACChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/GameCommonLogicMgr.h"
#include "data/LevelDataSup.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;
using AC = ACChapterDataManager;

// Exercises activity chapter progress by writing through the manager's calls, then reading back
// through its getters or straight from the stored player keys, so the key names are pinned along
// with the results. Each test gets its own fixture, whose SetUp runs DataManager::Init before the
// body reads the tables. The manager itself is a shared instance, reached by static calls for
// progress and through ac for the catalog look-ups. Several cases delete their keys first, since
// progress left in the store would change the next expectation.
class ACChapterProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Init();
    }
    engine::testkit::Harness h;
    AC& ac = AC::Instance();
};

TEST_F(ACChapterProgressTest, PassedLevelsOnlyRise) {
    // Seeded directly in the store, so the lower 305 recorded next has something to be refused
    // against.
    UPlayerUtils::Save("PassACLevelNormal21001", 307);
    AC::RecordPassLevel(21001, 305, false);
    EXPECT_EQ(AC::GetPassLevel(21001, false), 307);
    AC::RecordPassLevel(21001, 308, false);
    EXPECT_EQ(AC::GetPassLevel(21001, false), 308);
    // The index is the passed level minus 301: 308 gives 7. The flag selects a separate record,
    // still 0 here, hence -301 below.
    EXPECT_EQ(AC::GetPassLevelIndex(21001, false), 7);
    EXPECT_EQ(AC::GetPassLevel(21001, true), 0);
    EXPECT_EQ(AC::GetPassLevelIndex(21001, true), -301);

    AC::SetPassLevel(21001, 306);  // back to a stage start: the only way down
    EXPECT_EQ(AC::GetPassLevel(21001, false), 306);
}

// Stored values at the ends of the int range saturate instead of overflowing.
TEST_F(ACChapterProgressTest, StoredExtremesSaturate) {
    // INT_MIN minus 301 would overflow, so the index must stay at INT_MIN.
    UPlayerUtils::Save("PassACLevelNormal21001", INT_MIN);
    EXPECT_EQ(AC::GetPassLevelIndex(21001, false), INT_MIN);

    auto levels = DataManagerLevel::Instance().FindAllChapterLevel(1);
    // At least two levels are needed: a single INT_MAX would not push the sum past the range.
    ASSERT_GE(levels.size(), 2u);
    for (const UDataLevel* level : levels) LevelDataSup::SetPassLevelStar(level, INT_MAX, false);
    EXPECT_EQ(GameCommonLogicMgr::CalculateChapterStarNum(1), INT_MAX);
}

TEST_F(ACChapterProgressTest, TestOpening) {
    struct Case {
        int chapter, level, passed, checkpoint;
    };
    // The checkpoint is the passed level rounded down to a multiple of five: 313 gives 310, while
    // 315 stays 315. Chapter 14001 must write nothing.
    const Case cases[] = {{21001, 313, 313, 310}, {21001, 315, 315, 315}, {14001, 313, 0, 0}};
    for (const Case& c : cases) {
        // Without this the third case would still read the second's 315 instead of 0.
        UPlayerUtils::DeleteKey("PassACLevelNormal21001");
        UPlayerUtils::DeleteKey("PassACLevelSave21001");
        AC::OpenACLevel(c.chapter, c.level);
        EXPECT_EQ(UPlayerUtils::GetInt("PassACLevelNormal21001", 0), c.passed) << c.chapter << " " << c.level;
        EXPECT_EQ(UPlayerUtils::GetInt("PassACLevelSave21001", 0), c.checkpoint) << c.chapter << " " << c.level;
    }
    EXPECT_FALSE(UPlayerUtils::HasKey("PassACLevelNormal14001"));
}

TEST_F(ACChapterProgressTest, StageBoxes) {
    struct Case {
        std::vector<int> claimed;
        int expect;
    };
    // The result is the lowest unclaimed stage: {0, 1, 3} gives 2 because the gap at 2 stops the
    // run. With all four claimed it returns to 0.
    const Case cases[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{1}, 0}, {{0, 1, 3}, 2}, {{0, 1, 2, 3}, 0}};
    for (const Case& c : cases) {
        for (int stage = 0; stage < 4; ++stage) UPlayerUtils::DeleteKey("BirthReward" + std::to_string(stage));
        for (int stage : c.claimed) AC::GetBirthReward(stage);
        EXPECT_EQ(AC::GetMaxBirthReward(), c.expect) << c.claimed.size();
    }
    // Relies on the last case above having claimed all four stages.
    EXPECT_TRUE(AC::IsGetBirthReward(3));
    EXPECT_EQ(UPlayerUtils::GetInt("BirthReward3", 0), 1);
}

TEST_F(ACChapterProgressTest, EggAndReturnChapter) {
    EXPECT_FALSE(AC::IsGetEgg());
    AC::SetGetEgg();
    EXPECT_EQ(UPlayerUtils::GetInt("RecordGetBirEgg", 0), 1);
    EXPECT_EQ(AC::GetLastInAcChapterID(0), 0);
    AC::SaveLastInAcChapterID(2);
    EXPECT_EQ(AC::GetLastInAcChapterID(0), 2);
    // A nonzero argument comes back unchanged; only 0 falls back to the saved chapter.
    EXPECT_EQ(AC::GetLastInAcChapterID(3), 3);
}

TEST_F(ACChapterProgressTest, CatalogLookUps) {
    // 21000 and 21002 sit either side of the real id, so only an exact match may succeed.
    for (int id : {0, 21000, 21002, 14001}) EXPECT_EQ(ac.GetBaseDataByChapterID(id), nullptr) << id;
    ASSERT_NE(ac.GetBaseDataByChapterID(21001), nullptr);
    EXPECT_EQ(ac.GetBaseData(301), ac.GetBaseDataByChapterID(21001));
    EXPECT_EQ(ac.GetBaseData(DataManagerLevel::Instance().GetLevelDataByLevelId(305)), ac.GetBaseDataByChapterID(21001));
    EXPECT_EQ(ac.GetBaseData(9999), nullptr);

    const auto* stages = ac.GetSaveRewardList(21001);
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->size(), 4u);
    EXPECT_EQ((*stages)[0].size(), 2u);
    EXPECT_EQ((*stages)[2].size(), 3u);

    // Emptied so that the two counts below cover just these look-ups.
    h.log.Clear();
    EXPECT_EQ(ac.GetACStuffLevel(305, 10002), 1);  // not an activity station
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    EXPECT_EQ(ac.GetACStuffLevel(9999, 10070), 1);  // no station level row: level 1, logged
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
}

}  // namespace
