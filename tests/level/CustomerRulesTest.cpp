// The customers' rules one by one: intervals, endless patience and its missing row, patience the
// difficulty wipes out, tutorial dishes, long orders, likes, the seats' objects on a wide screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/DataManagerLevel.h"
#include "data/UserDynDiManager.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "framework/UPanelManager.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"
#include "LevelFixture.h"

namespace {

// Checks the customers' rules on a real level panel, one rule per test. A test usually edits the
// level's row or the links first and then calls Start, because the panel builds its customers and
// seats from them. After that it either drives the customer and dish managers directly, seat by
// seat, or lets play run until a condition holds. Tests that open the level more than once hide
// the panel and run a frame before the next Start, so that no round meets the panel of the one
// before.
class CustomerRulesTest : public levelkit::LevelFixture {
protected:
    // The patience the customer-th customer of the level gets, through a seat nobody uses.
    float PatienceOf(int customer) {
        // The last seat serves as a probe: the customer number is set first, since the patience
        // depends on it, then a fresh model is shown so that the seat works out its waitTime. The
        // model is handed back and dropped before returning, so the next call starts from an empty
        // seat again.
        LevelNPCMgr& npc = *ui->npcMgr;
        NPCVO& seat = *npc.GetAllNpcVO().back();
        npc.curNpcNum = customer;
        seat.modelVO = std::make_unique<NPCModelVO>(8001);
        seat.ShowModel();
        seat.modelVO->SetModelParent();
        seat.modelVO.reset();
        return seat.waitTime;
    }
    // Gives the first chapter 1 row flagged as a special level, or null when the table has none,
    // so callers must check it before use.
    UDataLevel* Endless() {
        for (UDataLevel* r : DataManagerLevel::Instance().GetAllLevelData())
            if (r->specialLevel && r->chapter == 1) return r;
        return nullptr;
    }
};

TEST_F(CustomerRulesTest, IntervalsSpreadAroundTheWaveTime) {
    struct Case {
        float wave, spread, first, low, high;
    };
    // Wave 10 with spread 15 could give -5 to 25, and the low end is held at 0. A wave of -2
    // counts as 0 before the spread is added, so the range is 0 to 3 and not -5 to 1.
    for (Case c : {Case{10, 15, 10, 0, 25}, Case{-2, 3, 0, 0, 3}}) {
        SCOPED_TRACE(c.wave);
        row->waveTime = c.wave;
        row->interValTime = c.spread;
        Start();
        LevelNPCMgr& npc = *ui->npcMgr;
        EXPECT_EQ(npc.createNPCTime, c.first);
        // The interval is drawn at random, so the bounds are checked over 200 draws.
        for (int i = 0; i < 200; ++i) {
            npc.curNpcNum = 0;
            npc.npcHideList = {0};
            npc.npcShowList.clear();
            // The elapsed time is set equal to the interval, so the Update(0) below brings a
            // customer and draws a new interval without any time passing.
            npc.gapTime = npc.createNPCTime;
            auto& seat = npc.GetAllNpcVO()[0];
            seat->state = NPCState::NONE;
            // The model of the round before goes back to npcModelList, so every round finds the
            // seat free and a model to take.
            if (seat->modelVO) {
                seat->modelVO->SetModelParent();
                npc.npcModelList.push_back(std::move(seat->modelVO));
            }
            npc.Update(0);
            EXPECT_GE(npc.createNPCTime, c.low);
            EXPECT_LE(npc.createNPCTime, c.high);
        }
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
}

TEST_F(CustomerRulesTest, EndlessPatienceShrinksFromTheTenthCustomerButNotBelowItsFloor) {
    row = Endless();
    ASSERT_NE(row, nullptr);
    UDataEndLessLevel* endless = DataManagerLevel::Instance().GetEndLessData(row->level);
    ASSERT_NE(endless, nullptr);
    endless->startReduce = 10;
    endless->invertCnt = 5;
    endless->reduceTime = 2;
    endless->minTime = 6;
    row->waveTime = 4;
    Kinds({8001}, 20, 8);
    Start();
    ui->test = true;
    // 20 of patience plus the row's waveTime of 4.
    const float base = 24;
    struct Case {
        int customer;
        float patience;
    };
    // From customer 10 on one second goes, and 2 more for each full 5 customers after that.
    // Customer 14 is still in step 0 and keeps 23, customer 15 gets 21, and customer 40 is at step
    // 6 and gets 24 - 1 - 12 = 11. Customer 100 would come to 24 - 1 - 36 = -13 and is held at the
    // floor of 6.
    for (Case c : {Case{1, base}, Case{9, base}, Case{10, base - 1}, Case{14, base - 1}, Case{15, base - 3},
                   Case{40, base - 2 * 6 - 1}, Case{100, 6}})
        EXPECT_FLOAT_EQ(PatienceOf(c.customer), c.patience) << c.customer;
    endless->invertCnt = 0;  // no step size: only the one second off
    EXPECT_FLOAT_EQ(PatienceOf(30), base - 1);

    // Without its endless row a customer keeps the whole patience.
    endless->level = -1;
    // Level -1 no longer matches the row's level, so the lookup fails, the error is logged and all
    // 24 seconds remain.
    EXPECT_FLOAT_EQ(PatienceOf(30), base);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "查找不到无尽关数据"));
}

