// The contest's views from the idle screen: the locked button, the contest guide into the
// sign-up, the table with its rows and the jump to the player's row, the countdown that ends the
// season in the table, the result with its rewards paid once, and a kill in the middle of the
// payment.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "IdleScreenFixture.h"
#include "data/DataManager.h"
#include "data/DataManagerTime.h"
#include "data/PlayerPrefKey.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "engine/testing/TempDir.h"
#include "framework/LocalizationManager.h"
#include "framework/UPlayerUtils.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapPoint.h"
#include "idle/AutoOfflineWindows.h"
#include "idle/AutoRankApplyWindows.h"
#include "idle/AutoRankDataManager.h"
#include "idle/AutoRankSettWindows.h"
#include "idle/AutoRankWindows.h"
#include "idle/RankItem.h"
#include "kit/ItemIcon.h"
#include "kit/UIManager.h"
#include "screens/GuideDataManager.h"
#include "screens/NoticeGuide.h"

namespace {

using idletest::kPopup;
using idletest::kScreen;

constexpr int kDiamond = 1, kIdleCoin = 25;

// Each test starts with the four reward tiers loaded. The helpers then put the player, the rivals
// and the season's end where the test needs them.
class AutoRankWindowsTest : public idletest::IdleScreenFixture {
protected:
    void SetUp() override {
        IdleScreenFixture::SetUp();
        Tiers();
    }
    // Four tiers: 100 diamonds and 5000 coins for the first place, then less, the last tier one
    // reward only.
    static void Tiers() {
        // Tiers are split by "|", the rewards inside a tier by ",", and each reward is an item id
        // and a count. So "1_60,25_3000" is 60 of kDiamond and 3000 of kIdleCoin. The last tier,
        // "1_10", is where the +10 in the settlement tests comes from.
        ASSERT_TRUE(UDataManager::ParseConfig(
            "UDataBaseConfig", R"([{"id": 26001, "name": "", "autoRewardStr": "1_100,25_5000|1_60,25_3000|1_30,25_1000|1_10",)"
                               R"( "baseBuffCost": 1000, "buffCostC": 3}])"));
        AutoRankDataManager::Instance().Init();
    }
    static AutoRankDataManager& Rank() { return AutoRankDataManager::Instance(); }
    void TapRank() {
        ASSERT_TRUE(engine::testkit::Tap(std::string(kScreen) + "RankBtn"));
        Seconds(0.5);
    }
    // Gives 0 when no guide exists, it is hidden or it has no step, so a comparison fails cleanly
    // instead of following a null pointer.
    static int StepShown() {
        NoticeGuide* guide = UPanelBase<NoticeGuide>::Instance();
        return guide && NoticeGuide::IsShow() && guide->guideStep ? guide->guideStep->step : 0;
    }
    // Every rival far ahead of the player, who ranks 50th.
    static void RivalsAbove() {
        // The list is cleared only after the new incomes are saved, so rows built earlier can't
        // hide them from the next read.
        Rank().GetRankDataList();
        std::string incomes;
        // Adding i keeps the incomes distinct, so no two rivals tie.
        for (int i = 0; i < AutoRankDataManager::kRivalCount; ++i) incomes += (i ? ";" : "") + std::to_string(1e12 + i);
        UPlayerUtils::Save(PlayerPrefKey::AutoAirBene, incomes);
        Rank().rankDataList.clear();
    }
    // Signed up `seconds` before the season's end.
    static void SignedUpEndingIn(int seconds) {
        // The end time is written after the sign-up, so nothing the sign-up may store there can
        // replace it. With 0 seconds the season is over at the next show.
        Rank().SetApplyRank(true);
        DataManagerTime::Instance().AddTime(PlayerPrefKey::AutoRankEndTime, 0, EnumManager::TimeType::分);
        DataManagerTime::Instance().AddTime(PlayerPrefKey::AutoRankEndTime, seconds, EnumManager::TimeType::秒);
    }
};

TEST_F(AutoRankWindowsTest, BelowTheThresholdTheButtonOnlyToasts) {
    // One below the 1e6 that the toast names.
    SetMoney(999999);
    Show();
    TapRank();
    EXPECT_TRUE(Toasted("AutoRankLock", {UFormatArg(UIManager::FormatAutoData(1e6))}));
    EXPECT_EQ(Panel(AutoRankApplyWindows::C_NAME), nullptr);
    EXPECT_FALSE(Rank().IsApplyRank());
    EXPECT_TRUE(AutoModeUI::Live()->rankRedPoint->activeSelf()) << "not signed up";
}

TEST_F(AutoRankWindowsTest, AtTheThresholdTheGuideLeadsIntoTheSignUp) {
    // Saved before Show, so the screen opens with this guide still to be played.
    UPlayerUtils::Save(GuideDataManager::AutoGuideKey(EnumManager::AutoGuideType::比赛), 0);
    SetMoney(1e6);
    Show();
    Seconds(0.5);
    ASSERT_EQ(StepShown(), 43);
    NoticeGuide* guide = UPanelBase<NoticeGuide>::Instance();
    // The touch goes to a point on the screen, not to a named object. The finger's tip is used if
    // there is one, otherwise the tap point of the guide's button.
    auto tip = guide->FingerTip();
    if (!tip) tip = engine::TapPointOf(guide->clickBtn->gameObject());
    ASSERT_TRUE(tip && engine::testkit::TouchAt(*tip));
    Seconds(1);
    ASSERT_EQ(StepShown(), 44);
    EXPECT_NE(Panel(AutoRankApplyWindows::C_NAME), nullptr);
    EXPECT_EQ(guide->path1Tran->gameObject()->name(), "Info");
    EXPECT_FALSE(Rank().IsApplyRank()) << "the guide's tap opens the sign-up, nothing more";
}

TEST_F(AutoRankWindowsTest, SigningUpOpensTheTableWithThePlayersRowInView) {
    SetMoney(1e6);
    Show();
    TapRank();
    ASSERT_NE(Panel(AutoRankApplyWindows::C_NAME), nullptr);
    ASSERT_TRUE(engine::testkit::Tap(std::string(kPopup) + "AutoRankApplyWindows/PopAnim/ApplyBtn"));
    Seconds(0.5);
    EXPECT_TRUE(Rank().IsApplyRank());
    EXPECT_FALSE(AutoModeUI::Live()->rankRedPoint->activeSelf());
    AutoRankWindows* table = AutoRankWindows::Shown();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->curRankItemUIList.size(), 50u);
    const int mine = table->curRankIndex;
    ASSERT_TRUE(table->curRankDataList[size_t(mine)].isUser);
    for (int i = 0; i < 50; ++i) {
        RankItem* row = table->curRankItemUIList[size_t(i)].get();
        // Indexes start at 0 and ranks at 1: row 0 reads "1" and row 49 reads "50".
        EXPECT_EQ(row->rankNum->text, std::to_string(i + 1));
        EXPECT_EQ(row->mainBg->sprite->name(), i == mine ? RankItem::kUserBg : RankItem::kRivalBg) << i;
    }
    // Pushed to the player's row from either end of the list.
    for (int at : {0, 49}) {
        // Overwriting the index makes the button jump to a chosen row. The first and last rows are
        // the ends of the list, where a scroll has no room to go further.
        table->curRankIndex = at;
        ASSERT_TRUE(engine::testkit::Tap(std::string(kPopup) + "AutoRankWindows/PopAnim/MyRankBtn"));
        Seconds(1);
        const auto row = engine::RectTransform::Of(table->curRankItemUIList[size_t(at)]->gameObject())->WorldRect();
        const auto view = engine::RectTransform::Of(Find(std::string(kPopup) + "AutoRankWindows/PopAnim/List"))->WorldRect();
        // The whole row must lie inside the list's view, not just touch it; only the vertical
        // edges are compared.
        EXPECT_GE(row.yMin(), view.yMin()) << at;
        EXPECT_LE(row.yMax(), view.yMax()) << at;
    }
}

