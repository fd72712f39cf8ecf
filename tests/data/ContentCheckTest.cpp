// The content check: the shipped tables pass it; each fault, planted in a small table set
// (fixtures/data/base with one table replaced by fixtures/data/<case>), is found and names its row.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/UDataContentCheck.h"
#include "data/UDataLevel.h"
#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "KrPaths.h"

namespace {

namespace fs = std::filesystem;
using Fault = UDataContentCheck::Fault;

const fs::path kFixtures = fs::path(KR_TEST_FIXTURES) / "data";

TEST(ContentCheckTest, ShippedTablesPass) {
    engine::testkit::Harness h;  // the game's own resources
    auto faults = UDataContentCheck::Run();
    EXPECT_TRUE(faults.empty()) << UDataContentCheck::Report(faults);
    // A table that the loader drops would make the two sizes differ, even if no rule complained
    // about it.
    EXPECT_EQ(UDataManager::TableNames().size(), UDataContentCheck::ExpectedTables().size());
    // A fixed number, to be changed together with the level table; it catches rows lost in loading
    // that the rules cannot miss by themselves.
    EXPECT_EQ(UDataManager::Find<UDataLevel>("", "").size(), 152u);
    EXPECT_EQ(h.log.Count(engine::LogType::Error), 0) << h.log.Text();
}

// Each test works on a copy of the small base set made under its harness's data directory.
// Overlays are laid over that copy and Resources is pointed at it, so the fixture folders
// themselves are only read.
class ContentCheckFixtureTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{(kFixtures / "base").string()};

