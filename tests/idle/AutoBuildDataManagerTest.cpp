// The idle catalogs and the operations over every building, buff and decor build: sorting,
// opening, income totals, idle money, buff offers and prices, decor levels.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "IdleTables.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoDataSup.h"

namespace {

using engine::LogType;

// Takes a list of pointers to any row type with an id and keeps the order, so one comparison
// checks both content and sorting.
std::vector<int> Ids(const auto& rows) {
    std::vector<int> out;
    for (const auto* row : rows) out.push_back(row->id);
    return out;
}

class AutoBuildDataManagerTest : public ::testing::Test {
protected:
    // The tables must be in place before Init builds the catalogs from them. The log is cleared
    // last because Init reports 23003, which has no achievements, and the tests count errors from
    // zero.
    void SetUp() override {
        idletest::UseBuildings(idletest::Street());
        idletest::UseBuffs({{24003, 0, 1, 2}, {24001, 1, 1, 2}, {24002, 2, 2, 0.2}});
        // Both this table and the buffs are given out of id order, so a sort, or its absence,
        // shows. The second column holds the buff per level, the third the cost as
        // factor;exponent: "5;3" is 5 × 10^3 = 5000.
        idletest::UseDecor({{25002, "0_10_20", "5;3_2;4_1;5"}, {25001, "1_2_3_4_5_6_7_8_9_10_11", "1;1_1;2_1;3_1;4_1;5_1;6_1;7_1;8_1;9_1;10_1;11"}});
        idletest::UseBaseConfig(100, 2);
        mgr.Init();
        h.log.Clear();
    }
    // Dereferences the lookup unchecked, so pass only ids that the fixture's tables contain.
    static const UDataAuto& Row(int id) { return *UDataManager::GetValueById<UDataAuto>(id); }
    static double Money() { return AutoBuildDataManager::Instance().GetAllBenefit(); }

