// A level's result on a level panel: the target tested when the limit is used up, the result a
// collected-coins pause later, the lose conditions with their banner, the rescue items (more
// customers, more time, a cleared lose counter), the offer declined, the endless settle, and the
// causes of a loss counted once for the dynamic difficulty. The result, banner and offer links are
// recorded; the offer uses its item or is declined as each test says.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "data/LevelDataSup.h"
#include "data/PlayerPrefKey.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Input.h"
#include "framework/UPlayerUtils.h"
#include "level/EndlessAccount.h"
#include "level/GameStateManger.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"
#include "LevelFixture.h"

namespace {

using ItemType = EnumManager::eItemType;
using Lost = EnumManager::LevelLostCondition;

constexpr double kFrame = 1.0 / 64;

struct Result {
    int figure;
    bool won;
    double at;  // game time
};
struct Offer {
    ItemType kind;
    double at;
};
struct Banner {
    Lost lost;
    engine::Transform* node;
};

class LevelResultTest : public levelkit::LevelFixture {
protected:
    std::vector<Result> results;
    std::vector<Offer> offers;
    std::vector<Banner> banners;
    std::vector<bool> useItem;  // per offer in turn: use its item (else decline)
    std::function<void()> answer;  // the open offer's answer
    int failCountBefore = 0;

    void SetUp() override {
        LevelFixture::SetUp();
        LevelLinks::Links& l = LevelLinks::Get();
        l.winUIShow = [this](GameLevelMgr*, int figure, bool won, LevelNPCMgr*) {
            results.push_back({figure, won, Now()});
        };
        l.failUIShow = [this](Lost lost, engine::Transform* node, std::function<void()> onClose) {
            banners.push_back({lost, node});
            onClose();
        };
        // The offer is answered after the frame, as a panel's button would be.
        l.useItemUIShow = [this](ItemType kind, std::function<void()> cancel, std::function<void(ItemType)> use,
                                 GameLevelMgr*) {
            const size_t n = offers.size();
            offers.push_back({kind, Now()});
            if (n < useItem.size() && useItem[n]) answer = [use, kind] { use(kind); };
            else answer = cancel;
        };
        failCountBefore = FailCount();
        row->waveTime = 1;
        row->interValTime = 0;
    }

    static double Now() { return engine::Time::GameTime(); }
    static int FailCount() { return UPlayerUtils::GetInt(PlayerPrefKey::UserFailCount, 0); }
    static std::string FailCauses() { return UPlayerUtils::GetString(PlayerPrefKey::UserFailType, ""); }
    LevelNPCMgr& Npc() const { return *ui->npcMgr; }
    static GameStateType State() { return GameStateManger::Instance().GetGameState(); }
    // Steps frames until done(), answering an open offer after each frame.
    bool Until(const std::function<bool()>& done, int seconds) {
        return h.Until(
            [&] {
                if (auto a = std::exchange(answer, nullptr)) a();
                return done();
            },
            64 * seconds);
    }
    // Steps until the result screen has been asked for `count` times, calling each() every frame.
    bool UntilResults(size_t count, int seconds, const std::function<void()>& each = {}) {
        return Until(
            [&] {
                if (each) each();
                return results.size() >= count;
            },
            seconds);
    }
    // Steps until an offer has been made and answered.
    bool UntilOffer(int seconds) {
        return Until([&] { return !offers.empty() && !answer; }, seconds);
    }
    void Close() {
        UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
        h.Frame();
        ui = nullptr;
    }
};

TEST_F(LevelResultTest, ACustomerCountLevelTestsItsTargetAtTheLastLeave) {
    struct Case {
        int stars;
        int coins;  // counted by the seventh leave
        bool won;
    };
    // A coin target of 125: with three stars earned, 100 coins do.
    const Case cases[] = {{3, 100, true}, {3, 99, false}, {0, 124, false}, {0, 125, true}};
    Kinds({8001, 8002, 8003, 8004}, 4, 2);
    row->levelType = "1_8;1_8;1_8";
    row->levelTarget = "1_125;1_125;1_125";
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars) + ", coins " + std::to_string(c.coins));
        results.clear();
        offers.clear();
        LevelDataSup::SetPassLevelStar(row, c.stars, false);
        const int failsBefore = FailCount();
        Start();
        double lastLeave = -1;
        int pendingEarly = 0;
        ASSERT_TRUE(UntilResults(1, 120, [&] {
            if (Npc().leaveNpcCnt < 8 && !Npc().isCheck) ++pendingEarly;
            if (Npc().leaveNpcCnt == 7 && Npc().GetGoldNum() == 0) Npc().setGoldNum(c.coins);
            if (Npc().leaveNpcCnt == 8 && lastLeave < 0) lastLeave = Now();
        }));
        EXPECT_EQ(pendingEarly, 0);  // no test before the eighth customer had gone
        EXPECT_EQ(Npc().TotleNpcNum(), 8);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].figure, c.coins);
        EXPECT_EQ(results[0].won, c.won);
        // The counter's coins are collected 0.5 s after the test, the result comes 2.4 s later.
        EXPECT_GE(results[0].at - lastLeave, 2.9 - 1e-6);
        EXPECT_LE(results[0].at - lastLeave, 2.9 + 2 * kFrame);
        EXPECT_EQ(State(), GameStateType::Over);
        EXPECT_TRUE(Npc().isAccount);
        if (c.won) {
            EXPECT_TRUE(offers.empty());
            EXPECT_EQ(FailCount(), failsBefore);
        } else {
            ASSERT_EQ(offers.size(), 1u);  // declined: the result screen as lost with the counter
            EXPECT_EQ(offers[0].kind, ItemType::Target_NotEnought);
            EXPECT_EQ(FailCount(), failsBefore + 1);
        }
        h.Frames(64 * 5);
        EXPECT_EQ(results.size(), 1u);  // settled once
        Close();
    }
}