    // Checks the base tables with the tables of `overlay` in place of theirs.
    std::vector<Fault> RunWith(const std::string& overlay) {
        // Without an overwrite option fs::copy reports an error for a file that already exists, so
        // RunWith can be called once per harness. A second check in the same test has to call
        // UDataContentCheck::Run directly.
        fs::path root = fs::path(h.dataDir()) / "content";
        fs::copy(kFixtures / "base", root, fs::copy_options::recursive);
        if (!overlay.empty())
            fs::copy(kFixtures / overlay, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The root has to be switched before Run, and after both copies, so that the check reads
        // the finished mixture of base and overlay.
        engine::Resources::SetRoot(root);
        // Switches off the rules about the shipped numbering, which the small base set breaks by
        // design; with them on, each case would report those faults as well.
        return UDataContentCheck::Run({.shipped = false});
    }
};

TEST_F(ContentCheckFixtureTest, BaseIsCleanButNotTheShippedNumbering) {
    auto faults = RunWith("");
    EXPECT_TRUE(faults.empty()) << UDataContentCheck::Report(faults);

    // Same files as the run above, only the flag differs, so these faults come from the shipped
    // rules alone.
    auto shipped = UDataContentCheck::Run({.shipped = true});
    auto report = UDataContentCheck::Report(shipped);
    // Only a part of each message is searched for, so further faults in the report do not fail the
    // test.
    EXPECT_NE(report.find("chapter 1 holds levels 1-70"), std::string::npos) << report;
    EXPECT_NE(report.find("four reward stages"), std::string::npos) << report;
}

// One expectation: the overlay folder, then the table, row id and part of the message that some
// reported fault must carry. The fragment is matched anywhere in the message and may stop before
// its end.
struct FaultCase {
    const char* fixture;
    const char* table;
    int id;
    const char* fragment;
};

// Joins the copying fixture with the parameter source, so each row of kFaults runs as its own test
// with its own harness and its own copy of the tables.
class ContentCheckFaultTest : public ContentCheckFixtureTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentCheckFaultTest, FaultNamesItsRow) {
    const FaultCase& c = GetParam();
    auto faults = RunWith(c.fixture);
    bool found = false;
    // Table, id and fragment must all match in the same fault; a match spread over two faults does
    // not count. Other faults are tolerated, because one planted error can break several rules.
    for (const Fault& f : faults)
        found = found || (f.table == c.table && f.id == c.id && f.message.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << c.table << " " << c.id << ": ..." << c.fragment << "...\ngot:\n"
                       << UDataContentCheck::Report(faults);
}

// A fixture is listed more than once when it must yield several messages: json_true has to name
// the badly written column and also report the dropped table, order_size gives three messages for
// level 11002, and idle_achieve_multiple plants faults in rows 23001 and 23002. The id 0 of
// idle_buildings_nine belongs to a fault about the number of rows, which no single row can be
// blamed for. A new rule needs a folder under fixtures/data that holds just the replaced table,
// plus a line here.
const FaultCase kFaults[] = {
    {"dropped_table", "UDataLevel", 11002, "the loader drops the table"},
    {"json_true", "UDataLevel", 11002, "column isAcLevel is written as JSON true"},
    {"json_true", "UDataLevel", 11002, "the loader drops the table"},
    {"id_range", "UDataTask", 18500, "id outside 19001..19999"},
    {"id_twice", "UDataSoundProp", 30001, "id used twice (first in UDataSoundGroup)"},
    {"dish_station", "UDataFood", 9002, "station 10009, which UDataStuff lacks"},
    {"level_dish", "UDataLevel", 11002, "dish 9009, which UDataFood lacks"},
    {"level_customer", "UDataLevel", 11002, "customer 8003, which UDataNPC lacks"},
    {"level_kitchen", "UDataLevel", 11002, "station 10020 of another kitchen"},
    {"level_station_closed", "UDataLevel", 11002, "station 10004, which opens only at 2"},
    {"chapter_item", "UDataChapter", 14002, "chapterMoney names item 23"},
    {"skill_item", "UDataSkill", 2001, "itemId names item 160"},
    {"next_stuff", "UDataStuff", 10003, "nextStuff 10005 is no station"},
    {"per_star", "UDataLevel", 11002, "levelTarget \"1_20;1_30\" has 2 entries"},
    {"per_level", "UDataStuff", 10003, "goldNum has 1 entries, levelMax is 2"},
    {"endless_row", "UDataLevel", 11004, "endless level 1001 has no UDataEndLessLevel row"},
    {"activity_row", "UDataLevel", 11009, "activity level 302 has no UDataACStuffLvel row"},
    {"level_twice", "UDataLevel", 11006, "level 4 is used twice"},
    {"level_section", "UDataLevel", 11002, "stuffSection 2 differs from its chapter 1"},
    {"id_order", "UDataLevel", 11002, "row id order differs from the level order"},
    {"npc_8000", "UDataLevel", 11002, "npcLib names 8000"},
    {"star_award_short", "UDataChapter", 14001, "needs at least three star thresholds"},
    {"star_award_count", "UDataChapter", 14002, "starAward has 3 boxes but awardItem 2 rewards"},
    {"count_lib_zero", "UDataLevel", 11002, "countLib weights total 0"},
    {"food_lib_empty", "UDataLevel", 11002, "foodLib is empty"},
    {"food_lib_repeat", "UDataLevel", 11002, "foodLib names dish 9001 twice"},
    {"threshold_station", "UDataStuff", 10022, "openLevel 3 is a progress of chapter 2 and must be above 3"},
    {"threshold_endless", "UDataEndLessLevel", 15002, "openCondition 3 is a progress of chapter 2"},
    {"threshold_chapter", "UDataChapter", 14003, "levelOpen 3 is a progress of chapter 2"},
    {"threshold_guide", "UDataGuide", 13003, "levelCondition 3 is a progress of chapter 2"},
    {"guide_text_flight", "UDataGuide", 13001, "a text step with flyTime above 0 needs a dragPos of three parts"},
    {"guide_circle", "UDataGuide", 13001, "nextStep leads round in a circle: 1 -> 2 -> 1"},
    {"npc_wait_zero", "UDataNPC", 8002, "waitTime 0 must be above 0"},
    {"task_target_zero", "UDataTask", 19001, "taskNum 0 is no target"},
    {"order_size", "UDataLevel", 11002, "order \"9001_9001_9001_9001\" has 4 dishes"},
    {"order_size", "UDataLevel", 11002, "countLib names order size 4"},
    {"order_size", "UDataLevel", 11002, "countLib names order size 0"},
    {"station_kind_dish", "UDataStuff", 10003, "modelType 6 cannot be a dish station"},
    {"station_single_many", "UDataStuff", 10003, "a single dispenser (modelType 1) is the dish station of 2 dishes"},
    {"station_first_dish", "UDataStuff", 10020, "first dish in table order, 9022, is not the station alone"},
    {"dish_stage", "UDataFood", 9021, "recipe less its last station (10020,10021) is no dish"},
    {"topping_two", "UDataStuff", 10002, "a topping of two dish stations (10003,10004)"},
    {"station_unfed", "UDataStuff", 10020, "modelType 7 needs a station whose nextStuff feeds it"},
    {"cups_alone", "UDataStuff", 10004, "modelType 3 needs a predecessor"},
    {"next_cycle", "UDataStuff", 10070, "nextStuff chains form a cycle through station 10070"},
    {"picture_cell", "UDataLevel", 11002, "levelBg names picture \"bg_missing\", which LoadSprite lacks"},
    {"picture_entry", "UDataStuff", 10003, "bgIcon entry 2 names picture \"b10003_missing\""},
    {"picture_bin", "UDataLevel", 11002, "bin names picture \"lv9_garbage_open\""},
    {"model_missing", "UDataNPC", 8002, "prefab names model \"NPC/npc_none\", which is missing"},
    {"skeleton_picture", "UDataNPC", 8002, "attachment \"head_positive_forward_normal\" names picture \"NPC/npc_8002/"},
    {"idle_buildings_nine", "UDataAuto", 0, "9 buildings; the idle street has room for 8"},
    {"idle_achieve_none", "UDataAuto", 23001, "LevelAchieve is empty"},
    {"idle_achieve_multiple", "UDataAuto", 23001, "\"10_1_2.5\": a multiplier is a whole number"},
    {"idle_achieve_multiple", "UDataAuto", 23002, "\"10_2_1\": a multiplier is a whole number, 2 or more"},
    {"idle_achieve_cut", "UDataAuto", 23001, "\"10_3_1.5\": a cost cut is a share between 0 and 1"},
    {"idle_decor_levels", "UDataUIBuild", 25001, "a decor has 10 levels, not 3"},
    {"idle_decor_multiple", "UDataUIBuild", 25001, "buffNum level \"1\" must multiply by a whole number of 2 or more"},
};

// GoogleTest needs unique names made of letters, digits and underscores, so fixture folders have
// to keep to those characters. The index separates rows that share a fixture: json_true becomes
// json_true_1 and json_true_2. Inserting a row shifts the numbers of the rows after it, and with
// them any test filter that spells out a full name.
INSTANTIATE_TEST_SUITE_P(Faults, ContentCheckFaultTest, ::testing::ValuesIn(kFaults), [](const auto& info) {
    return std::string(info.param.fixture) + "_" + std::to_string(info.index);
});

}  // namespace
