// Coin piles and like icons: the pile's amount and its plate, its coins' staggered flight with one end call, a
// second collect that does nothing, piles missing parts, and the like icon's flight.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/motion/TweenAnimation.h"
#include "engine/testing/Harness.h"
#include "framework/FlyAnim.h"
#include "level/seat/NPCFoodFavorVO.h"
#include "level/seat/NPCFoodGoldVO.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector3;

class CoinPileTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    GameObject* target = nullptr;

    void SetUp() override {
        target = GameObject::Create("Target");
        target->transform()->SetPosition({400, 600, 0});
    }

    // "Gold1" with "Text" on its "Plate", a preset tween and "CoinsAni" holding `coins` coins of one
    // sparkle each.
    GameObject* Pile(int coins, bool complete = true) {
        GameObject* pile = GameObject::Create("Gold1");
        pile->transform()->SetPosition({10, 20, 0});
        if (complete) {
            GameObject::Create("Plate", pile->transform());
            GameObject::Create("Text", pile->transform())->AddComponent<engine::Text>();
            pile->AddComponent<engine::TweenAnimation>()->autoPlay = false;
        }
        GameObject* ani = GameObject::Create("CoinsAni", pile->transform());
        if (complete) ani->AddComponent<engine::Animator>();
        for (int i = 0; i < coins; ++i) {
            GameObject* coin = GameObject::Create("Coin" + std::to_string(i), ani->transform());
            coin->transform()->SetLocalPosition({float(i * 10), 0, 0});
            GameObject::Create("Spark", coin->transform());
        }
        return pile;
    }
    static std::string Shown(const NPCFoodGoldVO& vo) { return vo.valTxt ? vo.valTxt->text : "(none)"; }
};

TEST_F(CoinPileTest, CoinsLeaveApartAndTheEndRunsOnceAfterTheLast) {
    GameObject* pile = Pile(5);
    NPCFoodGoldVO vo(nullptr, pile->transform());
    EXPECT_FALSE(pile->activeSelf());
    EXPECT_EQ(vo.goldTranList.size(), 5u);
    EXPECT_TRUE(vo.GetGoldState());

    vo.SetFoodGoldAnim(12);
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_EQ(Shown(vo), "+12");
    ASSERT_TRUE(vo.plate);
    EXPECT_TRUE(vo.plate->activeSelf());
    EXPECT_FALSE(vo.GetGoldState());
    EXPECT_FALSE(vo.particleList[0]->gameObject()->activeSelf());

    int ends = 0;
    double endedAt = 0;
    const double start = engine::Time::GameTime();
    vo.SetGoldFlyAnim(target->transform(), [&] {
        ++ends;
        endedAt = engine::Time::GameTime();
    });
    EXPECT_TRUE(vo.GetGoldState());
    EXPECT_EQ(Shown(vo), "");
    EXPECT_FALSE(vo.plate->activeSelf());  // the amount's plate goes with the amount
    auto started = [&](size_t i) {
        auto* fly = vo.goldTranList[i]->gameObject()->GetComponent<FlyAnim>();
        return fly && fly->targetTran.get() == target->transform();
    };
    h.Frame();
    EXPECT_TRUE(started(0));
    EXPECT_FALSE(started(1));
    EXPECT_TRUE(vo.particleList[0]->gameObject()->activeSelf());
    h.Until([&] { return started(4); }, 64);
    EXPECT_NEAR(engine::Time::GameTime() - start, 0.4, 1.0 / 64 + 1e-6);

    // A second collect while the coins fly does nothing.
    int late = 0;
    vo.SetGoldFlyAnim(target->transform(), [&] { ++late; });
    ASSERT_TRUE(h.Until([&] { return ends > 0; }, 64 * 10));
    h.Frames(64);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(late, 0);
    EXPECT_GT(endedAt - start, 0.4);
    // Hidden at its place; every coin back at a recorded place, the sparkles hidden.
    EXPECT_FALSE(pile->activeSelf());
    EXPECT_EQ(pile->transform()->position(), (Vector3{10, 20, 0}));
    EXPECT_EQ(Shown(vo), "0");
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(vo.goldTranList[i]->localPosition(), vo.coinPosList[i]);
        EXPECT_FALSE(vo.particleList[i]->gameObject()->activeSelf());
    }

    // After the flight a collect does nothing either; the next payment shows every coin again.
    vo.SetGoldFlyAnim(target->transform(), [&] { ++late; });
    EXPECT_EQ(late, 0);
    vo.SetFoodGoldAnim(-3);
    EXPECT_EQ(Shown(vo), "+0");
    EXPECT_TRUE(vo.plate->activeSelf());
    for (auto& coin : vo.goldTranList) EXPECT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(CoinPileTest, APileMissingPartsStillPaysOut) {
    GameObject* bare = Pile(0, false);
    NPCFoodGoldVO vo(nullptr, bare->transform());
    EXPECT_TRUE(h.log.Contains(LogType::Error, "查找不到对应的Text数值"));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "查找不到动画控制器"));
    vo.SetFoodGoldAnim(5);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "TweenAnimation"));
    int ends = 0;
    vo.SetGoldFlyAnim(target->transform(), [&] { ++ends; });
    EXPECT_EQ(ends, 1);  // no coins to wait for
    EXPECT_FALSE(bare->activeSelf());

    // A flight without a target ends at once too, instead of never.
    NPCFoodGoldVO full(nullptr, Pile(3)->transform());
    full.SetFoodGoldAnim(5);
    full.SetGoldFlyAnim(nullptr, [&] { ++ends; });
    EXPECT_EQ(ends, 2);
}

TEST_F(CoinPileTest, LikeFliesToTheTargetAndIsBackHidden) {
    GameObject* icon = GameObject::Create("Favor1");
    icon->transform()->SetPosition({5, 5, 0});
    NPCFoodFavorVO favor(nullptr, icon->transform());
    EXPECT_FALSE(icon->activeSelf());
    favor.SetFavorInit(true);
    EXPECT_TRUE(icon->activeSelf());

    favor.SetFavorFlyAnim(target->transform());
    h.Frames(16);  // a quarter of a second: on its way
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_NE(icon->transform()->position(), (Vector3{5, 5, 0}));
    h.Frames(17);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(icon->transform()->position(), (Vector3{5, 5, 0}));

    NPCFoodFavorVO none(nullptr, nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "赞的组件为空"));
    none.SetFavorFlyAnim(target->transform());
}

}  // namespace
