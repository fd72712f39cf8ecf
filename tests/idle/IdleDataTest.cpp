// The idle restaurant's table data: decor levels, boost prices, achievements, names, money.
#include <gtest/gtest.h>

#include "data/PlayerPrefKey.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoRankDataManager.h"
#include "KrPaths.h"

namespace {

using engine::LogType;

class IdleDataTest : public ::testing::Test {
protected:
    // The numbers expected below belong to the tables in this folder; changing a row there means
    // changing them too.
    engine::testkit::Harness h{KR_TEST_FIXTURES "/data/base"};
};

TEST_F(IdleDataTest, DecorLevelValues) {
    // buffNum "2_2_2_2_2_2_2_2_2_3", levelCost "5;2_3;4_1;5_ ... _1;12"
    auto* road = UDataManager::GetValueById<UDataUIBuild>(25001);
    // The row is dereferenced from here on, so a missing one has to end the test.
    ASSERT_NE(road, nullptr);
    // Each level's cost is a factor and a power of ten: "5;2" is 5 x 10^2 = 500, and the next
    // entry "3;4" is 3 x 10^4 = 30000.
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetAutoBuildLvCost(*road, 0), 500);
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetAutoBuildLvCost(*road, 1), 30000);
    EXPECT_EQ(AutoBuildDataManager::GetAutoBuildLvBuff(*road, 0), 2);
    EXPECT_EQ(AutoBuildDataManager::GetAutoBuildLvBuff(*road, 9), 3);
    // Checked before the lookup past the end, so the single error afterwards can only come from
    // that lookup.
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetAutoBuildLvCost(*road, 10), 1e12);  // past the end: the last
    EXPECT_EQ(h.log.Count(LogType::Error), 1);
}

TEST_F(IdleDataTest, BoostPricesGrowByTheBaseConfig) {
    // baseBuffCost 100, buffCostC 2
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetBuffCost(24001), 100);
    // Each following id multiplies the price once more: 100 x 2 = 200 here, then 100 x 2 x 2 =
    // 400.
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetBuffCost(24002), 200);
    EXPECT_DOUBLE_EQ(AutoBuildDataManager::GetBuffCost(24003), 400);
}

TEST_F(IdleDataTest, CatalogsAchievementsAndRankData) {
    auto& builds = AutoBuildDataManager::Instance();
    builds.Init();
    ASSERT_EQ(builds.BaseAutoDataList().size(), 1u);
    const auto& achieve = builds.GetAchiveDataList(23001);
    ASSERT_EQ(achieve.size(), 1u);  // "10_1_2"
    // "10_1_2" reads in order as level 10, type 1 and benefit 2.
    EXPECT_EQ(achieve[0].achieveLevel, 10);
    EXPECT_EQ(achieve[0].achieveType, EnumManager::AtuoAchieveType::单体收益);
    EXPECT_FLOAT_EQ(achieve[0].achieveBenefit, 2.f);

    auto& rank = AutoRankDataManager::Instance();
    rank.ReadLoaclName();
    EXPECT_EQ(rank.nameList.size(), 50u);
    EXPECT_EQ(rank.nameList.front(), "Cook 1");
    rank.ParseRewardData();  // "1_10,2_100": one tier, the other three pay nothing
    ASSERT_EQ(rank.rewardData.size(), 4u);
    // A comma separates the rewards of a tier and an underscore the two numbers of a reward.
    EXPECT_EQ(rank.rewardData[0], (std::vector<ACBirthRewadData>{{1, 10}, {2, 100}}));
    EXPECT_TRUE(rank.rewardData[3].empty());
}

TEST_F(IdleDataTest, IdleMoneyIsStoredAsDecimalText) {
    AutoBuildDataManager::Instance().SetBenefit(50);
    // SetBenefit adds to the stored sum instead of replacing it: 50 + 2.5 = 52.5.
    AutoBuildDataManager::Instance().SetBenefit(2.5);
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::AutoAllBenefit, ""), "52.5");
    // Neighbouring doubles are 16384 apart at this size, so the earlier 52.5 vanishes in the sum.
    // The text must still be plain digits, without an exponent.
    AutoBuildDataManager::Instance().SetBenefit(1e20);
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::AutoAllBenefit, ""), "100000000000000000000");
}

TEST(IdleShippedTest, ShippedNamesAreEnough) {
    // Built without the fixture folder that IdleDataTest passes, hence a lower bound here instead
    // of an exact count.
    engine::testkit::Harness h;
    AutoRankDataManager::Instance().ReadLoaclName();
    EXPECT_GE(AutoRankDataManager::Instance().nameList.size(), 50u);
}

}  // namespace
