// Stored record shapes through PlayerPrefManager: id lists, int maps and pair lists, on empty,
// non-empty and damaged records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerPrefManager.h"
#include "data/PrefPairList.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;

// Tests act through PlayerPrefManager or PrefPairList and then compare the raw text. That text is
// the saved format, so a change in separators or entry order shows up here.
class RecordShapesTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    PlayerPrefManager& prefs = PlayerPrefManager::Instance();
    static constexpr const char* kKey = "record";
    // The fallback keeps a missing record apart from an empty one, which the methods under test
    // treat differently.
    std::string Stored() { return UPlayerUtils::GetString(kKey, "<absent>"); }
};

TEST_F(RecordShapesTest, IntsFlagsAndTexts) {
    EXPECT_EQ(prefs.GetPlayerprefIntVal(kKey, 4), 4);
    // Adding to a missing record starts from 0, not from the default a reader passes: the result
    // is 3, not 4 + 3 = 7.
    prefs.AddIntPlayerprefVal(kKey, 3);
    EXPECT_EQ(prefs.GetPlayerprefIntVal(kKey, 4), 3);
    // This asks whether the value is 1, not whether a record exists: the stored 3 gives false.
    EXPECT_FALSE(prefs.CheckPlayerprefVal(kKey));
    prefs.SavePlayerprefIntVal(kKey, 1);
    EXPECT_TRUE(prefs.CheckPlayerprefVal(kKey));
    prefs.SavePlayerprefStringVal(kKey, "abc");
    EXPECT_EQ(prefs.GetPlayerprefIntVal(kKey, 4), 0);  // present but not an int
    EXPECT_EQ(prefs.GetPlayerprefStringVal(kKey, "d"), "abc");
    EXPECT_EQ(prefs.GetPlayerprefStringVal("other", "d"), "d");
}

// Ids are joined with ';' and duplicates are kept. Removing an id drops all its copies, so
// "7;7;12" without 7 becomes "12".
TEST_F(RecordShapesTest, IdLists) {
    EXPECT_FALSE(prefs.CheckPlayerPrefVal(kKey, 7));
    prefs.RemovePlayerprefVal(kKey, 7);  // absent: untouched
    EXPECT_EQ(Stored(), "<absent>");
    prefs.AnalysisPlayerPrefVal(kKey, 7);
    prefs.AnalysisPlayerPrefVal(kKey, 7);
    EXPECT_EQ(Stored(), "7;7");
    prefs.AnalysisPlayerPrefVal(kKey, 12);
    EXPECT_TRUE(prefs.CheckPlayerPrefVal(kKey, 12));
    // Ids are compared whole: 1 is not found although the text contains "12".
    EXPECT_FALSE(prefs.CheckPlayerPrefVal(kKey, 1));
    prefs.RemovePlayerprefVal(kKey, 7);
    EXPECT_EQ(Stored(), "12");
    prefs.RemovePlayerprefVal(kKey, 12);
    EXPECT_EQ(Stored(), "");
    prefs.AnalysisPlayerPrefVal(kKey, 3);  // an empty record starts again without ';'
    EXPECT_EQ(Stored(), "3");
}

