// Serving on a level panel: who gets a dish, the bubble's places and ticks, the combo, what a
// customer pays, coin piles tapped or collected, and the end of each leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManagerFood.h"
#include "data/StuffDataManager.h"
#include "data/UDataFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelNPCMgr.h"
#include "framework/TavroMonoUtil.h"
#include "level/LevelStuffMgr.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemVO.h"
#include "LevelFixture.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 64;

class ServingTest : public levelkit::LevelFixture {
protected:
    LevelNPCMgr* npc = nullptr;
    GameObject* station = nullptr;  // where served dishes start from

    // Starts the level and pools a picture for each of its dishes, as the dish stations do.
    void Open() {
        Start();
        npc = ui->npcMgr.get();
        station = PoolDishPictures();
    }

    // The order's value from the tables: the first goldNum entry (the stations stand at level 0)
    // of every station of each dish's recipe and stuff_gold.
    static int TableValue(const std::vector<int>& order) {
        int total = 0;
        for (int dish : order) {
            const UDataFood* food = DataManagerFood::Instance().GetFood(dish);
            std::vector<int> stations = food->stuff;
            for (int extra : food->StuffGoldIds()) stations.push_back(extra);
            for (int id : stations) {
                const std::string& cell = StuffDataManager::Instance().GetStuff(id)->goldNum;
                total += std::stoi(cell.substr(0, cell.find(';')));
            }
        }
        return total;
    }
    void ServeAll(NPCVO* seat) {
        for (int dish : std::vector<int>(seat->foodList)) EXPECT_TRUE(npc->CheckFood(dish, station->transform())) << dish;
    }
};

struct PayCase {
    const char* name;
    bool doubleGold;
};

class PaymentTest : public ServingTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PaymentTest, EachCustomerPaysItsOrdersValue) {
    Kinds({8001}, 200, 10);
    row->levelType = "1_4;1_4;1_4";
    row->countLib = "1_1;2_1;3_1";
    // One dish also earns for an extra station.
    DataManagerFood::Instance().GetFood(FoodLib().front())->stuff_gold =
        std::to_string(DataManagerFood::Instance().GetFood(FoodLib().back())->stuff.back());
    float factor = 1;
    if (GetParam().doubleGold) {
        LevelInfoManager::Instance().AddGameSkill(2003);
        factor = LevelInfoManager::Instance().GetGameSkillData(4)->effectVal;
        ASSERT_GT(factor, 1);
    }
    Open();
    ui->goldTargetPercent = 1;
    for (DoubleData& entry : ui->doubleDataArr) entry.percentAdd = 1;
    for (int customer = 0; customer < 4; ++customer) {
        SCOPED_TRACE("customer " + std::to_string(customer + 1));
        NPCVO* seat = WaitForCustomer();
        ASSERT_NE(seat, nullptr);
        ASSERT_FALSE(seat->foodList.empty());
        const int before = npc->GetGoldNum();
        const int expected = int(float(TableValue(seat->foodList)) * factor);
        ServeAll(seat);
        ASSERT_TRUE(h.Until([&] { return seat->state == NPCState::happyLeave; }, 64 * 5));
        EXPECT_EQ(npc->GetGoldNum() - before, expected);
        EXPECT_EQ(seat->curGoldNum, expected);
        ASSERT_TRUE(h.Until([&] { return seat->state == NPCState::NONE; }, 64 * 5));
    }
    EXPECT_EQ(npc->favorNum, 4);  // served with more than half their patience left
}

