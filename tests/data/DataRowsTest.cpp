// Row classes loaded from a small table set (fixtures/data/base): columns, published texts,
// micro-format accessors and the row-kind look-up.
#include <gtest/gtest.h>

#include "data/UDataACStuffLvel.h"
#include "data/UDataAcChapter.h"
#include "data/UDataEquip.h"
#include "data/UDataFood.h"
#include "data/UDataGuide.h"
#include "data/UDataItem.h"
#include "data/UDataLevel.h"
#include "data/UDataShop.h"
#include "data/UDataStuff.h"
#include "data/UDataUtils.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "KrPaths.h"

namespace {

using engine::LogType;

// Loads a small table set through the harness and follows cell text into typed row members, into
// the published texts that look-ups compare, and through the accessors that split packed cells.
// Most rows are fetched by id from UDataManager; some tests fill a row object by hand where the
// parsing needs no table. Error counts add up within a test, so later checks rely on how many
// lines the earlier steps logged.
class DataRowsTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/data/base"};
};

TEST_F(DataRowsTest, ColumnsReachTheirMembersAndPublishedTexts) {
    auto* level = UDataManager::GetValueById<UDataLevel>(11004);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level, 1001);
    EXPECT_TRUE(level->specialLevel);
    EXPECT_FLOAT_EQ(level->waveTime, 5.f);
    // The class's own "name" takes the cell; the base field stays empty.
    EXPECT_EQ(level->name, "level_1001");
    EXPECT_EQ(static_cast<UDataBase*>(level)->name, "");
    // Booleans publish "True"/"False", so look-ups by flag work.
    EXPECT_EQ(UDataManager::Find<UDataLevel>("specialLevel", "True").size(), 2u);
    EXPECT_TRUE(level->CheckProperty("level", "1001"));
    // CheckProperty compares texts, so the float 5 has to be published without decimals.
    EXPECT_TRUE(level->CheckProperty("waveTime", "5"));

    auto* item = UDataManager::GetValueById<UDataItem>(20);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "item_name_20");  // the base field: UDataItem has no own name
    EXPECT_TRUE(item->CheckProperty("name", "item_name_20"));

    auto* dish = UDataManager::GetValueById<UDataFood>(9021);
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->stuff, (std::vector<int>{10020, 10021, 10022}));
    // The list is published under the member's name with _s_ in front, joined by commas.
    EXPECT_TRUE(dish->CheckProperty("_s_stuff", "10020,10021,10022"));
    EXPECT_EQ(UDataManager::GetValueById<UDataShop>(5001)->goodsId, (std::vector<int>{1}));

    // A cell "value&increment" fills the column and its Inc companion.
    auto* equip = UDataManager::GetValueById<UDataEquip>(4000);
    ASSERT_NE(equip, nullptr);
    EXPECT_FLOAT_EQ(equip->attack, 12.f);
    EXPECT_FLOAT_EQ(equip->attackInc, 3.f);
    EXPECT_EQ(equip->hp, 10);
    EXPECT_EQ(equip->hpInc, 0);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(DataRowsTest, AnIntegerListColumnMissingFromARowDropsItsTable) {
    // The second row lacks stuff, which is enough to reject the whole table, complete first row
    // included.
    EXPECT_FALSE(UDataManager::ParseConfig("UDataFood", R"([{"id": 9001, "name": "a", "stuff": "10002"},
                                                           {"id": 9002, "name": "b"}])"));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "解析配置文件 UDataFood出错 => ")) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "stuff")) << h.log.Text();
    // The table that was there stays.
    EXPECT_NE(UDataManager::GetValueById<UDataFood>(9021), nullptr);
}

