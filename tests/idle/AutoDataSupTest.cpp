// One idle building: stored levels, collect time, income, prices, multiplier, cost factor,
// achievements, and the mends of damaged stored values and unusable table cells.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "IdleTables.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoDataSup.h"

namespace {

using engine::LogType;

class AutoDataSupTest : public ::testing::Test {
protected:
    void SetUp() override {
        idletest::UseBuildings(idletest::Street());
        AutoBuildDataManager::Instance().Init();
        h.log.Clear();  // 23003 has no achievements: reported by the catalog
    }
    static const UDataAuto& Row(int id) { return *UDataManager::GetValueById<UDataAuto>(id); }
    static void Levels(int id, int bene, int time) {
        UPlayerUtils::Save("AutoLevelBene" + std::to_string(id), bene);
        UPlayerUtils::Save("AutoLevelLevel" + std::to_string(id), time);
    }
    static double K(int id) { return AutoDataSup::GetBenefitMultiple(Row(id)); }

    engine::testkit::Harness h;
};

TEST_F(AutoDataSupTest, ANewBuildingStartsClosedAtItsBaseValues) {
    const UDataAuto& b = Row(23002);
    EXPECT_FALSE(AutoDataSup::IsOpen(b));
    EXPECT_EQ(AutoDataSup::GetAutoLevel(b, true), 1);
    EXPECT_EQ(AutoDataSup::GetAutoLevel(b, false), 0);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetBenefitMultiple(b), 1);
    EXPECT_FLOAT_EQ(AutoDataSup::GetLevelCostReduce(b), 1);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetAutoBenefit(b), 4);
    EXPECT_FLOAT_EQ(AutoDataSup::GetAutoTime(b), 20);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetSecAutoBenefit(b), 0.2);

    AutoDataSup::SetOpen(b);
    EXPECT_TRUE(AutoDataSup::IsOpen(b));
    EXPECT_EQ(UPlayerUtils::GetInt("AutoBuildIsOpen23002", 0), 1);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(AutoDataSupTest, CollectTimeShrinksByTimeLevelAndStopsAtZero) {
    struct Case { int id, timeLevel; float time; };
    const Case cases[] = {
        {23001, 0, 10}, {23001, 1, 9.5f}, {23001, 10, 5}, {23001, 20, 0},
        {23001, 25, 0},  // past the end the formula goes negative: 0
        {23002, 10, 0},  // 0 s already at time level 10 ...
    };
    for (const Case& c : cases) {
        Levels(c.id, 1, c.timeLevel);
        EXPECT_NEAR(AutoDataSup::GetAutoTime(Row(c.id)), c.time, 1e-5) << c.id << " Lt " << c.timeLevel;
    }
    // ... yet the time track still ends at 20, and a cycle of 0 s counts as 1 s.
    EXPECT_FALSE(AutoDataSup::IsLevelMax(Row(23002), false));
    EXPECT_DOUBLE_EQ(AutoDataSup::GetSecAutoBenefit(Row(23002)), 4);
    Levels(23002, 1, 20);
    EXPECT_TRUE(AutoDataSup::IsLevelMax(Row(23002), false));
    EXPECT_EQ(AutoDataSup::GetMaxLevel(Row(23002), false), 20);
}

TEST_F(AutoDataSupTest, IncomeByBenefitLevelAndMultiplier) {
    struct Case { int id, level; const char* k; double income; };
    const Case cases[] = {
        {23001, 1, "1", 1},    {23001, 2, "1", 1.5},  // level 2: 1.5 × base
        {23001, 10, "2", 11},  // 2 × (1 + 9 × 0.5): K scales the whole income
        {23001, 2, "4", 6},    // 4 × 1.5: the first upgrade never lowers the income
        {23001, 1, "4", 4},    {23002, 3, "1", 8},
    };
    for (const Case& c : cases) {
        Levels(c.id, c.level, 0);
        UPlayerUtils::Save("AutoBenefitMltiple" + std::to_string(c.id), c.k);
        EXPECT_DOUBLE_EQ(AutoDataSup::GetAutoBenefit(Row(c.id)), c.income) << c.id << " Lb " << c.level << " K " << c.k;
    }
}

TEST_F(AutoDataSupTest, PricesGrowPerLevelAndTheCostFactorAppliesToIncomeOnly) {
    const UDataAuto& a = Row(23001);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetLevelCost(a, true), 50);
    // The time track starts at 0, so its first upgrade costs timeLevelCost ÷ timeLevelAdd.
    EXPECT_DOUBLE_EQ(AutoDataSup::GetLevelCost(a, false), 100 / static_cast<double>(1.6f));

    Levels(23001, 3, 2);
    UPlayerUtils::Save("AutoLevelReduce23001", 0.9f);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetLevelCost(a, true), 50 * std::pow(static_cast<double>(1.15f), 2) * 0.9f);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetLevelCost(a, false), 100 * static_cast<double>(1.6f));
}