// The season ends 10 s after the table opens, the player last of fifty: the last tier, one reward.
TEST_F(AutoRankWindowsTest, TheTablesCountdownEndsTheSeasonAndTheResultPaysOnce) {
    SetMoney(1e6);
    SignedUpEndingIn(10);
    RivalsAbove();
    Show();
    const int diamonds = DataManager::getCount(kDiamond);
    TapRank();
    AutoRankWindows* table = AutoRankWindows::Shown();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->curRankIndex, 49);
    // TapRank has already used half a second of the ten, so under ten seconds are left. The prefix
    // fits 00:00:00 to 00:00:09.
    EXPECT_NE(table->settlementTimeUI->text.find("00:00:0"), std::string::npos) << table->settlementTimeUI->text;
    // At 64 frames a second this is at most ten seconds. The loop stops once the table closes, and
    // the bound turns a stuck countdown into a failure instead of a hang.
    for (int frame = 0; frame < 64 * 10 && AutoRankWindows::Shown(); ++frame) h.Frame();
    EXPECT_EQ(AutoRankWindows::Shown(), nullptr);
    AutoRankSettWindows* result = UPanelBase<AutoRankSettWindows>::Instance();
    ASSERT_NE(Panel(AutoRankSettWindows::C_NAME), nullptr);
    EXPECT_EQ(result->curRank, 50);
    EXPECT_EQ(result->settleInfoText->text, LocalizationManager::Instance().GetLocalizationText("AutoSettleInfo", 50));
    // The reward is already in the count while the result is still open; closing it below must add
    // nothing.
    EXPECT_EQ(DataManager::getCount(kDiamond), diamonds + 10);
    EXPECT_TRUE(result->rewardUIList[0]->gameObject()->activeSelf());
    EXPECT_FALSE(result->rewardUIList[1]->gameObject()->activeSelf()) << "the tier pays one reward";
    EXPECT_FALSE(Rank().IsApplyRank());
    result->ClickClose();
    Hide();
    Show();
    Seconds(1);
    EXPECT_EQ(DataManager::getCount(kDiamond), diamonds + 10) << "paid once";
    EXPECT_EQ(Panel(AutoRankSettWindows::C_NAME), nullptr);
}