TEST_F(CustomerRulesTest, PatienceTheDifficultyWipesOutStillGivesFiniteBarsAndAnAngryLeave) {
    Kinds({8001}, 20, 8);
    row->levelType = "1_1;1_1;1_1";
    row->waveTime = 2;
    row->interValTime = 0;
    Start();
    UserDynDiManager::Instance().npcWaiteFix = 50;  // above patience plus waveTime
    LevelNPCMgr& npc = *ui->npcMgr;
    NPCVO* seat = WaitForCustomer(10);
    ASSERT_NE(seat, nullptr);
    // 20 + 2 - 50 is -28, which is raised to the minimum. A patience of zero or less would spoil
    // the bars and times that are worked out as shares of it.
    EXPECT_EQ(seat->waitTime, NPCVO::kMinWaitTime);
    EXPECT_TRUE(std::isfinite(seat->angerTime));
    // The bars are checked on every frame up to the angry leave, not just at its end, with at most
    // 5 seconds of 64 frames for it to come.
    ASSERT_TRUE(h.Until([&] {
        for (auto& bar : seat->slider) EXPECT_TRUE(std::isfinite(bar->fillAmount));
        EXPECT_TRUE(std::isfinite(seat->GetSliderTime()));
        return seat->state == NPCState::AngerLeave;
    }, 64 * 5));
    EXPECT_EQ(npc.npcLeaveNum, 1);
    EXPECT_TRUE(std::isfinite(float(seat->CalculateNpcGetGoldCnt())));
}

TEST_F(CustomerRulesTest, TheTutorialsDishesGoToTheFirstCustomerOnlyAndLongOrdersAreCut) {
    // The first id of the ';' separated dish library, so the tutorial asks for a dish this level
    // really has.
    const int dish = std::stoi(row->foodLib.substr(0, row->foodLib.find(';')));
    LevelLinks::Get().getGuideFood = [dish] { return std::vector<int>{dish, dish, dish, dish}; };
    Start();
    ui->test = true;
    LevelStuffMgr& stuff = *ui->stuffMgr;
    std::vector<int> first = stuff.SetFoodGroup(0, 1);
    EXPECT_EQ(first, (std::vector<int>{dish, dish, dish}));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "订单超过三道菜"));
    EXPECT_EQ(stuff.GetFoodGroup(0)->foodCount, 3);
    // The second customer's order is drawn, so only its size can be checked: at least one dish and
    // no more than three.
    std::vector<int> second = stuff.SetFoodGroup(1, 2);
    EXPECT_FALSE(second.empty());
    EXPECT_LE(second.size(), 3u);
}