INSTANTIATE_TEST_SUITE_P(Boosters, PaymentTest,
                         ::testing::Values(PayCase{"Plain", false}, PayCase{"DoubleGold", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServingTest, TheLowerPatienceGetsTheDishAndThePatienceShareSetsThePayment) {
    Kinds({8001, 8002, 8003}, 20, 8);
    row->levelType = "1_3;1_3;1_3";
    row->waveTime = 2;
    row->interValTime = 0;
    row->foodLib = std::to_string(FoodLib().front());
    row->countLib = "1_1";
    Open();
    for (DoubleData& entry : ui->doubleDataArr) entry.percentAdd = 1;
    ASSERT_TRUE(h.Until([&] {
        int waiting = 0;
        for (auto& seat : npc->GetAllNpcVO()) waiting += seat->state == NPCState::WAIT;
        return waiting == 3;
    }, 64 * 20));
    auto inOrder = [&](size_t k) { return npc->GetAllNpcVO()[size_t(npc->npcShowList[k])].get(); };
    NPCVO* first = inOrder(0);
    NPCVO* second = inOrder(1);
    NPCVO* third = inOrder(2);
    const int dish = first->foodList.front();
    const int value = TableValue({dish});

    // The second and third have the least patience left, and as much: the earlier one of them.
    first->curWaitTime = 5;
    second->curWaitTime = third->curWaitTime = 7;
    h.Frame();
    EXPECT_TRUE(npc->CheckFood(dish, station->transform()));
    EXPECT_FALSE(second->NpcCanLeave);
    EXPECT_TRUE(first->NpcCanLeave && third->NpcCanLeave);
    // Of the two still waiting for it, the one with less patience left.
    third->curWaitTime = first->curWaitTime + 1;
    h.Frame();
    EXPECT_TRUE(npc->CheckFood(dish, station->transform()));
    EXPECT_FALSE(third->NpcCanLeave);
    EXPECT_TRUE(first->NpcCanLeave);

    // 30 % of the patience left pays the floor of 50 %, 80 % pays 80 %.
    struct Share {
        float left;
        int paid;
    };
    for (Share c : {Share{0.3f, int(float(value) * 0.5f)}, Share{0.8f, int(float(value) * 0.8f)}}) {
        first->curWaitTime = first->waitTime * (1 - c.left);
        EXPECT_EQ(first->CalculateNpcGetGoldCnt(), c.paid) << c.left;
    }
}

TEST_F(ServingTest, AServedDishGivesPatienceBackAndCalmsAnAngryCustomer) {
    Kinds({8001}, 20, 8);
    row->levelType = "1_1;1_1;1_1";
    row->waveTime = 0;
    const std::string dish = std::to_string(FoodLib().front());
    row->fixFood = dish + "_" + dish;  // the first customer's order: two dishes
    Open();
    NPCVO* seat = WaitForCustomer();
    ASSERT_NE(seat, nullptr);
    ASSERT_EQ(seat->foodList.size(), 2u);
    const double arrived = engine::Time::GameTime();
    ASSERT_TRUE(h.Until([&] { return seat->state == NPCState::AngerWait; }, 64 * 15));
    EXPECT_NEAR(engine::Time::GameTime() - arrived, 12, 2 * kFrame);
    EXPECT_TRUE(seat->foodBg->gameObject()->activeSelf());  // the warning shows
    const float used = seat->curWaitTime;
    EXPECT_TRUE(npc->CheckFood(seat->foodList[0], station->transform()));
    // A quarter of the patience (5 s) comes back when the dish is counted, 1.5 s after the tap.
    ASSERT_TRUE(h.Until([&] { return seat->state == NPCState::WAIT; }, 64 * 3));
    EXPECT_NEAR(seat->curWaitTime, used + 1.5 - 5, 2 * kFrame);
    EXPECT_EQ(npc->orderNum, 1);
    EXPECT_FALSE(seat->foodBg->gameObject()->activeSelf());
}

TEST_F(ServingTest, ADishTappedOnItsStationReachesTheCustomerAndIsPaid) {
    constexpr int kSoyMilk = 9002, kCups = 10004;
    Kinds({8001}, 200, 10);
    row->levelType = "1_1;1_1;1_1";
    row->foodLib = std::to_string(kSoyMilk);
    row->countLib = "1_1";
    Start();  // the kitchen pools its own dish pictures
    ui->goldTargetPercent = 1;
    npc = ui->npcMgr.get();
    NPCVO* seat = WaitForCustomer();
    ASSERT_NE(seat, nullptr);
    ASSERT_EQ(seat->foodList, (std::vector<int>{kSoyMilk}));
    StuffBindVO* cups = ui->stuffMgr->GetBindVO(kCups);
    ASSERT_NE(cups, nullptr);
    ASSERT_TRUE(h.Until([&] { return cups->GetItemVO(0)->GetItemState() == EnumManager::StuffItemState::COMPLETE; }, 64 * 10));
    engine::Transform* button = TavroMonoUtil::FindChild(cups->trans(), "ClickBtn");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::testkit::Tap(button->gameObject()->Path()));
    EXPECT_FALSE(seat->NpcCanLeave);  // the cup is on its way
    ASSERT_TRUE(h.Until([&] { return seat->state == NPCState::happyLeave; }, 64 * 5));
    EXPECT_EQ(npc->GetGoldNum(), TableValue({kSoyMilk}));
    EXPECT_EQ(npc->orderNum, 1);
}

TEST_F(ServingTest, BubblePlacesTicksAndTheLateRePlacing) {
    row->levelType = "1_0;1_0;1_0";  // nobody comes: the test drives seat 1's bubble itself
    Open();
    NPCFoodGroupVO* bubble = ui->stuffMgr->GetFoodGroup(0);
    ASSERT_NE(bubble, nullptr);
    const UDataFood* a = DataManagerFood::Instance().GetFood(FoodLib().front());
    const UDataFood* b = DataManagerFood::Instance().GetFood(FoodLib().back());
    auto pos = bubble->foodPosList;
    // One dish: the middle place; two: places 0 and 1, 25 lower; three: places 0, 1, 2.
    EXPECT_EQ(bubble->CalculateFoodPos(1, 0), pos[1]);
    EXPECT_EQ(bubble->CalculateFoodPos(2, 0), (engine::Vector3{pos[0].x, pos[0].y - 25, 0}));
    EXPECT_EQ(bubble->CalculateFoodPos(2, 1), (engine::Vector3{pos[1].x, pos[1].y - 25, 0}));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bubble->CalculateFoodPos(3, k), pos[size_t(k)]);

    // Two identical dishes and another: each serve of the twin takes the next slot in order.
    bubble->SetFood(0, a, 3);
    bubble->SetFood(1, a, 3);
    bubble->SetFood(2, b, 3);
    bubble->Show();
    auto& slots = bubble->GetNPCFoodList();
    auto iconY = [&](size_t k) { return slots[k]->foodTrans ? slots[k]->foodTrans->localPosition().y : -1e9f; };
    EXPECT_FLOAT_EQ(iconY(2), pos[2].y);
    int told = 0;
    auto moveBack = [&](NPCVO*) { ++told; };
    const double tap = engine::Time::GameTime();
    ASSERT_TRUE(bubble->CheckFood(a->id, station->transform(), moveBack, nullptr));
    EXPECT_EQ(slots[0]->isComplete, NPCFoodVO::kFlying);
    EXPECT_EQ(slots[1]->isComplete, NPCFoodVO::kWaiting);
    h.Frames(20);  // the second twin while the first is in the air
    ASSERT_TRUE(bubble->CheckFood(a->id, station->transform(), moveBack, nullptr));
    EXPECT_EQ(slots[1]->isComplete, NPCFoodVO::kFlying);
    EXPECT_FALSE(bubble->CheckFood(a->id, station->transform(), moveBack, nullptr));
    h.Frames(20);
    EXPECT_EQ(slots[0]->isComplete, NPCFoodVO::kServed);
    EXPECT_TRUE(slots[0]->completeObj->activeSelf());

    // 1.5 s after the first tap the bubble counts it once and the dish still waiting moves to the
    // two-dish place of its rank (the served twins are skipped); the second counts 0.3 s later.
    ASSERT_TRUE(h.Until([&] { return told == 1; }, 64 * 3));
    EXPECT_NEAR(engine::Time::GameTime() - tap, 1.5, kFrame + 1e-6);
    EXPECT_EQ(bubble->foodCount, 2);
    EXPECT_FLOAT_EQ(iconY(2), bubble->CalculateFoodPos(2, 0).y);
    EXPECT_FALSE(slots[0]->completeObj->activeSelf());
    ASSERT_TRUE(h.Until([&] { return told == 2; }, 64 * 3));
    EXPECT_EQ(bubble->foodCount, 1);
    EXPECT_FLOAT_EQ(iconY(2), bubble->CalculateFoodPos(1, 0).y);
    h.Frames(64 * 2);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(npc->GetDoubleHitNum(), 2);  // the two landings 0.3 s apart

    // A combo of 1 shows nothing; of 3, "+3" for 0.8 s.
    engine::GameObject* combo = bubble->doubleHitTran->gameObject();
    bubble->ShowDoubleHitNum(1);
    EXPECT_FALSE(combo->activeSelf());
    bubble->ShowDoubleHitNum(3);
    EXPECT_TRUE(combo->activeSelf());
    EXPECT_EQ(bubble->doubleHitTxt->text, "+3");
    h.Frames(50);
    EXPECT_TRUE(combo->activeSelf());
    h.Frames(2);
    EXPECT_FALSE(combo->activeSelf());
}

