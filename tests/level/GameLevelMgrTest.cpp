// Order generation: size weights and the difficulty shift, pre-built, fixed and special orders,
// the per-dish caps and the repetition limit, endless chances and cycles, and data that would hang.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataManager.h"
#include "data/UserDynDiManager.h"
#include "engine/services/Random.h"
#include "engine/testing/Harness.h"
#include "level/GameLevelMgr.h"

namespace {

using engine::LogType;
using Order = GameLevelMgr::Order;

// Tests the order generator alone, on a level row written by hand, with no panel or scene. A test
// changes fields of the row and then calls Start, which reads the row into the generator, so later
// changes to the row count only after another Start. From there it asks for orders one at a time,
// or first calls RandomFood to build the order lists and look into them. One generator is reused
// within a test, so each Start also has to clear what the round before left behind.
class GameLevelMgrTest : public ::testing::Test {
protected:
    // The lists hold entries separated by ';' and fields by '_'. In countLib "1_30;2_50;3_20"
    // means weight 30 for one dish, 50 for two and 20 for three, a sum of 100 that makes the draws
    // below easy to follow.
    void SetUp() override {
        DataManager::Init();
        row.id = 11999;
        row.level = 999;
        row.chapter = 1;
        row.foodLib = "9001;9002;9003;9004";
        row.countLib = "1_30;2_50;3_20";
        row.levelType = "2_60;2_60;2_60";
        row.lostCondition = "0;0;0";
        row.levelTarget = "1_100;1_200;1_300";
    }
    engine::testkit::Harness h;
    UDataLevel row;
    GameLevelMgr mgr;
    // The difficulty shift is written before the weights are worked out, because they take it in
    // at that point. The order lists are not built here; tests that inspect them call RandomFood
    // themselves.
    void Start(float orderFix = 0) {
        UserDynDiManager::Instance().npcOrderFix = orderFix;
        mgr.Init(&row);
        mgr.GetSeachArea();
    }
};

TEST_F(GameLevelMgrTest, OrderSizesFollowTheShiftedWeights) {
    struct Case {
        float orderFix;
        std::vector<float> weights;
        std::vector<std::pair<int, int>> drawToSize;
    };
    // The shift moves its share of the 100 from one dish to three: 0.1 turns 30, 50, 20 into 20,
    // 50, 30. Sizes are found by running sums, here 20, 70 and 100, so a draw of 19 gives one dish
    // and 20 gives two. With 0.5 the first weight is -20 and the sums are -20, 30 and 100: no draw
    // falls below the first, and two dishes keep only 0 to 29.
    const Case cases[] = {
        {0.1f, {20, 50, 30}, {{0, 1}, {19, 1}, {20, 2}, {69, 2}, {70, 3}, {99, 3}}},
        {0.5f, {-20, 50, 70}, {{0, 2}, {29, 2}, {30, 3}, {99, 3}}},
    };
    for (const Case& c : cases) {
        Start(c.orderFix);
        ASSERT_EQ(mgr.searchAreaList.size(), 3u);
        for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(mgr.searchAreaList[j], c.weights[j], 1e-4) << c.orderFix;
        for (auto [r, size] : c.drawToSize) EXPECT_EQ(mgr.GroupCountAt(r), size) << c.orderFix << " r " << r;
        for (int i = 0; i < 200; ++i) {
            if (c.orderFix == 0.5f) {
                EXPECT_NE(mgr.RandomCurGroupCount(), 1);
            }
        }
    }
    EXPECT_EQ(mgr.foodGroupNum, 100);
    // The weights read back as the table has them, although the last Start shifted them.
    EXPECT_EQ(mgr.GetLibCount(), (std::vector<std::string>{"30", "50", "20"}));
}

TEST_F(GameLevelMgrTest, NoDishComesMoreOftenInARowThanAllowed) {
    row.foodLib = "9001;9002";
    row.sameFoodNum = 2;
    Start();
    // Orders are joined into one sequence, so a run that crosses from one order into the next
    // counts too.
    std::vector<int> handedOut;
    for (int i = 0; i < 300; ++i)
        for (int dish : mgr.GetFoodList()) handedOut.push_back(dish);
    for (size_t i = 2; i < handedOut.size(); ++i)
        EXPECT_FALSE(handedOut[i] == handedOut[i - 1] && handedOut[i] == handedOut[i - 2]) << i;

    // With a single dish the limit of two in a row cannot be kept; the generator has to hand the
    // dish out anyway instead of searching forever.
    row.foodLib = "9003";
    Start();
    for (int i = 0; i < 20; ++i)
        for (int dish : mgr.GetFoodList()) EXPECT_EQ(dish, 9003);
}

TEST_F(GameLevelMgrTest, TheRecentListEmptiesPastTheCapSum) {
    row.foodLib = "9001;9002";
    row.countLib = "1_1";
    row.foodScreenNum = "9001_1;9002_1";
    Start();
    // The caps of both dishes added up, 1 + 1.
    EXPECT_EQ(mgr.curFoodNum, 2);
    Order first = mgr.GetFoodList(), second = mgr.GetFoodList();
    EXPECT_NE(first, second);  // each capped at one among the recent dishes
    EXPECT_EQ(mgr.alreadyEatList.size(), 2u);
    // The recent list already holds 2 dishes, the cap sum, so it is emptied first and afterwards
    // holds only this order. Without that both dishes would stay at their cap and none could be
    // chosen.
    Order third = mgr.GetFoodList();
    EXPECT_EQ(mgr.alreadyEatList, third);
}

TEST_F(GameLevelMgrTest, FixedOrdersComeFirst) {
    Start();
    mgr.RandomFood();
    ASSERT_TRUE(mgr.hasSingleFoodList);
    ASSERT_EQ(mgr.singleFoodList.size(), 2u);
    // Without fixed orders in the row, the opening orders are built from the simplest dishes, with
    // a complexity of 1.
    for (const Order& order : mgr.singleFoodList) EXPECT_EQ(GameLevelMgr::CalculateFoodListComplex(order), 1);
    EXPECT_EQ(mgr.GetFoodList(), mgr.singleFoodList[0]);
    EXPECT_EQ(mgr.GetFoodList(), mgr.singleFoodList[1]);
    // Sizes two and three get as many pre-built orders as their weights in countLib: 50 and 20.
    EXPECT_EQ(mgr.muchFoodList.size(), 50u);
    EXPECT_EQ(mgr.thiredFoodList.size(), 20u);

    // Two orders, the first with the same dish twice. They replace the simple opening orders and
    // come out in the order of the table.
    row.fixFood = "9004_9004;9001";
    Start();
    mgr.RandomFood();
    EXPECT_FALSE(mgr.hasSingleFoodList);
    EXPECT_EQ(mgr.GetFoodList(), (Order{9004, 9004}));
    EXPECT_EQ(mgr.GetFoodList(), (Order{9001}));
}

TEST_F(GameLevelMgrTest, SpecialOrdersOnlyOnCustomerCountCoinLevels) {
    row.specialFood = "9002_9003;9004";
    struct Case {
        const char* levelType;
        const char* target;
        size_t specials;
    };
    // Special orders need both a level limited by customers and a coin target, each marked by a
    // leading 1. The second case fails on the limit, the third on the target.
    for (const Case& c : {Case{"1_8;1_8;1_8", "1_100;1_100;1_100", 2}, Case{"2_60;2_60;2_60", "1_100;1_100;1_100", 0},
                          Case{"1_8;1_8;1_8", "2_10;2_10;2_10", 0}}) {
        row.levelType = c.levelType;
        row.levelTarget = c.target;
        Start();
        EXPECT_EQ(mgr.specialFoodLList.size(), c.specials) << c.levelType << " " << c.target;
    }
    EXPECT_EQ(mgr.GetFoodList().size() > 0, true);
    row.levelType = "1_8;1_8;1_8";
    row.levelTarget = "1_100;1_100;1_100";
    Start();
    EXPECT_EQ(mgr.GetFoodList(), (Order{9002, 9003}));
    EXPECT_EQ(mgr.GetFoodList(), (Order{9004}));
}

TEST_F(GameLevelMgrTest, EndlessChancesMoveWithTheCustomers) {
    UDataEndLessLevel endless;
    endless.startProp = "1_60;2_30;3_10";
    endless.finialProp = "1_20;2_50;3_30";
    endless.propVal = 5;
    endless.invertProp = 10;
    Start();
    mgr.endLessData = &endless;
    // 25 customers make 2 full steps of 10, each moving a chance by 5 towards its final value: 60
    // falls to 50, 30 rises to 40 and 10 to 20. After 200 customers the 20 steps would overshoot,
    // so the final values hold.
    EXPECT_EQ(mgr.EndLessChances(25), (std::vector<float>{50, 40, 20}));
    EXPECT_EQ(mgr.EndLessChances(200), (std::vector<float>{20, 50, 30}));  // held at the final chances
    // A step length of 0 must not be divided by; the starting chances stay.
    endless.invertProp = 0;
    EXPECT_EQ(mgr.EndLessChances(25), (std::vector<float>{60, 30, 10}));
}

TEST_F(GameLevelMgrTest, EndlessOrdersCycleWithoutRepeats) {
    UDataEndLessLevel endless;
    endless.startProp = "1_0;2_100";  // always two dishes
    endless.finialProp = "1_0;2_100";
    Start();
    mgr.RandomFood();
    mgr.endLessData = &endless;
    std::vector<Order> cycle;
    for (size_t i = 0; i < mgr.muchFoodList.size(); ++i) cycle.push_back(mgr.GetEndLessLevelFoodList(int(i) + 1, 999));
    std::vector<Order> all = mgr.muchFoodList;
    // The cycle comes in random order, so both lists are sorted and compared by content alone.
    std::sort(cycle.begin(), cycle.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(cycle, all);  // one full cycle hands out every pre-built order once

    endless.startProp = "1_0;2_0;3_100";
    mgr.thiredFoodList.clear();
    Order nearest = mgr.GetEndLessLevelFoodList(5, 999);
    EXPECT_EQ(nearest.size(), 2u);  // no three-dish orders: the nearest size that has some
    EXPECT_TRUE(h.log.Contains(LogType::Error, "无尽关卡没有该数量的订单"));
}

TEST_F(GameLevelMgrTest, BadDataNeitherHangsNorCrashes) {
    row.countLib = "1_0;2_-5";
    Start();
    EXPECT_EQ(mgr.GetFoodList().size(), 1u);  // weights that give no size: one dish
    EXPECT_TRUE(h.log.Contains(LogType::Error, "订单数量权重不可用"));

    row.countLib = "1_10";
    // The library has two entries but only one distinct dish, so no draw can avoid a repeat; the
    // order must still come.
    row.foodLib = "9001;9001";  // a repeated dish, with a limit of one in a row
    row.sameFoodNum = 1;
    Start();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(mgr.GetFoodList(), (Order{9001}));

    row.foodLib = "";
    Start();
    mgr.RandomFood();
    EXPECT_TRUE(mgr.GetFoodList().empty());
    EXPECT_TRUE(h.log.Contains(LogType::Error, "关卡没有食物"));
    // An id among the dishes that the table does not know does not stop the calculation.
    EXPECT_EQ(GameLevelMgr::CalculateFoodListComplex({9001, 424242, 9004}), 3);

    // Orders of five from two dishes at two of each cannot be drawn: left out, the rest built.
    row.foodLib = "9001;9002";
    row.countLib = "1_3;2_3;3_3;4_3;5_3";
    Start();
    mgr.RandomFood();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "订单菜品数超过菜品库可组成的数量")) << h.log.Text();
    // Sizes that can be drawn keep their full count, here the 3 orders of three dishes.
    EXPECT_EQ(mgr.thiredFoodList.size(), 3u);