    engine::testkit::Harness h;
    // The one shared instance, which outlives each test; that is why SetUp fills its catalogs
    // again every time.
    AutoBuildDataManager& mgr = AutoBuildDataManager::Instance();
};

TEST_F(AutoBuildDataManagerTest, CatalogsAreSortedByIdExceptTheBuffs) {
    EXPECT_EQ(Ids(mgr.BaseAutoDataList()), (std::vector<int>{23001, 23002, 23003}));
    EXPECT_EQ(Ids(mgr.baseAutoBuffDataList), (std::vector<int>{24003, 24001, 24002}));  // table order
    EXPECT_EQ(Ids(mgr.GetAutoUIBuildList()), (std::vector<int>{25001, 25002}));
    // The argument is a position in the sorted list, not an id.
    EXPECT_EQ(mgr.GetBaseData(1)->id, 23002);
    EXPECT_EQ(mgr.GetAchiveDataList(23001).size(), 4u);
    // A known building without achievements and an unknown id both give an empty list, so callers
    // needn't tell them apart.
    EXPECT_TRUE(mgr.GetAchiveDataList(23003).empty());
    EXPECT_TRUE(mgr.GetAchiveDataList(12345).empty());

    // The nearest positions outside a list of three, one on each side.
    for (int index : {-1, 3}) {
        h.log.Clear();
        EXPECT_EQ(mgr.GetBaseData(index), nullptr);
        EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机建筑下标越界")) << index;
    }
    // Built again: replaced, not doubled; a building without achievements is reported.
    mgr.Init();
    EXPECT_EQ(mgr.BaseAutoDataList().size(), 3u);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机建筑没有成就: UDataAuto 23003"));
}

TEST_F(AutoBuildDataManagerTest, PositionOnTheAchievementTrack) {
    auto entry = [](int level) { return AutoAchieveData{level, EnumManager::AtuoAchieveType::单体收益, 2}; };
    const std::vector<AutoAchieveData> track = {entry(10), entry(25), entry(50)};
    // lastLevel is the achievement level already reached, nextLevel the one ahead, and index the
    // place of the one ahead in the track. Level 24 on 10, 25, 50 gives 10, 25 and 1. Before the
    // first achievement lastLevel is 1, and past the end all three are 0.
    struct Case { int level, lastLevel, nextLevel, index; };
    const Case cases[] = {
        {1, 1, 10, 0},  {9, 1, 10, 0},  {10, 10, 25, 1}, {24, 10, 25, 1},
        {25, 25, 50, 2}, {49, 25, 50, 2}, {50, 0, 0, 0},  {80, 0, 0, 0},  // at the end: no next one
    };
    for (const Case& c : cases) {
        StructManager::AutoBenefitLeStru at = AutoBuildDataManager::GetBenefitNextLevel(c.level, track);
        EXPECT_EQ(at.lastLevel, c.lastLevel) << c.level;
        EXPECT_EQ(at.levelData.achieveLevel, c.nextLevel) << c.level;
        EXPECT_EQ(at.curIndex, c.index) << c.level;
    }
    // Repeated levels: the last matching entry wins. An empty track has no next achievement.
    StructManager::AutoBenefitLeStru twice = AutoBuildDataManager::GetBenefitNextLevel(10, {entry(10), entry(10), entry(25)});
    EXPECT_EQ(twice.lastLevel, 10);
    // Both entries for level 10 count as reached, so the index skips them and points to 25.
    EXPECT_EQ(twice.curIndex, 2);
    StructManager::AutoBenefitLeStru none = AutoBuildDataManager::GetBenefitNextLevel(1, {});
    // An empty track gives 0 here, not the 1 that a level before the first achievement gets.
    EXPECT_EQ(none.lastLevel, 0);
    EXPECT_EQ(none.levelData.achieveLevel, 0);
}

TEST_F(AutoBuildDataManagerTest, BuildingsOpenByTheHighestPassedLevelAndStayOpen) {
    mgr.CheckOpenBuild();
    EXPECT_EQ(mgr.GetOpenBuildCount(), 0);

    // Level 15 is enough for 23001 but not for 23002, which needs 20.
    ChapterDataManager::AddChapterLevel(1, 15);
    mgr.CheckOpenBuild();
    EXPECT_TRUE(AutoDataSup::IsOpen(Row(23001)));
    EXPECT_FALSE(AutoDataSup::IsOpen(Row(23002)));

    ChapterDataManager::AddChapterLevel(1, 20);  // exactly its openLevel
    mgr.CheckOpenBuild();
    EXPECT_EQ(mgr.GetOpenBuildCount(), 2);

    // Wipes the stored chapter progress. The open state is saved per building, so checking again
    // with no progress closes nothing.
    UPlayerUtils::Save("chapterLevel", "");
    mgr.CheckOpenBuild();
    EXPECT_EQ(mgr.GetOpenBuildCount(), 2);
}

TEST_F(AutoBuildDataManagerTest, IncomeTotalsCountOpenBuildingsAndAZeroCycleAsOneSecond) {
    AutoDataSup::SetOpen(Row(23001));  // 1 per 10 s
    AutoDataSup::SetOpen(Row(23002));
    UPlayerUtils::Save("AutoLevelLevel23002", 10);  // 4 per 0 s: counted per 1 s
    // 1 ÷ 10 s + 4 ÷ 1 s = 4.1 per second; 23003 is closed and adds nothing.
    EXPECT_DOUBLE_EQ(mgr.GetAllBuildSecBene(), 4.1);
    EXPECT_DOUBLE_EQ(mgr.GetBenefitByTime(100), 410);
    mgr.AddBenefitByTime(100);
    EXPECT_DOUBLE_EQ(Money(), 410);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    // A clock that ran backwards or a broken time earns nothing and spends nothing.
    for (double bad : {-5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // Cleared for each value, so the message must come from this one and not from the value
        // before.
        h.log.Clear();
        EXPECT_EQ(mgr.GetBenefitByTime(bad), 0) << bad;
        mgr.AddBenefitByTime(bad);
        EXPECT_DOUBLE_EQ(Money(), 410);
        EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机收益时间无效")) << bad;
    }
}

TEST_F(AutoBuildDataManagerTest, AllBuildingMultipliersIncludeClosedOnes) {
    // No building has been opened in this test, yet all three must take the factor. Otherwise a
    // shop opened later would miss the bonuses earned before.
    mgr.AddAllBenefitMultiple(2);
    for (int id : {23001, 23002, 23003}) EXPECT_DOUBLE_EQ(AutoDataSup::GetBenefitMultiple(Row(id)), 2) << id;
    // A negative value divides by its size: 2 ÷ 2 brings every multiplier back to 1.
    mgr.AddAllBenefitMultiple(-2);
    mgr.AddAllBenefitMultiple(0);  // would zero every income: refused once, not per building
    for (int id : {23001, 23002, 23003}) EXPECT_DOUBLE_EQ(AutoDataSup::GetBenefitMultiple(Row(id)), 1) << id;
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
}

TEST_F(AutoBuildDataManagerTest, IdleMoneyIsSpentAndMendedButNeverNegative) {
    // SetBenefit adds its argument to the balance and doesn't replace it: 50 and then −20 leaves
    // 30.
    mgr.SetBenefit(50);
    mgr.SetBenefit(-20);
    EXPECT_DOUBLE_EQ(Money(), 30);
    EXPECT_EQ(mgr.GetAllBenefitStr(), "30");
    mgr.SetBenefit(0.1);
    mgr.SetBenefit(0.2);
    // Compared exactly, with the sum taken in the same order as the calls. A stored text with too
    // few digits would fail here, though a near comparison would pass it.
    EXPECT_EQ(Money(), 30 + 0.1 + 0.2);  // the decimal text reads back the written double
    EXPECT_EQ(h.log.Count(LogType::Error), 0);

    // The balance is only about 30.3, so it stops at 0 and the shortfall is logged.
    mgr.SetBenefit(-100);  // a caller that skipped its price check
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机金币不足"));

    mgr.SetBenefit(5);
    // Such a value is dropped and the balance stays at 5; adding it would make the stored money
    // unreadable for every later read.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        mgr.SetBenefit(bad);
        EXPECT_EQ(Money(), 5);
    }
    mgr.SetBenefit(DBL_MAX);
    mgr.SetBenefit(DBL_MAX);  // overflow: stays the largest double, not "inf" that reads as 0
    EXPECT_EQ(Money(), DBL_MAX);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机金币超出范围"));
}

TEST_F(AutoBuildDataManagerTest, DamagedStoredMoneyReadsAsZeroUntilTheNextChange) {
    for (const char* text : {"junk", "-5", "nan", "1e400", ""}) {
        h.log.Clear();
        UPlayerUtils::Save("AutoAllBenefit", text);
        EXPECT_EQ(Money(), 0) << text;
        // The repeated read matters: with it, the count of 1 below shows that the same damaged
        // text is reported once and not at each read.
        EXPECT_EQ(Money(), 0);
        EXPECT_EQ(h.log.Count(LogType::Error), 1) << text << "\n" << h.log.Text();
        // Reading doesn't mend the store: the string getter still returns the damaged text as it
        // was saved.
        EXPECT_EQ(mgr.GetAllBenefitStr(), text);
    }
    // The damaged balance counts as 0, so the sum 0 + 7.5 is what gets written over it.
    mgr.SetBenefit(7.5);
    EXPECT_EQ(mgr.GetAllBenefitStr(), "7.5");
}

TEST_F(AutoBuildDataManagerTest, TheOneHourBoostFlag) {
    EXPECT_FALSE(AutoBuildDataManager::IsGetAccelerate());
    AutoBuildDataManager::SetAccelerate(true);
    EXPECT_TRUE(AutoBuildDataManager::IsGetAccelerate());
    // The default of −1 tells a flag that was never written from one stored as 0.
    EXPECT_EQ(UPlayerUtils::GetInt("AutoAccelerateGet", -1), 1);
    AutoBuildDataManager::SetAccelerate(false);
    EXPECT_EQ(UPlayerUtils::GetInt("AutoAccelerateGet", -1), 0);
}

class AutoBuffOfferTest : public AutoBuildDataManagerTest {
protected:
    // The base SetUp must run first, as it would otherwise put its three buffs back. Only the buff
    // table changes here, so only the buff catalog is built again.
    void SetUp() override {
        AutoBuildDataManagerTest::SetUp();
        std::vector<idletest::Buff> buffs;
        for (int id = 24001; id <= 24020; ++id) buffs.push_back({id, 1, 1, 2});
        idletest::UseBuffs(buffs);
        mgr.InitAutoBuffData();
    }
    // Stands in for the window taking a bought buff off its list. The test does this itself before
    // asking for a refill, which fills free places up to eight.
    static void Remove(std::vector<UDataAutoBuff*>& list, int id) {
        std::erase_if(list, [id](const UDataAutoBuff* b) { return b->id == id; });
    }
};

TEST_F(AutoBuffOfferTest, OffersAreTheFirstEightUnboughtInTableOrder) {
    std::vector<UDataAutoBuff*> offers;
    mgr.GetCurBuffData(offers);
    EXPECT_EQ(Ids(offers), (std::vector<int>{24001, 24002, 24003, 24004, 24005, 24006, 24007, 24008}));
    // Asking again must neither repeat nor replace offers, since the list belongs to the caller
    // and is passed in each time.
    mgr.GetCurBuffData(offers);  // a full list is left alone
    EXPECT_EQ(offers.size(), 8u);

    AutoBuildDataManager::SetBuyAutoBuff(24003, true);
    EXPECT_TRUE(AutoBuildDataManager::IsBuyAutoBuff(24003));
    EXPECT_EQ(UPlayerUtils::GetInt("AutoBuffBuy24003", 0), 1);
    Remove(offers, 24003);
    // Seven offers are left, so one place is free. The search goes on behind 24008 and adds 24009.
    mgr.GetCurBuffData(offers);  // topped up after its last offer
    EXPECT_EQ(Ids(offers), (std::vector<int>{24001, 24002, 24004, 24005, 24006, 24007, 24008, 24009}));

    std::vector<UDataAutoBuff*> fresh;  // a new window skips the bought one
    mgr.GetCurBuffData(fresh);
    EXPECT_EQ(Ids(fresh), (std::vector<int>{24001, 24002, 24004, 24005, 24006, 24007, 24008, 24009}));
}

TEST_F(AutoBuffOfferTest, AListEndingInAForeignRowIsToppedUpWithoutDuplicates) {
    UDataAutoBuff foreign;
    foreign.id = 24500;
    // The catalog keeps table order, so position 1 is 24002. The foreign row is in no table and
    // can't mark where the search should go on.
    std::vector<UDataAutoBuff*> offers = {mgr.baseAutoBuffDataList[1], &foreign};
    mgr.GetCurBuffData(offers);
    // The fill starts at the top of the table, passes over 24002 because it is already listed, and
    // adds six rows to reach eight.
    EXPECT_EQ(Ids(offers), (std::vector<int>{24002, 24500, 24001, 24003, 24004, 24005, 24006, 24007}));
}

TEST_F(AutoBuffOfferTest, TheFirstUnboughtBuffDecidesWhetherOneCanBeBought) {
    // baseBuffCost 100, buffCostC 2: 24001 costs 100, 24002 200, 24003 400.
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetBuffCost(24003), 400);
    EXPECT_FALSE(mgr.IsCanBuyBuff());
    // Exactly the price of 24001, so a balance equal to the price must be enough.
    mgr.SetBenefit(100);
    EXPECT_TRUE(mgr.IsCanBuyBuff());
    AutoBuildDataManager::SetBuyAutoBuff(24001, true);
    EXPECT_FALSE(mgr.IsCanBuyBuff());  // 24002 costs 200
    AutoBuildDataManager::SetBuyAutoBuff(24001, false);
    EXPECT_TRUE(mgr.IsCanBuyBuff());