TEST_F(ServingTest, ComboKeepsAGapOfExactlyTheWindowAndStartsAgainAfterALongerOne) {
    row->levelType = "1_0;1_0;1_0";
    Open();
    const double window = ui->boubleHitTime;
    struct Step {
        double gap;  // seconds since the last landing
        int combo;
    };
    const Step steps[] = {{100, 1}, {1, 2}, {window, 3}, {0.5, 4}, {0.5, 5}, {0.5, 5}, {window + kFrame, 1}};
    for (const Step& s : steps) {
        npc->hitTime = engine::Time::GameTime() - s.gap;
        npc->CalculateDoubleHit();
        EXPECT_EQ(npc->GetDoubleHitNum(), s.combo) << s.gap;
    }
    // The panel's combo display empties once the window has passed.
    npc->hitTime = engine::Time::GameTime();
    npc->CalculateDoubleHit();
    npc->CalculateDoubleHit();
    EXPECT_TRUE(ui->doubleHitTxt->gameObject()->activeSelf());
    h.Frames(int(window * 64) + 1);
    EXPECT_FALSE(ui->doubleHitTxt->gameObject()->activeSelf());
}

TEST_F(ServingTest, ATappedPileEndsTheLeaveOnceAndTheLateFlightDoesNothing) {
    Kinds({8001}, 200, 10);
    row->levelType = "1_2;1_2;1_2";
    Open();
    NPCVO* seat = WaitForCustomer();
    ASSERT_NE(seat, nullptr);
    ServeAll(seat);
    ASSERT_TRUE(h.Until([&] { return seat->state == NPCState::happyLeave; }, 64 * 5));
    EXPECT_FALSE(npc->isCheckWin);  // paused while the coins wait
    NPCFoodGoldVO* pile = ui->stuffMgr->GetFoodGoldVO(seat->ind);
    ASSERT_FALSE(pile->GetGoldState());
    const int paid = npc->GetGoldNum();
    EXPECT_GT(paid, 0);

    h.Frames(32);  // 0.5 s after paying the player taps the pile
    const std::string path = "UIScene/Canvas/_NormalRoot/GameUI/NPCFoodGroup/NpcGoldParent/Gold" + std::to_string(seat->ind + 1);
    ASSERT_TRUE(engine::testkit::Tap(path));
    EXPECT_TRUE(pile->GetGoldState());
    ASSERT_TRUE(h.Until([&] { return npc->isCheckWin; }, 64 * 10));
    EXPECT_FALSE(pile->trans->gameObject()->activeSelf());
    // The 0.9 s flight found nothing to collect; the coins were counted once.
    h.Frames(64 * 3);
    EXPECT_EQ(npc->GetGoldNum(), paid);
    EXPECT_TRUE(npc->isCheckWin);
    EXPECT_FALSE(pile->trans->gameObject()->activeSelf());

    // Untapped, the pile flies by itself 0.9 s after paying and ends the leave when it lands.
    NPCVO* next = WaitForCustomer();
    ASSERT_NE(next, nullptr);
    ServeAll(next);
    ASSERT_TRUE(h.Until([&] { return next->state == NPCState::happyLeave; }, 64 * 5));
    NPCFoodGoldVO* second = ui->stuffMgr->GetFoodGoldVO(next->ind);
    h.Frames(55);  // 0.9 s, within a frame
    EXPECT_FALSE(second->GetGoldState());
    EXPECT_FALSE(npc->isCheckWin);
    h.Frames(3);
    EXPECT_TRUE(second->GetGoldState());
    ASSERT_TRUE(h.Until([&] { return npc->isCheckWin; }, 64 * 10));
}