TEST_F(AutoDataSupTest, RaisingTheBenefitTrackFiresItsAchievementsInListOrder) {
    const UDataAuto& a = Row(23001);
    Levels(23001, 9, 0);
    AutoDataSup::AddAutoBenefitLevel(a, 1, true);
    EXPECT_EQ(AutoDataSup::GetAutoLevel(a, true), 10);
    EXPECT_DOUBLE_EQ(K(23001), 2);  // 2.7 truncated
    EXPECT_FLOAT_EQ(AutoDataSup::GetLevelCostReduce(a), 0.9f);
    EXPECT_DOUBLE_EQ(K(23002), 1);

    Levels(23001, 24, 0);
    AutoDataSup::AddAutoBenefitLevel(a, 1, true);  // every building, the closed ones too
    EXPECT_DOUBLE_EQ(K(23001), 4);
    EXPECT_DOUBLE_EQ(K(23002), 2);
    EXPECT_DOUBLE_EQ(K(23003), 2);

    Levels(23001, 49, 0);
    AutoDataSup::AddAutoBenefitLevel(a, 1, true);  // −2 divides
    EXPECT_DOUBLE_EQ(K(23001), 2);
    EXPECT_TRUE(AutoDataSup::IsLevelMax(a, true));
    EXPECT_EQ(AutoDataSup::GetMaxLevel(a, true), 50);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(AutoDataSupTest, TheTimeTrackFiresNothing) {
    const UDataAuto& a = Row(23001);
    Levels(23001, 1, 9);
    AutoDataSup::AddAutoBenefitLevel(a, 1, false);  // time level 10 = an achievement level
    EXPECT_EQ(AutoDataSup::GetAutoLevel(a, false), 10);
    EXPECT_EQ(AutoDataSup::GetAutoLevel(a, true), 1);
    EXPECT_DOUBLE_EQ(K(23001), 1);
    EXPECT_FLOAT_EQ(AutoDataSup::GetLevelCostReduce(a), 1);
}

TEST_F(AutoDataSupTest, ARaiseOfSeveralLevelsFiresEveryLevelPassed) {
    AutoDataSup::AddAutoBenefitLevel(Row(23001), 30, true);  // passes 10 and 25, not 50
    EXPECT_EQ(AutoDataSup::GetAutoLevel(Row(23001), true), 31);
    EXPECT_DOUBLE_EQ(K(23001), 4);
    EXPECT_DOUBLE_EQ(K(23002), 2);
    EXPECT_FLOAT_EQ(AutoDataSup::GetLevelCostReduce(Row(23001)), 0.9f);

    // A raise by 0 or less changes nothing, so a level's achievements never fire twice.
    for (int add : {0, -3, INT_MIN}) {
        h.log.Clear();
        AutoDataSup::AddAutoBenefitLevel(Row(23001), add, true);
        EXPECT_EQ(AutoDataSup::GetAutoLevel(Row(23001), true), 31);
        EXPECT_DOUBLE_EQ(K(23001), 4);
        EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机建筑升级数无效")) << add;
    }
    // A raise past the int range stops at its end without running through every level.
    AutoDataSup::AddAutoBenefitLevel(Row(23001), INT_MAX, true);
    EXPECT_EQ(AutoDataSup::GetAutoLevel(Row(23001), true), INT_MAX);
    EXPECT_DOUBLE_EQ(K(23001), 2);  // the 50 ÷2
}

TEST_F(AutoDataSupTest, AMultiplierChangeByZeroKeepsTheIncome) {
    // 23002's "30_2_0.1": the value truncates to 0, and K × 0 would end every income for good.
    Levels(23002, 29, 0);
    AutoDataSup::AddAutoBenefitLevel(Row(23002), 1, true);
    for (int id : {23001, 23002, 23003}) EXPECT_DOUBLE_EQ(K(id), 1) << id;
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
    AutoDataSup::AddBenefitMultiple(Row(23001), 0);
    EXPECT_DOUBLE_EQ(K(23001), 1);
    EXPECT_EQ(h.log.Count(LogType::Error), 2);
}

TEST_F(AutoDataSupTest, DoublingThenHalvingRestoresTheMultiplierExactly) {
    const UDataAuto& a = Row(23001);
    AutoDataSup::AddBenefitMultiple(a, 3);
    AutoDataSup::AddBenefitMultiple(a, -7);
    double before = K(23001);
    AutoDataSup::AddBenefitMultiple(a, 2);
    AutoDataSup::AddBenefitMultiple(a, -2);
    EXPECT_EQ(K(23001), before);
    EXPECT_EQ(before, 3.0 / 7.0);

    // Overflow keeps the largest double, and income stays a finite number.
    UPlayerUtils::Save("AutoBenefitMltiple23001", "1e308");
    AutoDataSup::AddBenefitMultiple(a, 10);
    EXPECT_EQ(K(23001), DBL_MAX);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机收益倍数超出范围"));
    Levels(23001, 5, 0);
    EXPECT_EQ(AutoDataSup::GetAutoBenefit(a), DBL_MAX);
}

TEST_F(AutoDataSupTest, CostReductionsCompoundAndNeverTurnNegative) {
    const UDataAuto& a = Row(23001);
    AutoDataSup::SetLevelCostReduce(a, 0.1f);
    AutoDataSup::SetLevelCostReduce(a, 0.1f);
    EXPECT_NEAR(AutoDataSup::GetLevelCostReduce(a), 0.81f, 1e-6);

    UPlayerUtils::Save("AutoLevelReduce23001", 0.9f);
    AutoDataSup::SetLevelCostReduce(a, 0.2f);
    EXPECT_NEAR(AutoDataSup::GetLevelCostReduce(a), 0.72f, 1e-6);

    AutoDataSup::SetLevelCostReduce(a, 1.5f);  // 150 % cheaper: free, not paid to upgrade
    EXPECT_EQ(AutoDataSup::GetLevelCostReduce(a), 0);
    EXPECT_EQ(AutoDataSup::GetLevelCost(a, true), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "挂机升级减耗超过100%"));
    AutoDataSup::SetLevelCostReduce(a, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(AutoDataSup::GetLevelCostReduce(a), 0);
    EXPECT_EQ(h.log.Count(LogType::Error), 2);
}

TEST_F(AutoDataSupTest, UnusableTableCellsGiveSafePricesReportedOnce) {
    const UDataAuto& c = Row(23003);  // growth 0 and −1.5, benefit price −10
    EXPECT_DOUBLE_EQ(AutoDataSup::GetLevelCost(c, false), 40);  // 40 ÷ 0 would be infinite
    Levels(23003, 2, 0);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetLevelCost(c, true), 0);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetLevelCost(c, true), 0);
    EXPECT_EQ(h.log.Count(LogType::Error), 3) << h.log.Text();  // two growths, one price

    // Far past any real level the price overflows: the largest double, which nobody can pay.
    Levels(23001, 100000, 0);
    EXPECT_EQ(AutoDataSup::GetLevelCost(Row(23001), true), DBL_MAX);
    EXPECT_EQ(AutoDataSup::GetLevelCost(Row(23001), true), DBL_MAX);
    EXPECT_EQ(h.log.Count(LogType::Error), 4) << h.log.Text();

    // No achievements: the benefit track is at its end from level 1.
    EXPECT_EQ(AutoDataSup::GetMaxLevel(c, true), 1);
    EXPECT_TRUE(AutoDataSup::IsLevelMax(c, true));
}