    // With every buff bought there is no first unbought one, so even 1e30 must give false.
    for (int id = 24001; id <= 24020; ++id) AutoBuildDataManager::SetBuyAutoBuff(id, true);
    mgr.SetBenefit(1e30);
    EXPECT_FALSE(mgr.IsCanBuyBuff());
    std::vector<UDataAutoBuff*> offers;
    mgr.GetCurBuffData(offers);
    EXPECT_TRUE(offers.empty());
}

TEST_F(AutoBuildDataManagerTest, BuffPricesWithUnusableBaseConfigs) {
    struct Case { int base; double growth; int id; double price; int errors; };
    // A usable row for comparison: 24004 lies three steps after 24001, so it costs 100 × 2^3 =
    // 800.
    const Case cases[] = {
        {100, 2, 24001, 100, 0},       {100, 2, 24004, 800, 0},
        {100, 0, 24004, 100, 1},       // growth 0 (a price of 0 for every later buff): counts as 1
        {100, -3, 24002, 100, 1},      // a negative growth would alternate the sign
        {-5, 2, 24001, 0, 1},          // a negative price would pay the buyer
        {100, 10, 24999, DBL_MAX, 1},  // 10^998: beyond the double range
    };
    for (const Case& c : cases) {
        idletest::UseBaseConfig(c.base, c.growth);
        h.log.Clear();
        EXPECT_EQ(AutoBuildDataManager::GetBuffCost(c.id), c.price) << c.base << " " << c.growth << " " << c.id;
        // The second call must give the same price and add no error, as each bad config is
        // reported only once.
        EXPECT_EQ(AutoBuildDataManager::GetBuffCost(c.id), c.price);
        EXPECT_EQ(h.log.Count(LogType::Error), c.errors) << h.log.Text();
    }
    // An empty table leaves no base config at all: the price is then 0, with an error in the log.
    ASSERT_TRUE(UDataManager::ParseConfig("UDataBaseConfig", "[]"));
    EXPECT_EQ(AutoBuildDataManager::GetBuffCost(24001), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "基础配置数据为空"));
}

