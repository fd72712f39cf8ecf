// The level catalog: id order, look-ups, activity level numbering, endless tries and best scores.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "data/DataManagerLevel.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"
#include "KrPaths.h"

namespace {

using engine::LogType;

// Checks the level catalog on a small kitchen table set, which SetUp loads through Init. Look-ups
// work on the sorted list in the shared DataManagerLevel instance, while endless tries and best
// scores go through static calls that read and write saved text made of level_value entries. The
// steps of those two tests work on one record, so their order matters.
class LevelCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { DataManagerLevel::Instance().Init(); }
    engine::testkit::Harness h{KR_TEST_FIXTURES "/catalogs/kitchen"};
    DataManagerLevel& levels = DataManagerLevel::Instance();
};

TEST_F(LevelCatalogTest, LevelsAreSortedByIdAndFoundByNumber) {
    ASSERT_EQ(levels.data.size(), 3u);
    EXPECT_EQ(levels.data[0]->id, 11001);  // the table lists 11002 first
    EXPECT_EQ(levels.GetLevelDataByLevelId(2)->id, 11002);
    // An unknown number gives null, an unknown chapter an empty list.
    EXPECT_EQ(levels.GetLevelDataByLevelId(9), nullptr);
    EXPECT_EQ(levels.FindAllChapterLevel(1).size(), 3u);
    EXPECT_TRUE(levels.FindAllChapterLevel(2).empty());
    EXPECT_EQ(levels.FindAllLevelDtaBySection(1).front()->level, 1);
    EXPECT_EQ(levels.GetEndLessData(1), nullptr);  // no endless table here
}

TEST_F(LevelCatalogTest, ActivityLevelNumbersAndStages) {
    struct Case {
        int level;
        std::array<int, 2> stage;
    };
    // Stages are blocks of five: level 7 lies in 6 to 10, 10 still belongs there, and 11 opens the
    // next block.
    const Case cases[] = {{1, {1, 5}}, {5, {1, 5}}, {7, {6, 10}}, {10, {6, 10}}, {11, {11, 15}}, {20, {16, 20}}};
    for (const Case& c : cases) EXPECT_EQ(DataManagerLevel::GetCurACLevelStage(c.level), c.stage) << c.level;
    // For this activity 307 becomes level 7; for id 21002 the same number gives 1.
    EXPECT_EQ(DataManagerLevel::GetCurACLevel(EnumManager::ActivityChapterID::生日派对, 307), 7);
    EXPECT_EQ(DataManagerLevel::GetCurACLevel(static_cast<EnumManager::ActivityChapterID>(21002), 307), 1);
}

TEST_F(LevelCatalogTest, EndlessTriesAreOneEntryPerTry) {
    EXPECT_EQ(DataManagerLevel::GetEndlessChallengeTime(30), 0);
    DataManagerLevel::AddEndLessChallengeTime(30, 1);
    DataManagerLevel::AddEndLessChallengeTime(30, 1);
    DataManagerLevel::AddEndLessChallengeTime(45, 1);
    // A second try at 30 appends another 30_1 instead of raising the number, so tries are counted
    // by matching entries.
    EXPECT_EQ(UPlayerUtils::GetString("endLessChanllgeCnt", ""), "30_1;30_1;45_1");
    EXPECT_EQ(DataManagerLevel::GetEndlessChallengeTime(30), 2);
    EXPECT_EQ(DataManagerLevel::GetEndlessChallengeTime(45), 1);
    DataManagerLevel::ClearChanllgeTime();
    EXPECT_TRUE(UPlayerUtils::HasKey("endLessChanllgeCnt"));
    // The fallback x would come back if clearing had removed the key.
    EXPECT_EQ(UPlayerUtils::GetString("endLessChanllgeCnt", "x"), "");
    EXPECT_EQ(DataManagerLevel::GetEndlessChallengeTime(30), 0);
}

TEST_F(LevelCatalogTest, EndlessBestScores) {
    EXPECT_EQ(DataManagerLevel::GetEndLessScore(), "");
    EXPECT_EQ(DataManagerLevel::GetEndLessScore(30), 0);
    DataManagerLevel::SetEndLessScore(30, 500);  // an empty record takes the entry
    EXPECT_EQ(DataManagerLevel::GetEndLessScore(), "30_500");

    struct Step {
        int level;
        int score;
        const char* after;
    };
    // Each step starts from the record the previous one left: a lower or equal score changes
    // nothing, a higher one replaces the entry in place, and a new level is added at the end.
    const Step steps[] = {{30, 400, "30_500"}, {30, 500, "30_500"}, {30, 650, "30_650"}, {90, 200, "30_650;90_200"},
                          {90, 250, "30_650;90_250"}};
    for (const Step& s : steps) {
        DataManagerLevel::SetEndLessScore(s.level, s.score);
        EXPECT_EQ(DataManagerLevel::GetEndLessScore(), s.after) << s.level << " " << s.score;
    }
    EXPECT_EQ(DataManagerLevel::GetEndLessScore(90), 250);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

}  // namespace