TEST_F(LevelResultTest, TheLastCustomerLeavingAngryAtTheLeaveLimitIsDecidedByTheTarget) {
    Kinds({8001, 8002, 8003, 8004}, 4, 2);
    row->levelType = "1_8;1_8;1_8";
    row->levelTarget = "1_125;1_125;1_125";
    row->lostCondition = "4;4;4";
    row->discardCnt = 8;  // the eighth angry leave reaches it
    Start();
    ASSERT_TRUE(UntilResults(1, 120));
    EXPECT_EQ(Npc().npcLeaveNum, 8);
    EXPECT_TRUE(banners.empty());
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].kind, ItemType::Target_NotEnought);
    EXPECT_FALSE(results[0].won);
    // One loss, coins short; the broken leave limit of the pending test counts nothing.
    EXPECT_EQ(FailCount(), failCountBefore + 1);
    EXPECT_EQ(FailCauses(), "3");
}

TEST_F(LevelResultTest, TheTimeRescueSetsTheClockAndCustomersComeAsLongAgain) {
    Kinds({8001, 8002, 8003, 8004}, 4, 2);
    row->levelType = "2_20;2_20;2_20";
    row->levelTarget = "1_1000;1_1000;1_1000";
    useItem = {true, false};
    Start();
    std::vector<double> arrivals;  // seconds of play
    int created = 0;
    double usedAt = -1;
    auto watch = [&] {
        if (Npc().TotleNpcNum() > created) {
            created = Npc().TotleNpcNum();
            arrivals.push_back(Play());
        }
    };
    ASSERT_TRUE(Until([&] {
        watch();
        return !offers.empty() && !answer;
    }, 40));
    EXPECT_EQ(offers[0].kind, ItemType::TIME_NotEnough);
    // Used in the offer: the clock stands at the item's 15 s (shipped), the level runs again.
    usedAt = Now();
    EXPECT_EQ(ui->downTime, 15);
    EXPECT_EQ(ui->npcNumTxt->text, "15");
    EXPECT_FALSE(ui->showLostUI);
    EXPECT_FALSE(ui->emptyObj->activeSelf());
    EXPECT_EQ(State(), GameStateType::Running);
    EXPECT_FLOAT_EQ(Npc().levelTime, 35);
    EXPECT_TRUE(Npc().isCheck);
    EXPECT_FALSE(Npc().isAccount);
    EXPECT_TRUE(results.empty());
    const size_t before = arrivals.size();

    ASSERT_TRUE(UntilResults(1, 40, watch));
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1].kind, ItemType::TIME_NotEnough);
    EXPECT_NEAR(offers[1].at - usedAt, 15 + 2.9, 2 * kFrame);
    EXPECT_FALSE(results[0].won);
    // Customers came for the 15 s more, and none after.
    ASSERT_GT(arrivals.size(), before);
    EXPECT_GT(arrivals.back(), 30);
    EXPECT_LT(arrivals.back(), 35);
    EXPECT_EQ(Npc().ItemUseDic(), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(LevelResultTest, TheCustomersRescueShowsThreeToComeAndLetsExactlyThreeCome) {
    Kinds({8001, 8002, 8003, 8004}, 4, 2);
    row->levelType = "1_3;1_3;1_3";
    row->levelTarget = "1_1000;1_1000;1_1000";
    useItem = {true, false};
    Start();
    ASSERT_TRUE(UntilOffer(60));
    EXPECT_EQ(offers[0].kind, ItemType::Target_NotEnought);
    EXPECT_EQ(Npc().TotleNpcNum(), 3);
    EXPECT_EQ(ui->npcNumTxt->text, "3");
    EXPECT_EQ(ui->npcTotalCnt, 3);
    EXPECT_EQ(Npc().NPCCnt, 6);
    EXPECT_EQ(State(), GameStateType::Running);

    ASSERT_TRUE(UntilResults(1, 60));
    EXPECT_EQ(Npc().TotleNpcNum(), 6);
    EXPECT_EQ(Npc().leaveNpcCnt, 6);
    EXPECT_EQ(ui->npcNumTxt->text, "0");
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1].kind, ItemType::Target_NotEnought);
    EXPECT_EQ(results[0].figure, 0);
    EXPECT_FALSE(results[0].won);
    // Two losses, each counted once.
    EXPECT_EQ(FailCount(), failCountBefore + 2);
}