TEST_F(RecordShapesTest, KeyValueMaps) {
    // Each case starts from `before` ("<absent>": no record).
    auto run = [&](const char* before, auto&& act) {
        // Saving an empty text would not do for the missing case, because a later case expects ""
        // and "<absent>" to stay distinct.
        if (std::string(before) == "<absent>") UPlayerUtils::DeleteKey(kKey);
        else UPlayerUtils::Save(kKey, before);
        act();
        return Stored();
    };
    // Entries are split by '|' and key from value by ';'. Setting a key drops its old entry and
    // appends the new one, so key 3 moves behind key 5.
    EXPECT_EQ(run("3;1|5;2", [&] { prefs.SetStringPlayerPrefVal(kKey, "3;4"); }), "5;2|3;4");
    EXPECT_EQ(run("<absent>", [&] { prefs.SetStringPlayerPrefVal(kKey, "3;4"); }), "3;4");
    EXPECT_EQ(run("3;1", [&] { prefs.SetStringPlayerPrefVal(kKey, "3"); }), "3;1");  // refused, logged
    EXPECT_EQ(run("3;1|5;2|3;6", [&] { prefs.RemoveStringPlayerPrefVal(kKey, 3); }), "5;2");
    EXPECT_EQ(run("<absent>", [&] { prefs.RemoveStringPlayerPrefVal(kKey, 3); }), "<absent>");
    // Changing replaces the value (1 becomes 9, not 10) and moves the entry to the end. A value of
    // 0 removes the entry, and a missing or empty record is left as it was.
    EXPECT_EQ(run("3;1|5;2", [&] { prefs.ChangeStringPlayerPrefVal(kKey, 3, 9); }), "5;2|3;9");
    EXPECT_EQ(run("3;1|5;2", [&] { prefs.ChangeStringPlayerPrefVal(kKey, 3, 0); }), "5;2");
    EXPECT_EQ(run("<absent>", [&] { prefs.ChangeStringPlayerPrefVal(kKey, 3, 9); }), "<absent>");
    EXPECT_EQ(run("", [&] { prefs.ChangeStringPlayerPrefVal(kKey, 3, 9); }), "");

    UPlayerUtils::Save(kKey, "5;2|3;4|3;1");
    EXPECT_EQ(prefs.GetStringPlayerPrefVal(kKey, 3), 5);  // the values of a key add up
    EXPECT_EQ(prefs.GetStringPlayerPrefVal(kKey, 9), 0);
    EXPECT_EQ(prefs.GetStringPlayerPrefVal("absent", 3), 0);
    // The one error comes from the refused "3" above; reading an unknown key or a missing record
    // logs nothing.
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
}

TEST_F(RecordShapesTest, PairLists) {
    EXPECT_TRUE(PrefPairList::Load(kKey).entries.empty());
    PrefPairList::Append(kKey, 30, 1);
    PrefPairList::Append(kKey, 30, 1);
    PrefPairList::Append(kKey, 45, 1);
    EXPECT_EQ(Stored(), "30_1;30_1;45_1");
    PrefPairList list = PrefPairList::Load(kKey);
    EXPECT_EQ(list.entries.size(), 3u);
    EXPECT_TRUE(list.Contains(45, 1));
    // Find matches on the first number alone and gives null when nothing matches, so check the
    // result before using it on an unknown key.
    EXPECT_EQ(list.Find(30)->second, 1);
    EXPECT_EQ(list.Find(99), nullptr);
}

TEST_F(RecordShapesTest, DamagedRecordsSkipTheirUnreadablePiecesWithOneLogLine) {
    UPlayerUtils::Save(kKey, "7;x;;12");
    EXPECT_TRUE(prefs.CheckPlayerPrefVal(kKey, 12));
    EXPECT_TRUE(prefs.CheckPlayerPrefVal(kKey, 7));
    EXPECT_FALSE(prefs.CheckPlayerPrefVal(kKey, 0));  // an unreadable piece is no id 0
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();  // once for this text, not per read
    EXPECT_TRUE(h.log.Contains(LogType::Error, "record")) << h.log.Text();
    prefs.RemovePlayerprefVal(kKey, 7);
    EXPECT_EQ(Stored(), "12");  // a rewrite leaves the damage out

    // "oops" has no value and "5;2;9" has one piece too many, so both are skipped. Key 5 therefore
    // sums to 2, not 4.
    UPlayerUtils::Save(kKey, "3;1|oops|5;2;9|5;2");
    EXPECT_EQ(prefs.GetStringPlayerPrefVal(kKey, 5), 2);
    EXPECT_EQ(prefs.GetStringPlayerPrefVal(kKey, 3), 1);

    // "30", "_" and "45_x_1" are not two numbers joined by '_', so only the first and last pieces
    // survive, in their order.
    UPlayerUtils::Save(kKey, "30_500;30;_;45_x_1;90_200");
    PrefPairList pairs = PrefPairList::Load(kKey);
    EXPECT_EQ(pairs.entries, (std::vector<PrefPairList::Entry>{{30, 500}, {90, 200}}));
    // The count runs over the whole test: one line for each of the three damaged texts, although
    // the first two were read more than once.
    EXPECT_EQ(h.log.Count(LogType::Error), 3) << h.log.Text();
}

}  // namespace
