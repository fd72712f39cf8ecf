// The station and dish catalogs over a small kitchen (fixtures/catalogs/kitchen): the recipe
// index, set-up levels, the upgrade suggestion and its red dot, level art and recipe-book unlocks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CatalogTestSupport.h"
#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerFood.h"
#include "data/DataManagerLevel.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"
#include "sdk/PayTestSupport.h"
#include "KrPaths.h"

namespace {

using engine::LogType;
using Recipes = std::vector<std::pair<std::string, int>>;

class StuffCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataManagerLevel::Instance().Init();
        stuffs.Init();
        foods.InitFoodData();
        ChapterDataManager::Instance().InitData();
        ACChapterDataManager::Instance().InitData();
        ChapterDataManager::Instance().SetChapter(1);
    }
    engine::testkit::Harness h{KR_TEST_FIXTURES "/catalogs/kitchen"};
    StuffDataManager& stuffs = StuffDataManager::Instance();
    DataManagerFood& foods = DataManagerFood::Instance();
    UDataStuff* Stuff(int id) { return stuffs.GetStuff(id); }
};

TEST_F(StuffCatalogTest, TheRecipeIndex) {
    // Dishes: 9001 = 10002; 9002 = 10002,10003,10004; 9003 = 10003,10005; 9004 = 10002,10004;
    // 9006 = 10006.
    const DataStuffVO* plate = stuffs.GetStuffVO(10002);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->foodStuffId, 10002);
    EXPECT_EQ(plate->foodList, (Recipes{{"10002", 9001}, {"10002_10003_10004", 9002}, {"10002_10004", 9004}}));
    EXPECT_EQ(plate->endStuffList, (std::vector<int>{10002, 10004, 10004}));  // a single stuff ends its own recipe

    // A stuff in several recipes keeps the first stuff of the last of them.
    EXPECT_EQ(stuffs.GetStuffVO(10003)->foodStuffId, 10003);
    EXPECT_EQ(stuffs.GetStuffVO(10003)->foodList, (Recipes{{"10003_10005", 9003}}));
    EXPECT_EQ(stuffs.GetStuffVO(10004)->foodStuffId, 10002);
    EXPECT_TRUE(stuffs.GetStuffVO(10004)->foodList.empty());
    EXPECT_EQ(stuffs.GetStuffVO(10040)->foodStuffId, -1);  // in no recipe

    EXPECT_EQ(foods.GetFood(9002)->id, 9002);
    EXPECT_EQ(foods.GetAllDisPlayFoodData().size(), 4u);  // 9004 is not in the recipe book
    foods.InitFoodData();  // rebuilding does not double the index
    EXPECT_EQ(stuffs.GetStuffVO(10002)->foodList.size(), 3u);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    EXPECT_EQ(foods.GetFood(9999), nullptr);
    EXPECT_EQ(stuffs.GetStuffVO(10999), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "食物数据查找不到："));
    EXPECT_EQ(h.log.Count(LogType::Error), 2);
}

TEST_F(StuffCatalogTest, BrokenRecipesAreLoggedAndLeftOut) {
    ASSERT_TRUE(UDataManager::ParseConfig("UDataFood", R"([
        {"id": 9001, "stuff": "10002,10099"},
        {"id": 9001, "stuff": "10003"},
        {"id": 9002, "stuff": "10098,10004"}])"));
    foods.InitFoodData();
    EXPECT_EQ(h.log.Count(LogType::Error), 3) << h.log.Text();  // 10099, the second 9001, 10098
    EXPECT_EQ(foods.foodData.size(), 2u);
    EXPECT_EQ(stuffs.GetStuffVO(10002)->foodList, (Recipes{{"10002_10099", 9001}}));
    EXPECT_EQ(stuffs.GetStuffVO(10003)->foodStuffId, -1);  // the duplicate left nothing behind
    EXPECT_EQ(stuffs.GetStuffVO(10004)->foodStuffId, 10098);
}