    // A count at the end of the int range: capped, not billions of orders; the weight sum saturates.
    row.countLib = "1_2147483647;2_2147483647";
    Start();
    mgr.RandomFood();
    EXPECT_EQ(mgr.muchFoodList.size(), size_t(GameLevelMgr::kMaxPrebuiltOrders));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "预生成订单数量过大"));
    // Two weights of INT_MAX would overflow when added, so the sum stays at INT_MAX, and an order
    // can still be drawn from it.
    EXPECT_EQ(mgr.foodGroupNum, INT_MAX);
    EXPECT_GE(mgr.GetFoodList().size(), 1u);
}

TEST_F(GameLevelMgrTest, LeavingCustomersFreeTheirDishesOnlyPastTheCapSum) {
    row.foodScreenNum = "9001_2;9002_2";
    Start();
    // The list is filled by hand so that the removals can be followed. The caps add up to 2 + 2 =
    // 4, and the leaves are counted across calls; once past 4, each leave takes out the first
    // match only, not every 9001.
    mgr.alreadyEatList = {9001, 9002, 9001};
    for (int leaves = 0; leaves < 4; ++leaves) mgr.DelectNpcLeaveFoodList({9001});
    EXPECT_EQ(mgr.alreadyEatList, (std::vector<int>{9001, 9002, 9001}));  // four leaves: within the cap sum
    mgr.DelectNpcLeaveFoodList({9001});
    EXPECT_EQ(mgr.alreadyEatList, (std::vector<int>{9002, 9001}));  // the 5th leave frees one 9001
    mgr.DelectNpcLeaveFoodList({9001});
    EXPECT_EQ(mgr.alreadyEatList, (std::vector<int>{9002}));
}

}  // namespace