TEST_F(AutoBuildDataManagerTest, DecorLevelsStopAtTheLastListedLevel) {
    // The decor list is sorted by id, so position 0 is 25001, though the fixture lists it second.
    const UDataUIBuild& road = *mgr.GetAutoUIBuildList()[0];   // 11 entries: 10 levels
    const UDataUIBuild& train = *mgr.GetAutoUIBuildList()[1];  // 3 entries: 3 levels
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildMaxLv(road), 10);
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildMaxLv(train), 3);
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildLv(25002), 0);
    // The level counts from 0 and picks the entry "2;4", which is 2 × 10^4. It is the price for
    // going from level 1 to level 2.
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetAutoBuildLvCost(train, 1), 20000);
    EXPECT_EQ(AutoBuildDataManager::GetAutoBuildLvBuff(train, 2), 20);

    for (int i = 0; i < 3; ++i) mgr.AddAutoUIBuildLv(25002);
    EXPECT_EQ(UPlayerUtils::GetInt("AutoUIBuildLv25002", -1), 3);
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    // The fourth raise on three levels: the level stays at 3 and an error is logged.
    mgr.AddAutoUIBuildLv(25002);
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildLv(25002), 3);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机装饰已满级"));

    // The road has 11 entries but ends at level 10, so the last two of these twelve raises must
    // change nothing.
    for (int i = 0; i < 12; ++i) mgr.AddAutoUIBuildLv(25001);
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildLv(25001), 10);

    // A stored level outside 0..10 is mended to the nearer end.
    UPlayerUtils::Save("AutoUIBuildLv25001", 12);
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildLv(25001), 10);
    UPlayerUtils::Save("AutoUIBuildLv25001", -1);
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildLv(25001), 0);
}