TEST_F(CustomerRulesTest, SeatObjectsOnAWideScreenAndPilesPastTheEnd) {
    // The size is set before Start, so that the panel is laid out for the wide screen.
    engine::Device::SetScreenSize(2160, 1080);
    Start();
    LevelStuffMgr& stuff = *ui->stuffMgr;
    EXPECT_EQ(stuff.foodGroupRoot->localPosition(), (engine::Vector3{-42, 150, 0}));
    ASSERT_EQ(stuff.goldList.size(), 4u);
    // With four seats, index 7 falls back to the last coin pile and the last like, while the food
    // group lookup answers null instead.
    EXPECT_EQ(stuff.GetFoodGoldVO(7), stuff.goldList[3].get());
    EXPECT_EQ(stuff.GetNpcFoodFavorVO(7), stuff.favorList[3].get());
    EXPECT_EQ(stuff.GetFoodGroup(7), nullptr);
}

TEST_F(CustomerRulesTest, AHappyCustomerLikesWhateverTheTargetAndTheLikeFliesOnLikesLevels) {
    for (bool likesLevel : {false, true}) {
        SCOPED_TRACE(likesLevel);
        if (likesLevel) row->levelTarget = "2_3;2_3;2_3";
        // Patience of 200 keeps anger out of the short run, so the only way to leave is the happy
        // one.
        Kinds({8001}, 200, 10);
        row->levelType = "1_1;1_1;1_1";
        Start();
        LevelNPCMgr& npc = *ui->npcMgr;
        NPCVO* seat = WaitForCustomer(20);
        ASSERT_NE(seat, nullptr);
        NPCFoodFavorVO* like = ui->stuffMgr->GetNpcFoodFavorVO(seat->ind);
        EXPECT_EQ(like->trans->gameObject()->activeSelf(), likesLevel);  // follows the patience there
        // Marks the order as complete without serving any dish; the next frame turns that into a
        // happy leave.
        seat->isGetAllFood = true;
        h.Frame();
        EXPECT_EQ(seat->state, NPCState::happyLeave);
        EXPECT_EQ(npc.favorNum, 1);
        EXPECT_EQ(like->trans->gameObject()->activeSelf(), likesLevel);  // flying
        // 40 frames are about 0.6 s, enough for the like to end its flight, hide and return to its
        // starting place for the next customer.
        h.Frames(40);
        EXPECT_FALSE(like->trans->gameObject()->activeSelf());
        EXPECT_EQ(like->trans->position(), like->starPos);
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
}

TEST_F(CustomerRulesTest, TheLevelsLimitEndsTheArrivalsButNotThoseWaiting) {
    struct Case {
        const char* levelType;
        int created;  // customers a run of 80 s of play creates
    };
    Kinds({8001, 8002, 8003, 8004, 8005}, 4, 2);  // short patience: seats free up quickly
    row->waveTime = 1;
    row->interValTime = 0;
    // The first number picks the kind of limit: "1_10" stops after 10 customers, "2_9" after 9
    // seconds. A created of 0 marks the timed case, whose count is taken during the run.
    for (Case c : {Case{"1_10;1_10;1_10", 10}, Case{"2_9;2_9;2_9", 0}}) {
        SCOPED_TRACE(c.levelType);
        row->levelType = c.levelType;
        Start();
        // The panel's clock and the result test would end the level; the customers' limit is the subject.
        ui->isOpenDownTime = false;
        ui->isInLevelUp = true;
        LevelNPCMgr& npc = *ui->npcMgr;
        bool presentAtLimit = false;
        int atLimit = -1;
        PlayUntil(80, [&] {
            // Samples only once, on the first check at or past the limit; -1 means not yet
            // sampled. The total at the end must equal this sample, which shows that nobody came
            // later.
            if (npc.levelType == 2 && atLimit < 0 && Play() >= npc.levelTime) {
                atLimit = npc.TotleNpcNum();
                presentAtLimit = !npc.npcShowList.empty();
            }
        });
        if (c.created) {
            EXPECT_EQ(npc.TotleNpcNum(), c.created);
        } else {
            EXPECT_EQ(npc.TotleNpcNum(), atLimit);  // none after the level's seconds
            EXPECT_GT(atLimit, 0);
            EXPECT_TRUE(presentAtLimit);
            EXPECT_EQ(npc.leaveNpcCnt, atLimit);  // those present stayed until they left
        }
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
    }
}

}  // namespace
