// Riders and the train of the idle street, stepped by frames: which shops they serve on each
// page, the train's food and its coming only with the decor, and what happens when the riders,
// a shop's room for riders or the food run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "IdleScreenFixture.h"
#include "engine/motion/Tweens.h"
#include "idle/AutoPrefs.h"
#include "idle/RiderFoodItem.h"
#include "idle/RiderItem.h"

namespace {

class AutoRidersTest : public idletest::IdleScreenFixture {
protected:
    static AutoModeUI* Screen() { return AutoModeUI::Live(); }
    static int Active(const auto& pool) {
        return int(std::count_if(pool.begin(), pool.end(), [](const auto& item) { return item->gameObject()->activeSelf(); }));
    }
    static int OnTheirWay() {
        const auto& counts = Screen()->curBuildRiderCount;
        return std::accumulate(std::begin(counts), std::end(counts), 0);
    }
    // The screen's street with only the first `open` shops open (the rest open at level 50).
    void OpenShops(int open) {
        std::vector<idletest::Building> rows = idletest::ScreenStreet();
        for (size_t i = 0; i < rows.size(); ++i) rows[i].openLevel = int(i) < open ? 1 : 50;
        idletest::UseBuildings(rows);
        Idle().Init();
    }
    // Every rider called back off the road, the counts at 0 and no new rider for a while.
    static void Recall() {
        for (auto& rider : Screen()->riderPool) {
            engine::Tweens::Kill(rider->transform());
            rider->gameObject()->SetActive(false);
        }
        std::fill(std::begin(Screen()->curBuildRiderCount), std::end(Screen()->curBuildRiderCount), 0);
        Screen()->recordCreatRiderTime = 1000;
    }
    static float TrainX() { return Screen()->trainTra->localPosition().x; }
    static void TrainDecor(int level) { UPlayerUtils::Save(AutoPrefs::Key("AutoUIBuildLv", AutoBuildDataManager::kTrainId), level); }
    // Every shop a rider is sent to over that many seconds.
    std::set<int> Served(double seconds) {
        std::set<int> shops;
        for (int frame = 0; frame < int(seconds * 64); ++frame) {
            h.Frame();
            for (int b = 0; b < AutoModeUI::kMaxBuilds; ++b)
                if (Screen()->curBuildRiderCount[b] > 0) shops.insert(b);
        }
        return shops;
    }
};

TEST_F(AutoRidersTest, FrontPageWithTwoOpenShopsServesOnlyThemAndTheTrainLoadsFour) {
    OpenShops(2);
    TrainDecor(1);
    Show();
    ASSERT_EQ(Screen()->curOpenBuildCount, 2);
    EXPECT_EQ(Served(60), (std::set<int>{0, 1}));

    // A train every 30 s: 5 s to come in, then two food items from each shop.
    int most = 0;
    for (int frame = 0; frame < 64 * 31; ++frame) {
        h.Frame();
        if (std::abs(TrainX()) < 1) {
            int onTrain = 0;
            for (const auto& from : Screen()->trainFoodCreatPos)
                for (int i = 0; i < from->childCount(); ++i) onTrain += from->GetChild(i)->gameObject()->activeSelf();
            most = std::max(most, onTrain);
        }
    }
    EXPECT_EQ(most, 4);
}

TEST_F(AutoRidersTest, BackPageWithFourOpenShopsHasNoRidersNorTrain) {
    OpenShops(4);
    Show();
    Screen()->ClickChangeBuild(false);
    Recall();  // the front page's first rider
    Screen()->recordCreatRiderTime = 0;
    TrainDecor(1);
    const float train = TrainX();
    EXPECT_TRUE(Served(45).empty());
    EXPECT_EQ(Active(Screen()->riderPool), 0);
    EXPECT_EQ(TrainX(), train);
}

TEST_F(AutoRidersTest, WithoutTheTrainDecorNoTrainEverComes) {
    TrainDecor(0);
    Show();
    const float train = TrainX();
    Seconds(100);
    EXPECT_EQ(TrainX(), train);
    EXPECT_GT(std::abs(train), 1000) << "off the screen";
}

// Riders are sent by CreatRider, as the timer's expiry does, without waiting for their trips.
TEST_F(AutoRidersTest, NobodyIsSentWhenAllTenRidersAreOnTheRoad) {
    Show();  // shops 0-2 open
    Recall();
    for (int i = 0; i < 10; ++i) Screen()->CreatRider();
    EXPECT_EQ(Active(Screen()->riderPool), 10);
    EXPECT_EQ(OnTheirWay(), 10);
    const std::vector<int> before(std::begin(Screen()->curBuildRiderCount), std::end(Screen()->curBuildRiderCount));
    Screen()->CreatRider();
    EXPECT_EQ(std::vector<int>(std::begin(Screen()->curBuildRiderCount), std::end(Screen()->curBuildRiderCount)), before)
        << "all ten on the road";
    for (int b = 0; b < 3; ++b) EXPECT_LE(before[b], 4) << b;

}

TEST_F(AutoRidersTest, NobodyIsSentWhenEveryShopHasFourOnTheirWay) {
    OpenShops(2);
    Show();
    Recall();
    ASSERT_EQ(Screen()->curOpenBuildCount, 2);
    for (int i = 0; i < 9; ++i) Screen()->CreatRider();
    EXPECT_EQ(Screen()->curBuildRiderCount[0], 4);
    EXPECT_EQ(Screen()->curBuildRiderCount[1], 4);
    EXPECT_EQ(Active(Screen()->riderPool), 8);
}

TEST_F(AutoRidersTest, WithoutFreeFoodTheRiderAndTheTrainStillLeave) {
    TrainDecor(1);
    Show();
    Seconds(10);
    Recall();
    for (auto& food : Screen()->foodPool) {
        engine::Tweens::Kill(food->transform());
        food->gameObject()->SetActive(true);  // every food in use
    }
    Screen()->CreatRider();
    ASSERT_EQ(OnTheirWay(), 1);
    Seconds(5.1);
    EXPECT_EQ(OnTheirWay(), 0) << "arrived";
    EXPECT_EQ(Active(Screen()->riderPool), 1);
    Seconds(2.6);
    EXPECT_EQ(Active(Screen()->riderPool), 0) << "left empty";

    Screen()->CreatTrain();
    const float from = Screen()->trainComePos[Screen()->trainPosIndex];
    Seconds(4.95);
    EXPECT_NEAR(TrainX(), 0, 2) << "in";
    Seconds(2.7);
    EXPECT_FLOAT_EQ(TrainX(), -from) << "gone to the other side, with nothing loaded";
}

}  // namespace