TEST_F(AutoBuildDataManagerTest, ADecorCanBeRaisedWhenItsNextPriceIsCovered) {
    // Next prices: road level 0 costs 10, train level 0 costs 5000.
    EXPECT_FALSE(mgr.IsCanLvBuildUI());
    mgr.SetBenefit(10);
    EXPECT_TRUE(mgr.IsCanLvBuildUI());
    UPlayerUtils::Save("AutoUIBuildLv25001", 10);  // road at its top: only the train counts
    EXPECT_FALSE(mgr.IsCanLvBuildUI());
    // Added to the 10 from before, this makes exactly the train's 5000.
    mgr.SetBenefit(4990);
    EXPECT_TRUE(mgr.IsCanLvBuildUI());
    // Both decors are now at their top, so the huge balance below can't make either of them
    // raisable.
    UPlayerUtils::Save("AutoUIBuildLv25002", 3);
    mgr.SetBenefit(1e300);
    EXPECT_FALSE(mgr.IsCanLvBuildUI());
    // A decor at its top is skipped before its price is looked up; a lookup past the last entry
    // would have been logged.
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(AutoBuildDataManagerTest, AnUnreadableDecorCostCanNeverBeBought) {
    // One bad entry in each column, next to a good one: the buff for level 1 and the cost for
    // level 0.
    idletest::UseDecor({{25001, "5_x", "abc_1;2"}});
    mgr.InitUIBuildData();
    const UDataUIBuild& road = *mgr.GetAutoUIBuildList()[0];
    // Large but still below DBL_MAX, the price an unreadable cost gets, so no such balance can
    // cover it.
    mgr.SetBenefit(1e300);
    EXPECT_EQ(AutoBuildDataManager::GetAutoBuildLvCost(road, 0), DBL_MAX);
    EXPECT_FALSE(mgr.IsCanLvBuildUI());
    EXPECT_EQ(AutoBuildDataManager::GetAutoBuildLvBuff(road, 1), 0);
    EXPECT_EQ(h.log.Count(LogType::Error), 2) << h.log.Text();  // each cell once
    // The raise itself checks no price, so the level still goes up. The next cost, "1;2", is
    // readable and gives 1 × 10^2 = 100.
    mgr.AddAutoUIBuildLv(25001);
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetAutoBuildLvCost(road, 1), 100);
}

