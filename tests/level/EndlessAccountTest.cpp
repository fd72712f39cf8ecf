// The endless level's settle on a level of the shipped content: what a score pays, the best score
// kept, the links it calls (advert, game-over log, popup, scene change), and closing once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Input.h"
#include "framework/UConstants.h"
#include "level/EndlessAccount.h"
#include "LevelFixture.h"

namespace {

// Settles an endless level with a chosen score and checks what the player is paid, what is stored
// and which links are called. The fixture replaces the links with recorders that write into one
// Settled, then opens the level. Each test puts a score into the customer manager, shows the
// settle panel and looks it up by this path. The panel has to be closed, and the frames for its
// removal run, before the next settle, or the lookup could find the old one.
constexpr const char* kPanel = "UIScene/Canvas/_PopupRoot/EndlessAccount";

struct Settled {
    std::vector<int> adverts;
    struct Log {
        bool isWin;
        float score;
        int coins;
    };
    std::vector<Log> logs;
    int popupCloses = 0;
    int loads = 0;
};

class EndlessAccountTest : public levelkit::LevelFixture {
protected:
    Settled calls;

    // The recorders are installed after the base SetUp and before Start, so the level already
    // opens with them in place.
    void SetUp() override {
        LevelFixture::SetUp();
        LevelLinks::Links& l = LevelLinks::Get();
        l.playADV = [this](EnumManager::VideoType pos, std::function<void()> ok, std::function<void()> fail) {
            calls.adverts.push_back(int(pos));
            // The advert is asked for without callbacks, so the settle does not wait for its
            // outcome.
            EXPECT_FALSE(ok);
            EXPECT_FALSE(fail);
        };
        l.sendGameOverLog = [this](bool win, int, float, float score, int, int coins) {
            calls.logs.push_back({win, score, coins});
        };
        // The callback that comes with the close is never run here, so the panel has to disappear
        // and the scene has to change without it.
        l.popupClose = [this](engine::GameObject* pop, bool, std::function<void()>) {
            EXPECT_NE(pop, nullptr);
            ++calls.popupCloses;
        };
        l.endlessAccountLoadUI = [this] { ++calls.loads; };
        Start();
    }

    // The score is the customer manager's goldNum, so it must be written before Show reads it.
    // Gives null if no panel appeared at the path.
    EndlessAccount* Settle(int score) {
        ui->npcMgr->goldNum = score;
        EndlessAccount::Show(ui->levelMgr.get(), ui->npcMgr.get());
        engine::GameObject* go = engine::testkit::FindByPath(kPanel);
        return go ? go->GetComponent<EndlessAccount>() : nullptr;
    }
};

TEST_F(EndlessAccountTest, ScorePaysCoinsAndDiamondsAndKeepsTheBest) {
    struct Case {
        int score, coins, diamonds;
    };
    const int level = row->level;
    int best = 0;
    // Coins are the score times 1.2, rounded down: 1234 gives 1480.8, paid as 1480. Diamonds are
    // one per full 100 points, at most 20: 1234 gives 12, while 2100 would give 21 and pays 20.
    // The last 95 comes after 5000 to show that a low score still pays but does not replace the
    // best.
    for (Case c : {Case{0, 0, 0}, Case{95, 114, 0}, Case{1234, 1480, 12}, Case{2100, 2520, 20}, Case{5000, 6000, 20},
                   Case{95, 114, 0}}) {
        SCOPED_TRACE(c.score);
        // Balances carry over from case to case, so only the difference to these readings is the
        // pay of this settle.
        int coinsBefore = ChapterDataManager::Instance().GetChapterMoney();
        int diamondsBefore = DataManager::getCount(UConstants::DIAMOND_ID);
        EndlessAccount* panel = Settle(c.score);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(ChapterDataManager::Instance().GetChapterMoney() - coinsBefore, c.coins);
        EXPECT_EQ(DataManager::getCount(UConstants::DIAMOND_ID) - diamondsBefore, c.diamonds);
        EXPECT_EQ(panel->awardNumTxt->text, std::to_string(c.coins));
        EXPECT_EQ(panel->diamondObj->activeSelf(), c.diamonds > 0);
        if (c.diamonds > 0) {
            EXPECT_EQ(panel->diamondNumTxt->text, std::to_string(c.diamonds));
        }
        best = std::max(best, c.score);
        EXPECT_EQ(DataManagerLevel::GetEndLessScore(level), best);  // a lower score keeps the best
        ASSERT_FALSE(calls.logs.empty());
        EXPECT_TRUE(calls.logs.back().isWin);
        EXPECT_EQ(calls.logs.back().score, float(c.score));
        EXPECT_EQ(calls.logs.back().coins, c.coins);
        EXPECT_EQ(calls.adverts.back(), int(EnumManager::VideoType::无尽关卡赢的界面));
        panel->CloseUI();
        h.Frames(64);
        EXPECT_EQ(engine::testkit::FindByPath(kPanel), nullptr);
    }
    // The overload without a level gives the stored text itself, in the form level_score.
    EXPECT_EQ(DataManagerLevel::GetEndLessScore(), std::to_string(level) + "_5000");
}

// The button, then the back key, or the back key, then the button: one close, one scene change,
// 0.3 s after the first.
TEST_F(EndlessAccountTest, ClosesOnceWhicheverComesFirst) {
    for (bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst);
        // The counts are compared with exact numbers, so each round must start from zero.
        calls = {};
        EndlessAccount* panel = Settle(300);
        ASSERT_NE(panel, nullptr);
        h.Frame();
        if (buttonFirst) ASSERT_TRUE(engine::testkit::Tap(std::string(kPanel) + "/Window/CloseBtn"));
        else engine::testkit::Back();
        h.Frame();
        EXPECT_TRUE(panel->IsClosing());
        // The other way of closing comes while the panel is already closing and must add nothing.
        // The result of the second tap is not checked, since the counts below must hold whether or
        // not the button still takes it.
        if (buttonFirst) engine::testkit::Back();
        else engine::testkit::Tap(std::string(kPanel) + "/Window/CloseBtn");
        // With a delay of 0.3 s this is int(12.8) = 12 frames; with the frame already run that is
        // about 0.2 s, so the scene change must still be ahead. The 64 frames further down go well
        // past it.
        h.Frames(int(64 * (EndlessAccount::kCloseDelay - 0.1)));
        EXPECT_EQ(calls.loads, 0);
        EXPECT_EQ(calls.popupCloses, 1);
        h.Frames(64);
        EXPECT_EQ(calls.loads, 1);
        EXPECT_EQ(engine::testkit::FindByPath(kPanel), nullptr);
    }
}

}  // namespace