TEST_F(DataRowsTest, PerLevelAndPerStarEntries) {
    auto* steamer = UDataManager::GetValueById<UDataStuff>(10003);  // makeTime "5;4", levelMax 2
    ASSERT_NE(steamer, nullptr);
    // Levels count from 1, so level n reads entry n - 1, and level 0 is answered with the first
    // entry as well. With 5;4, level 1 gives 5 and level 2 gives 4.
    EXPECT_EQ(steamer->MakeTimeAt(0), 5);
    EXPECT_EQ(steamer->MakeTimeAt(1), 5);
    EXPECT_EQ(steamer->MakeTimeAt(2), 4);
    EXPECT_EQ(steamer->GoldNumAt(2), 6);
    EXPECT_EQ(steamer->LvSpriteAt(2), "s10003_1");
    EXPECT_EQ(steamer->StuffIconAt(1), "");  // an empty sprite column gives no name
    EXPECT_EQ(steamer->StuffGroup(), 1);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
    // Past the list: the last entry, with one line naming the cell.
    EXPECT_EQ(steamer->MakeTimeAt(3), 4);
    EXPECT_EQ(h.log.Count(LogType::Error), 1);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "UDataStuff 10003 makeTime")) << h.log.Text();
    // A single 0 is a station without cooking time at every level, quietly.
    auto* plate = UDataManager::GetValueById<UDataStuff>(10002);
    EXPECT_EQ(plate->MakeTimeAt(4), 0);
    // Still the one line from makeTime above: asking a single 0 for level 4 adds none.
    EXPECT_EQ(h.log.Count(LogType::Error), 1);
    EXPECT_FALSE(plate->HasNextStuff());
    EXPECT_TRUE(UDataManager::GetValueById<UDataStuff>(10070)->HasNextStuff());

    auto* level = UDataManager::GetValueById<UDataLevel>(11003);  // levelTarget "1_20;1_30;1_40"
    EXPECT_EQ(level->LevelTargetAt(0), "1_20");
    // Unlike MakeTimeAt, this accessor counts from 0: index 2 is the third entry.
    EXPECT_EQ(level->LevelTargetAt(2), "1_40");
    EXPECT_EQ(level->LevelTypeAt(1), "1_5");
    EXPECT_EQ(level->LostConditionAt(2), "0");
    EXPECT_EQ(level->FoodIds(), (std::vector<int>{9001, 9002}));
    EXPECT_EQ(level->NpcIds(), (std::vector<int>{8001}));
    EXPECT_EQ(level->TrashIndex(), 1);  // "K1_1"
    EXPECT_EQ(h.log.Count(LogType::Error), 1);
}

TEST_F(DataRowsTest, ActivityRows) {
    // "1_5,2_100|1_10": two stages.
    auto stages = UDataManager::GetValueById<UDataAcChapter>(21001)->ParseSaveReward();
    // The bar separates stages, the comma the rewards of a stage, and the underscore the two
    // numbers of a reward. Asserted, because the indexing below would otherwise run past the end.
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0], (std::vector<ACBirthRewadData>{{1, 5}, {2, 100}}));
    EXPECT_EQ(stages[1], (std::vector<ACBirthRewadData>{{1, 10}}));

    UDataACStuffLvel row;
    // Five different values, so a station mapped to the wrong column shows up instead of passing
    // by chance.
    row.cakeLevl = 2, row.fruitLevek = 3, row.fruitBasketLevel = 4, row.candleLevel = 5, row.cafeMecLevel = 6;
    EXPECT_EQ(row.GetStuffLevel(10070), 2);
    EXPECT_EQ(row.GetStuffLevel(10075), 3);
    EXPECT_EQ(row.GetStuffLevel(10079), 4);  // the basket, declared before the candle
    EXPECT_EQ(row.GetStuffLevel(10076), 5);
    EXPECT_EQ(row.GetStuffLevel(10078), 6);
    EXPECT_EQ(row.GetStuffLevel(10003), 1);  // any other station
}