// The shipped tables through the game's start-up: the catalogs fill, and the shipped
// achievements and decor never end the street's income.
TEST(AutoShippedTest, ShippedStreetKeepsEarningThroughEveryAchievementAndDecorLevel) {
    engine::testkit::Harness h;
    // Loads the game's own tables in place of the fixture's small ones, so the checks below state
    // what the data must satisfy and not fixed numbers.
    DataManager::Init();
    auto& mgr = AutoBuildDataManager::Instance();
    ASSERT_FALSE(mgr.BaseAutoDataList().empty());
    for (const UDataAuto* row : mgr.BaseAutoDataList()) {
        EXPECT_FALSE(mgr.GetAchiveDataList(row->id).empty()) << row->id;
        AutoDataSup::SetOpen(*row);
    }
    for (const UDataUIBuild* decor : mgr.GetAutoUIBuildList()) {
        int maxLv = AutoBuildDataManager::GetAutoUIBuildMaxLv(*decor);
        EXPECT_GE(maxLv, 1) << decor->id;
        EXPECT_LE(maxLv, AutoBuildDataManager::kAutoUIBuildMaxLv) << decor->id;
        for (int lv = 0; lv < maxLv; ++lv) {  // as the decor window raises it
            EXPECT_LT(AutoBuildDataManager::GetAutoBuildLvCost(*decor, lv), DBL_MAX) << decor->id << " Lv" << lv;
            // The buff is read at the level before the raise, so the loop uses entries 0 to maxLv
            // − 1. It multiplies the income of every building.
            mgr.AddAllBenefitMultiple(AutoBuildDataManager::GetAutoBuildLvBuff(*decor, lv));
            mgr.AddAutoUIBuildLv(decor->id);
        }
    }
    // Raises one level at a time until the last achievement. The loop ends only because each track
    // is known to have one, which was checked above.
    for (const UDataAuto* row : mgr.BaseAutoDataList())
        while (!AutoDataSup::IsLevelMax(*row, true)) AutoDataSup::AddAutoBenefitLevel(*row, 1, true);
    // A separate loop, run after every building is at its end: an achievement of one building can
    // change the multipliers of all, so earlier values wouldn't be final.
    for (const UDataAuto* row : mgr.BaseAutoDataList()) {
        EXPECT_GT(AutoDataSup::GetBenefitMultiple(*row), 1) << row->id;
        EXPECT_GT(AutoDataSup::GetSecAutoBenefit(*row), 0) << row->id;
        // DBL_MAX stands for a price that overflowed, so a finite one below it shows that the
        // price curve stays usable up to the last level.
        EXPECT_LT(AutoDataSup::GetLevelCost(*row, true), DBL_MAX) << row->id;
    }
    EXPECT_GT(mgr.GetAllBuildSecBene(), 0);
}

}  // namespace