TEST_F(StuffCatalogTest, SetUpLevelUnlocksAtTheStuffsOpenLevel) {
    const UDataStuff* locked = Stuff(10006);  // openLevel 12, addNum 2, countMax 3
    UPlayerUtils::Save("chapterLevel", "1_11");
    EXPECT_EQ(StuffDataSup::GetStuffInitLv(locked), 0);
    EXPECT_FALSE(UPlayerUtils::HasKey("DataManagerL10006"));

    UPlayerUtils::Save("chapterLevel", "2_40;1_12");
    std::vector<int> told;
    DataManager::addListener(&told, [&](int id) { told.push_back(id); });
    EXPECT_EQ(StuffDataSup::GetStuffInitLv(locked), 1);
    EXPECT_EQ(DataManager::getLevel(10006, 0), 1);
    EXPECT_EQ(StuffDataSup::GetStuffNum(locked), 2);
    EXPECT_EQ(told, (std::vector<int>{10006}));
    EXPECT_EQ(StuffDataSup::GetStuffInitLv(locked), 1);  // stored now: unchanged

    // Slots grow once per upgrade while below countMax, and may pass it.
    StuffDataSup::SetStuffLv(locked);
    EXPECT_EQ(StuffDataSup::GetStuffNum(locked), 4);
    StuffDataSup::SetStuffLv(locked);
    EXPECT_EQ(DataManager::getLevel(10006, 0), 3);
    EXPECT_EQ(StuffDataSup::GetStuffNum(locked), 4);
    StuffDataSup::SetStuffLv(locked);  // at levelMax
    EXPECT_EQ(DataManager::getLevel(10006, 0), 3);

    // Activity stuff takes the level of the current activity level's row and is never stored.
    ChapterDataManager::Instance().SetCurLevelID(301);
    EXPECT_EQ(StuffDataSup::GetStuffInitLv(Stuff(10070)), 3);
    EXPECT_EQ(StuffDataSup::GetStuffNum(Stuff(10070)), 2);  // at most countMax
    EXPECT_FALSE(UPlayerUtils::HasKey("DataManagerL10070"));
}

TEST_F(StuffCatalogTest, TheUpgradeSuggestion) {
    // Section 3: 10030 p5, 10031 p3, 10032 p1, 10033 p3, 10034 p0, 10001 p0; levelMax 3.
    struct Row {
        int id;
        int level;
    };
    for (Row r : {Row{10001, 1}, Row{10030, 2}, Row{10031, 2}, Row{10032, 3}, Row{10033, 2}, Row{10034, 1}})
        DataManager::setLevel(r.id, r.level);
    // 10034 at level 1 wins; without it, the level-2 rows tie and the lower priority (then the
    // earlier row) stays; 10001 is never suggested, 10032 is at levelMax.
    EXPECT_EQ(stuffs.FindRecommondStuffId(3)->id, 10034);
    DataManager::setLevel(10034, 3);
    EXPECT_EQ(stuffs.FindRecommondStuffId(3)->id, 10031);
    for (int id : {10030, 10031, 10033}) DataManager::setLevel(id, 3);
    EXPECT_EQ(stuffs.FindRecommondStuffId(3), nullptr);
    EXPECT_EQ(stuffs.FindRecommondStuffId(9), nullptr);

    // A stuff never set up is unlocked by the search (level 0 → 1) and then suggested.
    UPlayerUtils::Save("chapterLevel", "1_20");
    EXPECT_EQ(stuffs.FindRecommondStuffId(1)->id, 10002);
    EXPECT_EQ(DataManager::getLevel(10006, 0), 1);
}

TEST_F(StuffCatalogTest, TheUpgradeRedDot) {
    DataManager::setLevel(10040, 1);  // its next level is 2
    auto price = [](int coin, int diamond) {
        paytest::Load({{10040, ("0_2_" + std::to_string(coin) + "_" + std::to_string(diamond) + "__0_0_0_").c_str()}}, {});
    };
    EXPECT_FALSE(stuffs.CheckIsShowRedDot(9));            // nothing to suggest
    EXPECT_TRUE(stuffs.CheckIsShowRedDot(4));             // today's free video is still there
    UPlayerUtils::Save("LevelUpWatchTimes", 1);

    struct Case {
        int coinPrice, diamondPrice, coins, diamonds;
        bool dot;
    };
    const Case cases[] = {
        {100, 0, 99, 999, false}, {100, 0, 100, 0, true}, {100, 5, 0, 999, false},  // coins decide first
        {0, 5, 999, 4, false},    {0, 5, 0, 5, true},     {0, 0, 0, 0, true},        // no price: affordable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coinPrice) + "/" + std::to_string(c.diamondPrice));
        price(c.coinPrice, c.diamondPrice);
        DataManager::setCount(20, c.coins);  // chapter 1's currency
        DataManager::setCount(1, c.diamonds);
        EXPECT_EQ(stuffs.CheckIsShowRedDot(4), c.dot);
    }
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    paytest::Load({{10040, "1_2_0_0__0_0_0_"}}, {});  // no upgrade price entry: no dot, logged
    EXPECT_FALSE(stuffs.CheckIsShowRedDot(4));
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
}