// A served dish counts as guided only when it is the dish the first-dish hint pointed at for
// serving; the level keeps its hint while another guided dish is left.
TEST_F(ServingTest, OnlyTheDishTheHintPointedAtIsRecordedAsGuided) {
    Kinds({8001}, 200, 10);
    row->levelType = "1_1;1_1;1_1";
    const std::vector<int> dishes = FoodLib();
    ASSERT_GE(dishes.size(), 2u);
    const int a = dishes[0], b = dishes[1];
    for (int dish : {a, b}) DataManagerFood::Instance().GetFood(dish)->isFirstGuide = true;
    row->fixFood = std::to_string(a) + "_" + std::to_string(b) + "_" + std::to_string(a);
    int hinted = 0;
    LevelLinks::Get().guideFoodId = [&] { return hinted; };
    Open();
    ASSERT_TRUE(ui->levelMgr->isExistFoodGuide);
    NPCVO* seat = WaitForCustomer();
    ASSERT_NE(seat, nullptr);
    struct Case {
        const char* name;
        int hinted, served;
        bool aRecorded, bRecorded;
    };
    const Case cases[] = {
        {"no hint given", 0, a, false, false},
        {"another dish hinted", a, b, false, false},
        {"the hinted dish", a, a, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hinted = c.hinted;
        ASSERT_TRUE(npc->CheckFood(c.served, station->transform()));
        EXPECT_EQ(DataManagerFood::Instance().IsFirstGuide(a), c.aRecorded);
        EXPECT_EQ(DataManagerFood::Instance().IsFirstGuide(b), c.bRecorded);
        EXPECT_TRUE(ui->levelMgr->isExistFoodGuide);  // b still needs its guide
    }
}

}  // namespace