// Shown after the season's end and long enough away: the result first, the offline window when
// it closes.
TEST_F(AutoRankWindowsTest, AResultAtTheShowHoldsTheOfflineWindowBackUntilItCloses) {
    SetMoney(1e6);
    Show();
    // The first show and hide give the absence a starting point. The season then ends 10 s into
    // the 400 s the clock is moved on, so a result and an offline window are both due at the next
    // show.
    Hide();
    SignedUpEndingIn(10);
    RivalsAbove();
    engine::WallClock::Advance(400);
    const int coins = DataManager::getCount(kIdleCoin);
    Show();
    Seconds(0.5);
    ASSERT_NE(Panel(AutoRankSettWindows::C_NAME), nullptr);
    EXPECT_EQ(Panel(AutoOfflineWindows::C_NAME), nullptr);
    EXPECT_EQ(DataManager::getCount(kIdleCoin), coins) << "the last tier pays diamonds only";
    ASSERT_TRUE(engine::testkit::Tap(std::string(kPopup) + "AutoRankSettWindows/PopAnim/OkBtn"));
    Seconds(0.5);
    EXPECT_NE(Panel(AutoOfflineWindows::C_NAME), nullptr);
    // Settling ended the sign-up, so the red point is back for the next one.
    EXPECT_TRUE(AutoModeUI::Live()->rankRedPoint->activeSelf());
}

class AutoRankKillTest : public AutoRankWindowsTest {
protected:
    engine::testkit::TempDir store{"kr-rank"};
    void SetUp() override {
        // Opened before the base SetUp, so what that saves lands in the file that parent and child
        // both use.
        ASSERT_TRUE(engine::Settings::Open(store.path / "settings.db"));
        AutoRankWindowsTest::SetUp();
    }
    // TearDown runs before the members are destroyed, so the settings have left the file before
    // `store` goes.
    void TearDown() override { engine::Settings::OpenInMemory(); }
};

// A child shows the screen after the season's end and dies at the first reward item granted.
TEST_F(AutoRankKillTest, AKillInThePaymentLeavesAllOfItOrNoneAndTheNextShowSettlesOnce) {
    const auto file = store.path / "settings.db";
    SetMoney(1e6);
    SignedUpEndingIn(0);
    RivalsAbove();
    const int diamonds = DataManager::getCount(kDiamond);
    // Closed before the fork so that the two processes don't share one open store; each opens the
    // file for itself.
    engine::Settings::Close();
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!engine::Settings::Open(file)) ::_exit(1);
        // SIGKILL can't be caught, so no destructor or exit handler gets to finish the payment. If
        // no diamond is ever granted, the child exits normally and the WIFSIGNALED check fails.
        DataManager::addListener(&file, [](int id) {
            if (id == kDiamond) ::kill(::getpid(), SIGKILL);
        });
        Show();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(engine::Settings::Open(file));
    const bool paid = DataManager::getCount(kDiamond) != diamonds;
    // Payment and sign-up must change together. Paid but still signed up would pay again at the
    // next show; unpaid but signed off would lose the reward.
    EXPECT_EQ(Rank().IsApplyRank(), !paid);
    if (paid) EXPECT_EQ(DataManager::getCount(kDiamond), diamonds + 10);
    RestartGame();
    Tiers();
    Show();
    Seconds(0.5);
    // Both outcomes meet here: if the child's payment was kept this show adds 0, otherwise it adds
    // the 10.
    EXPECT_EQ(DataManager::getCount(kDiamond), diamonds + 10);
    EXPECT_FALSE(Rank().IsApplyRank());
    Hide();
    Show();
    EXPECT_EQ(DataManager::getCount(kDiamond), diamonds + 10);
}

}  // namespace
