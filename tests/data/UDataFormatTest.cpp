// Cell micro-formats: integer lists, per-star and per-level entries, reward texts, vectors.
#include <gtest/gtest.h>

#include "data/UDataFormat.h"
#include "engine/testing/Harness.h"
#include "framework/UDataBase.h"

namespace {

using engine::LogType;

// The table, row and column that a log line about a bad cell has to name, so that the faulty data
// can be found.
const UDataCellRef kCell{"UDataStuff", 10003, "makeTime"};

TEST(UDataFormatTest, IntegerListsKeepOnePlacePerPiece) {
    struct Case {
        const char* text;
        std::vector<int> ints;  // ParseToIntArray / IntList: a bad or empty piece is 0
        std::vector<int> ids;   // IdList: empty pieces skipped, bad ones left out and logged
        int errors;
    };
    // The integer lists hold a place for a bad piece while the id list closes up: "1,x,3" gives
    // {1, 0, 3} and {1, 3}. Spaces around a number are accepted. "1.5" is bad as a whole and not
    // cut to 1, and 99999999999, too large for a 32-bit int, becomes 0 instead of wrapping.
    const Case cases[] = {
        {"", {0}, {}, 0},
        {"1,x,3", {1, 0, 3}, {1, 3}, 1},
        {"3,,5", {3, 0, 5}, {3, 5}, 0},
        {" 7 , -2", {7, -2}, {7, -2}, 0},
        {"1.5,2", {0, 2}, {2}, 1},
        {"99999999999,4", {0, 4}, {4}, 1},
    };
    for (const Case& c : cases) {
        // A new harness per case, so that the error count holds this case's lines alone.
        engine::testkit::Harness h;
        EXPECT_EQ(UDataBase::ParseToIntArray(c.text), c.ints) << c.text;
        EXPECT_EQ(UDataFormat::IntList(c.text, ','), c.ints) << c.text;
        EXPECT_EQ(UDataFormat::IdList(c.text, ',', kCell), c.ids) << c.text;
        EXPECT_EQ(h.log.Count(LogType::Error), c.errors) << c.text << "\n" << h.log.Text();
    }
}

TEST(UDataFormatTest, EntryPastTheEndTakesTheLastWithOneLogLine) {
    engine::testkit::Harness h;
    // Level 2 picks the second entry, 4. Level 0 and a negative index both fall back to the first
    // entry without a log line, while level 4 of three entries takes the last, 3, and logs.
    EXPECT_EQ(UDataFormat::EntryInt("5;4;3", UDataFormat::LevelIndex(2), kCell), 4);
    EXPECT_EQ(UDataFormat::EntryInt("5;4;3", UDataFormat::LevelIndex(0), kCell), 5);
    EXPECT_EQ(UDataFormat::EntryInt("5;4;3", -3, kCell), 5);
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    EXPECT_EQ(UDataFormat::EntryInt("5;4;3", UDataFormat::LevelIndex(4), kCell), 3);
    EXPECT_EQ(h.log.Count(LogType::Error), 1);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "UDataStuff 10003 makeTime")) << h.log.Text();
    // An empty cell has no entries at all, but an empty piece between separators counts as one, so
    // later entries keep their index.
    EXPECT_EQ(UDataFormat::Entry("", 2, kCell), "");
    EXPECT_EQ(UDataFormat::EntryCount(""), 0);
    EXPECT_EQ(UDataFormat::EntryCount("1_2;;3_4"), 3);
    EXPECT_EQ(UDataFormat::PartInt("2_90", 1), 90);
    EXPECT_EQ(UDataFormat::PartInt("2_x", 1), 0);
    EXPECT_EQ(UDataFormat::PartInt("2", 1), 0);
}

TEST(UDataFormatTest, RewardTextsSkipEmptyAndBadPieces) {
    using R = std::vector<UDataReward>;
    struct Case {
        const char* text;
        R rewards;
        int errors;
    };
    // A reward needs exactly two numbers: "2", "x_3" and "4_1_2" are dropped and the good pieces
    // around them kept. Empty pieces, as after a trailing separator, are no error.
    const Case cases[] = {
        {"", {}, 0},
        {"1_5", {{1, 5}}, 0},
        {"1_5;2_100", {{1, 5}, {2, 100}}, 0},
        {"1_5;;2_100;", {{1, 5}, {2, 100}}, 0},
        {"1_5;2;x_3;4_1_2;3_9", {{1, 5}, {3, 9}}, 1},  // one line per cell, however many bad pieces
        {" 1 _ 5 ", {{1, 5}}, 0},
    };
    for (const Case& c : cases) {
        engine::testkit::Harness h;
        EXPECT_EQ(UDataFormat::ParseReward(c.text, kCell), c.rewards) << c.text;
        EXPECT_EQ(h.log.Count(LogType::Error), c.errors) << c.text << "\n" << h.log.Text();
    }
}

TEST(UDataFormatTest, RewardGroupsKeepTheirPlaces) {
    engine::testkit::Harness h;
    auto groups = UDataFormat::ParseRewardGroups("1_5,2_100|1_10", kCell, '|', ',');
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (std::vector<UDataReward>{{1, 5}, {2, 100}}));
    EXPECT_EQ(groups[1], (std::vector<UDataReward>{{1, 10}}));
    // The empty middle group stays as an empty list, so the third group is still found at index 2.
    // An empty text gives no groups, not one empty group.
    auto gap = UDataFormat::ParseRewardGroups("1_5||3_1", kCell);
    ASSERT_EQ(gap.size(), 3u);
    EXPECT_TRUE(gap[1].empty());
    EXPECT_EQ(gap[2], (std::vector<UDataReward>{{3, 1}}));
    EXPECT_TRUE(UDataFormat::ParseRewardGroups("", kCell).empty());
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
}

TEST(UDataFormatTest, VectorsNeedThreeParts) {
    EXPECT_EQ(UDataFormat::ParseVector("10;20;0"), (std::array<int, 3>{10, 20, 0}));
    EXPECT_FALSE(UDataFormat::ParseVector("10;20"));
    EXPECT_FALSE(UDataFormat::ParseVector("10;20;0;5"));
    // The extra flag lets a fourth part be ignored; without it the whole text is refused.
    EXPECT_EQ(UDataFormat::ParseVector("10;20;0;5", true), (std::array<int, 3>{10, 20, 0}));
    EXPECT_FALSE(UDataFormat::ParseVector("10;x;0"));
    EXPECT_FALSE(UDataFormat::ParseVector(""));
}

}  // namespace