TEST_F(LevelResultTest, TheAngryRescueFillsEveryPatienceAndCountsAngerFromZero) {
    Kinds({8001, 8002, 8003, 8004}, 20, 8);  // angry 12 s after arriving
    row->levelType = "1_8;1_8;1_8";
    row->lostCondition = "3;3;3";
    row->discardCnt = 2;
    useItem = {true, false};
    Start();
    ASSERT_TRUE(UntilOffer(40));
    // The banner pointed at the second angry customer, then the offer for the broken condition.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].lost, Lost::NPCAngerNum);
    ASSERT_NE(Npc().angerModelObj.get(), nullptr);
    EXPECT_EQ(banners[0].node, Npc().angerModelObj->transform());
    EXPECT_EQ(offers[0].kind, ItemType::ConditionFail);
    int present = 0;
    for (auto& seat : Npc().GetAllNpcVO()) {
        if (seat->state == NPCState::NONE) continue;
        ++present;
        EXPECT_EQ(seat->curWaitTime, 0) << "seat " << seat->ind;
    }
    EXPECT_EQ(present, 4);
    EXPECT_EQ(Npc().npcAngerNum, 0);
    EXPECT_FALSE(Npc().isAccount);
    EXPECT_EQ(State(), GameStateType::Running);
    EXPECT_EQ(FailCount(), failCountBefore + 1);
    EXPECT_EQ(FailCauses(), "1");
    h.Frame();
    for (auto& seat : Npc().GetAllNpcVO())
        if (seat->state != NPCState::NONE) {
            EXPECT_EQ(seat->state, NPCState::WAIT) << "seat " << seat->ind;
        }

    // Made full at once, the four turn angry again in one frame: the second loss, declined.
    ASSERT_TRUE(UntilResults(1, 40));
    EXPECT_EQ(banners.size(), 2u);
    EXPECT_EQ(offers.size(), 2u);
    EXPECT_EQ(Npc().npcAngerNum, 4);
    EXPECT_FALSE(results[0].won);
    EXPECT_EQ(FailCount(), failCountBefore + 2);
    EXPECT_EQ(Npc().ItemUseDic(), (std::vector<std::pair<int, int>>{{3, 1}}));
}