TEST_F(StuffCatalogTest, PriceQuestions) {
    const UDataStuff* plate = Stuff(10002);
    DataManager::setLevel(10002, 3);
    EXPECT_EQ(DataManager::getPayParam(plate, UDealPayReason::升级, 9), 4);
    EXPECT_EQ(DataManager::getPayParam(plate, UDealPayReason::购买, 5), 5);
    EXPECT_EQ(DataManager::getPayParam(plate, UDealPayReason::一键满级, 5), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "该方法忘记实现!通知 韦澜 增加接口"));

    paytest::Load({{10002, "0_4_70_0__0_0_0_"}}, {});
    auto item = DataManager::getPayItem(plate, UDealPayReason::升级, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->priceInCoin, 70);
    EXPECT_NE(item->source, nullptr);  // the facade's own entry, to hand back to it
    EXPECT_EQ(DataManager::getPayItemCustom(plate, UDealPayReason::购买, 1), nullptr);

    DataLinks::Scoped keep;
    DataLinks::Get().payConfigItem = nullptr;
    h.log.Clear();
    EXPECT_EQ(DataManager::getPayItemCustom(plate, UDealPayReason::升级, 4), nullptr);
    EXPECT_EQ(DataManager::getPayItemCustom(plate, UDealPayReason::升级, 4), nullptr);
    EXPECT_EQ(h.log.Count(LogType::Error), 1);  // an unlinked facade is reported once
}

TEST_F(StuffCatalogTest, LevelArtFollowsTheStuffsLevel) {
    const UDataStuff* plate = Stuff(10002);
    EXPECT_EQ(stuffs.GetStuffLvSprite(plate), "lv_10002_1");  // level 0 takes the first entry
    DataManager::setLevel(10002, 3);
    EXPECT_EQ(stuffs.GetStuffLvSprite(plate), "lv_10002_3");
    EXPECT_EQ(stuffs.GetStuffGameBgSprite(plate), "bg_10002_3");
    EXPECT_EQ(stuffs.GetStuffGameRipeSprite(10002), "ripe_10002_3");
    EXPECT_EQ(stuffs.GetStuffLvLastSprite(10002), "icon_10002_3");
    EXPECT_EQ(stuffs.GetStuffLvLastSprite(10004), "");  // no StuffIcon
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
    EXPECT_EQ(stuffs.GetStuffLvSprite(nullptr), "");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "原料数据获取失败:"));
}

TEST_F(StuffCatalogTest, StationLookUps) {
    EXPECT_EQ(stuffs.FindCurStuffLastStuff(10002)->id, 10003);  // 10003's nextStuff is 10002
    EXPECT_EQ(stuffs.FindCurStuffLastStuff(10005), nullptr);
    EXPECT_EQ(stuffs.FindCurStuffLastStuff(0), nullptr);  // 0 is every chain's end, not a station
    EXPECT_EQ(stuffs.GetStuffDataListBySection(1).size(), 5u);
    EXPECT_EQ(stuffs.GetStuffDataListByType(2, 1).size(), 2u);
    EXPECT_EQ(stuffs.GetStuffDataByType(2)->id, 10003);
    EXPECT_EQ(stuffs.GetStuffDataByType(7), nullptr);
}

TEST_F(StuffCatalogTest, RecipeBookUnlocks) {
    auto& levels = DataManagerLevel::Instance();
    stuffs.CheckHaveNewFoodDeLock(levels.GetLevelDataByLevelId(1));  // 9001;9002
    stuffs.CheckHaveNewFoodDeLock(levels.GetLevelDataByLevelId(2));  // 9002;9004 (9004 not shown)
    stuffs.CheckHaveNewFoodDeLock(nullptr);
    EXPECT_EQ(UPlayerUtils::GetString("FoodDeBlockingList", ""), "9001;9002");
    EXPECT_EQ(UPlayerUtils::GetString("FoodNewBlockList", ""), "9001;9002");

    UPlayerUtils::Save("FoodNewBlockList", "9003");  // the recipe book looked at the others
    stuffs.CheckHaveNewFoodDeLock(levels.GetLevelDataByLevelId(3));  // 9003;9002
    EXPECT_EQ(UPlayerUtils::GetString("FoodDeBlockingList", ""), "9001;9002;9003");
    EXPECT_EQ(UPlayerUtils::GetString("FoodNewBlockList", ""), "9003");

    // The first level in id order holding the dish; else the dish's first stuff's openLevel.
    EXPECT_EQ(stuffs.CalculateFoodDeLockLevel(9002), 1);
    EXPECT_EQ(stuffs.CalculateFoodDeLockLevel(9004), 2);
    EXPECT_EQ(stuffs.CalculateFoodDeLockLevel(9006), 12);

    EXPECT_FALSE(foods.IsFirstGuide(9001));
    foods.SetFirstGuide(9001);
    EXPECT_TRUE(foods.IsFirstGuide(9001));
    EXPECT_EQ(UPlayerUtils::GetInt("RecordFirstGuide9001", 0), 1);
}

}  // namespace