TEST_F(AutoDataSupTest, DamagedStoredValuesReadAsDefaultsAndAreReportedOnce) {
    struct Case {
        const char* key;
        const char* text;
        std::function<double()> read;
        double expected;
    };
    const UDataAuto& a = Row(23001);
    auto bene = [&] { return AutoDataSup::GetAutoLevel(a, true); };
    auto time = [&] { return AutoDataSup::GetAutoLevel(a, false); };
    auto k = [&] { return AutoDataSup::GetBenefitMultiple(a); };
    auto r = [&] { return AutoDataSup::GetLevelCostReduce(a); };
    const Case cases[] = {
        {"AutoLevelBene23001", "abc", bene, 1},        {"AutoLevelBene23001", "-3", bene, 1},
        {"AutoLevelBene23001", "0", bene, 1},          {"AutoLevelLevel23001", "-1", time, 0},
        {"AutoLevelLevel23001", "2.5", time, 0},       {"AutoBenefitMltiple23001", "x", k, 1},
        {"AutoBenefitMltiple23001", "-2", k, 1},       {"AutoBenefitMltiple23001", "0", k, 1},
        {"AutoBenefitMltiple23001", "inf", k, 1},      {"AutoLevelReduce23001", "bad", r, 1},
        {"AutoLevelReduce23001", "-0.5", r, 1},
    };
    for (const Case& c : cases) {
        h.log.Clear();
        UPlayerUtils::Save(c.key, c.text);
        EXPECT_EQ(c.read(), c.expected) << c.key << " \"" << c.text << "\"";
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(h.log.Count(LogType::Error), 1) << c.key << " \"" << c.text << "\"\n" << h.log.Text();
        EXPECT_TRUE(h.log.Contains(LogType::Error, c.key));
    }
    // The next change writes a sound value over the damaged one.
    UPlayerUtils::Save("AutoLevelBene23001", "abc");
    AutoDataSup::AddAutoBenefitLevel(a, 1, true);
    EXPECT_EQ(UPlayerUtils::GetString("AutoLevelBene23001", ""), "2");
}

TEST(AutoDataSupTruncateTest, ValuesTruncateTowardZeroWithinTheIntRange) {
    struct Case { float value; int expected; };
    const Case cases[] = {
        {2.7f, 2}, {-2.7f, -2}, {0.1f, 0}, {-0.9f, 0}, {2, 2},
        {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AutoDataSup::TruncateToInt(c.value), c.expected) << c.value;
}

}  // namespace