TEST_F(LevelResultTest, ALimitUsedUpWhileTheLoseConditionShowsIsTestedAfterTheRescue) {
    struct Case {
        const char* levelType;
        ItemType limit;
    };
    Kinds({8001, 8002, 8003, 8004}, 4, 2);
    row->levelTarget = "1_1000;1_1000;1_1000";
    row->lostCondition = "2;2;2";
    row->discardCnt = 1;
    for (Case c : {Case{"2_20;2_20;2_20", ItemType::TIME_NotEnough}, Case{"1_2;1_2;1_2", ItemType::Target_NotEnought}}) {
        SCOPED_TRACE(c.levelType);
        row->levelType = c.levelType;
        offers.clear();
        results.clear();
        useItem = {true, false};
        Start();
        // The frame that breaks the limit also uses up the level: its clock's last second, or
        // the end of its last leave.
        if (c.limit == ItemType::TIME_NotEnough) {
            ASSERT_TRUE(h.Until([&] { return ui->downTime == 1; }, 64 * 30));
            ui->waitTime = 1;
        } else {
            NPCVO* last = nullptr;
            ASSERT_TRUE(h.Until([&] {
                for (auto& seat : Npc().GetAllNpcVO())
                    if (seat->state == NPCState::AngerWait) last = seat.get();
                return Npc().leaveNpcCnt == 1 && last;
            }, 64 * 30));
            last->curWaitTime = last->waitTime;  // leaves in the next step
        }
        Npc().foodDiscardNum(1);
        ASSERT_TRUE(UntilOffer(1));
        EXPECT_EQ(offers[0].kind, ItemType::ConditionFail);
        EXPECT_FALSE(Npc().isCheck);  // the limit's test began in the same frame
        ASSERT_TRUE(UntilResults(1, 10));
        ASSERT_EQ(offers.size(), 2u);
        EXPECT_EQ(offers[1].kind, c.limit);
        EXPECT_FALSE(results[0].won);
        Close();
    }
}

TEST_F(LevelResultTest, APileTappedInItsWindowThenTheBurntLimit) {
    Kinds({8001}, 200, 10);
    row->levelType = "1_8;1_8;1_8";
    row->lostCondition = "1;1;1";
    row->discardCnt = 2;
    Start();
    engine::GameObject* station = PoolDishPictures();
    NPCVO* seat = WaitForCustomer();
    ASSERT_NE(seat, nullptr);
    for (int dish : std::vector<int>(seat->foodList)) ASSERT_TRUE(Npc().CheckFood(dish, station->transform()));
    ASSERT_TRUE(h.Until([&] { return seat->state == NPCState::happyLeave; }, 64 * 5));
    EXPECT_FALSE(Npc().isCheckWin);
    h.Frames(32);  // tapped 0.5 s after paying, before its own flight
    ASSERT_TRUE(engine::testkit::Tap("UIScene/Canvas/_NormalRoot/GameUI/NPCFoodGroup/NpcGoldParent/Gold" +
                                     std::to_string(seat->ind + 1)));
    ASSERT_TRUE(h.Until([&] { return Npc().isCheckWin; }, 64 * 10));

    // The kitchen reports two burnt items: the lose test acts in the next frame.
    engine::GameObject* burnt = engine::GameObject::Create("Burnt", ui->transform());
    Npc().foodStickNum(1);
    Npc().foodSticlObj(burnt);
    h.Frame();
    EXPECT_TRUE(banners.empty());
    Npc().foodStickNum(1);
    ASSERT_TRUE(UntilResults(1, 1));
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].lost, Lost::StickNum);
    EXPECT_EQ(banners[0].node, burnt->transform());
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].kind, ItemType::ConditionFail);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].won);
    EXPECT_EQ(State(), GameStateType::Over);
    EXPECT_EQ(FailCauses(), "0");
}

TEST_F(LevelResultTest, WithoutTheScreensTheBannerIsSkippedAndTheOfferDeclined) {
    LevelLinks::Get().failUIShow = nullptr;
    LevelLinks::Get().useItemUIShow = nullptr;
    Kinds({8001}, 200, 10);
    row->levelType = "1_8;1_8;1_8";
    row->lostCondition = "2;2;2";
    row->discardCnt = 1;
    Start();
    // No object to point at: logged, and the offer comes at once (declined without the economy).
    Npc().foodDiscardNum(1);
    h.Frame();
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "模型查找失败"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].won);
    EXPECT_EQ(FailCount(), failCountBefore);  // a discard limit is no difficulty cause
}