TEST(UDataGuideTest, FingerLevelConditionAndScreenGate) {
    engine::testkit::Harness h;
    UDataGuide g;
    // Three numbers are needed; two give no offset at all rather than a partly filled one.
    g.fingerRotate = "10;20";
    EXPECT_FALSE(g.FingerOffset());
    g.fingerRotate = "10;20;0";
    EXPECT_EQ(g.FingerOffset(), (std::array<int, 3>{10, 20, 0}));
    g.dragPos = "5;5";
    EXPECT_FALSE(g.DragOffset());

    struct Case {
        const char* condition;
        int chapter, progress;
        bool met;
    };
    // A condition reads chapter;progress. 2;5 is met in chapter 2 at progress 5 but not at 4, and
    // progress 80 does not make up for being in chapter 1. An empty text or a single 0 sets no
    // condition.
    const Case cases[] = {
        {"", 1, 0, true},     {"0", 2, 0, true},    {"2;5", 2, 5, true},   {"2;5", 2, 4, false},
        {"2;5", 1, 80, false}, {"2;0", 2, 70, true}, {"2;-1", 2, 70, true},
    };
    for (const Case& c : cases) {
        g.levelCondition = c.condition;
        EXPECT_EQ(g.LevelConditionMet(c.chapter, c.progress), c.met) << c.condition << " " << c.chapter << " " << c.progress;
    }
    // None of the cases above counts as a format error, so the line looked for next must come from
    // 1;2;3.
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    g.levelCondition = "1;2;3";
    // A malformed condition is logged and then treated as met.
    EXPECT_TRUE(g.LevelConditionMet(2, 0));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "新手引导格式填写错误，levelCondition字段正确格式：1;2"));

    g.uiCondition = -1;
    // -1 is no wildcard: it matches neither screen 0 nor a screen value of -1 itself.
    EXPECT_FALSE(g.UIConditionMatches(-1));
    EXPECT_FALSE(g.UIConditionMatches(0));
    g.uiCondition = 5;
    EXPECT_TRUE(g.UIConditionMatches(5));
    EXPECT_FALSE(g.UIConditionMatches(6));

    g.stuffArr = "10003;2;1|bad|10004;1;0";
    auto records = g.StuffRecords();
    // The unreadable middle record is skipped without leaving a gap, so 10004 moves to position 1.
    // The fields are stuffId, count and index, in that order.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].stuffId, 10003);
    EXPECT_EQ(records[0].count, 2);
    EXPECT_EQ(records[1].index, 0);
}

TEST_F(DataRowsTest, RowKinds) {
    EXPECT_EQ(UDataUtils::GetDataTypeById(11001), UDataType::UDataLevel);
    EXPECT_TRUE(UDataUtils::IsTypeOf(9001, UDataType::UDataFood));
    EXPECT_EQ(UDataUtils::GetDataTypeById(21001), UDataType::未定义);  // a later table without a kind
    EXPECT_EQ(UDataUtils::GetDataTypeById(999999), UDataType::未定义);
    // A null row matches no kind, not even the undefined one, whereas the real row below does
    // match it.
    EXPECT_FALSE(UDataUtils::IsTypeOf(nullptr, UDataType::未定义));

    UDataItem row;
    EXPECT_EQ(UDataUtils::GetDataType(&row), UDataType::未定义);
    EXPECT_TRUE(UDataUtils::IsTypeOf(&row, UDataType::未定义));

    // The cache may already hold entries from the look-ups above, so its growth is compared, not
    // its size.
    size_t cached = UDataUtils::CacheSize();
    row.dataType = "UDataNothing";
    EXPECT_EQ(UDataUtils::GetDataType(&row), UDataType::未定义);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "UDataNothing"));
    EXPECT_EQ(UDataUtils::CacheSize(), cached);  // not cached: read afresh next time
    row.dataType = "UDataTask";
    // The same row object now gets another answer, so the failed look-up before must not stick to
    // it.
    EXPECT_EQ(UDataUtils::GetDataType(&row), UDataType::UDataTask);
    EXPECT_EQ(UDataUtils::CacheSize(), cached + 1);
}

}  // namespace