TEST_F(LevelResultTest, ATimedLevelCollectsEveryWaitingPileAndShowsItsResultOnce) {
    Kinds({8001}, 200, 10);
    row->levelType = "2_5;2_5;2_5";
    row->levelTarget = "1_0;1_0;1_0";
    Start();
    // Two piles still hold coins when the time runs out, as just after their customers paid.
    auto piles = ui->stuffMgr->GetNPCFoodGoldVO();
    ASSERT_GE(piles.size(), 2u);
    ASSERT_TRUE(h.Until([&] { return ui->downTime == 1; }, 64 * 10));
    piles[0]->SetFoodGoldAnim(5);
    piles[1]->SetFoodGoldAnim(7);
    ASSERT_TRUE(h.Until([&] { return ui->showLostUI; }, 64 * 2));
    const double timeOut = Now();
    ASSERT_TRUE(UntilResults(1, 10));
    EXPECT_TRUE(piles[0]->GetGoldState());
    EXPECT_TRUE(piles[1]->GetGoldState());
    EXPECT_GT(results[0].at - timeOut, 2.9);  // 0.5 s, the coins' flight, 2.4 s
    EXPECT_TRUE(results[0].won);
    h.Frames(64 * 5);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(LevelResultTest, AnActivityLevelEndsOnItsSettleScreen) {
    std::vector<bool> settled;
    LevelLinks::Get().activitySettleShow = [&](GameLevelMgr*, bool won) { settled.push_back(won); };
    Kinds({8001}, 4, 2);
    row->isAcLevel = true;
    row->levelType = "1_1;1_1;1_1";
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        settled.clear();
        offers.clear();
        row->levelTarget = won ? "1_0;1_0;1_0" : "1_1000;1_1000;1_1000";
        Start();
        ASSERT_TRUE(Until([&] { return !settled.empty(); }, 30));
        EXPECT_EQ(settled, std::vector<bool>{won});
        EXPECT_EQ(offers.size(), won ? 0u : 1u);  // a loss offers the rescue first
        EXPECT_TRUE(results.empty());
        Close();
    }
}

TEST_F(LevelResultTest, BrokenRowsNeverBlockTheLevel) {
    // An unknown lose condition holds; an unknown target type counts as won. Each is logged once.
    Kinds({8001}, 4, 2);
    row->levelType = "1_1;1_1;1_1";
    row->lostCondition = "7;7;7";
    row->levelTarget = "9_10;9_10;9_10";
    Start();
    ASSERT_TRUE(UntilResults(1, 30));
    EXPECT_TRUE(results[0].won);
    EXPECT_TRUE(offers.empty());
    auto times = [&](const std::string& line) {
        const std::string text = h.log.Text();
        int n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(times("表格数据填写错误:"), 1);
    EXPECT_EQ(times("胜利条件填写错误："), 1);
}

TEST_F(LevelResultTest, AnEndlessLevelIsSettledAtItsTimeOrAfterItsBanner) {
    UDataLevel* endless = nullptr;
    for (UDataLevel* r : DataManagerLevel::Instance().GetAllLevelData())
        if (r->specialLevel && r->chapter == row->chapter) endless = r;
    ASSERT_NE(endless, nullptr);
    row = endless;
    struct Case {
        const char* lostCondition;
        size_t banners;
    };
    for (Case c : {Case{"0;0;0", 0}, Case{"3;3;3", 1}}) {
        SCOPED_TRACE(c.lostCondition);
        banners.clear();
        Kinds({8001, 8002, 8003, 8004}, 6, 4);
        row->levelType = "2_30;2_30;2_30";
        row->lostCondition = c.lostCondition;
        row->discardCnt = 1;
        Start();
        auto settled = [] {
            engine::GameObject* go = engine::testkit::FindByPath("UIScene/Canvas/_PopupRoot/EndlessAccount");
            return go && go->activeInHierarchy();
        };
        ASSERT_TRUE(h.Until(settled, 64 * 40));
        EXPECT_EQ(banners.size(), c.banners);
        EXPECT_TRUE(offers.empty());
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(State(), GameStateType::Over);
        if (c.banners) EXPECT_GT(ui->downTime, 0);  // ended by the angry customer, before its time
        else EXPECT_EQ(ui->downTime, 0);
        UPanelManager::Instance()->HidePanel(EndlessAccount::C_NAME, true);
        Close();
    }
}

}  // namespace
