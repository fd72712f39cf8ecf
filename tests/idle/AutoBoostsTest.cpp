// The idle boosts and offline earnings: the one-hour income and its cool-down, double income, the
// flying chest, time away paid once (across a restart too), videos that fail, rewards that come
// after their window is gone, and the durable steps of double income under a kill.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "IdleScreenFixture.h"
#include "data/DataManager.h"
#include "data/DataManagerTime.h"
#include "data/PlayerPrefKey.h"
#include "engine/services/AppNotice.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "engine/testing/TempDir.h"
#include "idle/AutoAccelerateWindows.h"
#include "idle/AutoBeneDoubleWindows.h"
#include "idle/AutoGetShowWindows.h"
#include "idle/AutoOfflineWindows.h"
#include "kit/UIManager.h"

namespace {

using idletest::kPopup;
using idletest::kScreen;
using engine::DateTime;

constexpr auto kWatched = AdPlayResultCode::成功;
// The tests use this code for a video that ends without earning its reward.
constexpr auto kSkipped = AdPlayResultCode::未知;

DataManagerTime& Clock() { return DataManagerTime::Instance(); }

class AutoBoostsTest : public idletest::IdleScreenFixture {
protected:
    void SetUp() override {
        IdleScreenFixture::SetUp();
        // The list is static and outlives a test, so texts of an earlier test would break the
        // exact comparisons.
        AutoGetShowWindows::shownTexts.clear();
    }
    // Every call uses the same day, so the gap between two calls is the plain difference of their
    // times: At(10) and then At(12) is 7200 s.
    static void At(int hour, int minute = 0) { engine::WallClock::Set(DateTime(2026, 3, 2, hour, minute, 0)); }
    // Taps a window's button by its path under the popup root.
    void TapPopup(const std::string& path) {
        ASSERT_TRUE(engine::testkit::Tap(std::string(kPopup) + path)) << path;
        h.Frame();
    }
    void Answer(AdPlayResultCode code) {
        // Guards the index below: with no video shown, size() - 1 would wrap around to a huge
        // number.
        ASSERT_FALSE(ads->shown.empty());
        ads->Answer(ads->shown.size() - 1, code);
        h.Frame();
    }
    // 0 means that no video was shown; the positions the tests expect are all negative, so the two
    // cannot be confused.
    int LastVideo() const { return ads->shown.empty() ? 0 : ads->shown.back().position; }
    // Gives 1 for a shop without double income and 2 while it runs.
    static double K(int index) { return AutoDataSup::GetBenefitMultiple(Row(index)); }
};

TEST_F(AutoBoostsTest, TheOneHourSkipCostsADiamondPerFullSixMinutesLeft) {
    // The price is the seconds left divided by 360, rounded down: 359 gives 0, 3599 gives 9 and
    // 3600 gives 10.
    struct Case {
        int secondsLeft, diamonds;
    } cases[] = {{359, 0}, {3599, 9}, {3600, 10}};
    Show();
    At(15);
    engine::WallClock::Pin(true);  // on a whole second: the seconds left as stored
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        AutoBuildDataManager::SetAccelerate(true);
        Clock().SaveTime(PlayerPrefKey::AutoaAccelerateEndTime, engine::WallClock::Now().AddSeconds(c.secondsLeft));
        // The purse holds exactly the price, so a successful skip must leave 0, and the skip is
        // still possible when both are 0.
        DataManager::setCount(1, c.diamonds);
        // The cool-down was written straight to the store, so the screen has to be told to check
        // its red dot again.
        AutoModeUI::Live()->CheckAceleRed();
        EXPECT_FALSE(AutoModeUI::Live()->aceleRedPoint->activeSelf());
        UPanelManager::Instance()->OpenPanel(AutoAccelerateWindows::C_NAME);
        h.Frame();
        auto* w = UPanelBase<AutoAccelerateWindows>::Instance();
        EXPECT_EQ(w->curCostNum, c.diamonds);
        EXPECT_EQ(w->costNumText->text, std::to_string(c.diamonds));
        EXPECT_TRUE(Shown(std::string(kPopup) + "AutoAccelerateWindows/PopAnim/SpeedBtn"));
        TapPopup("AutoAccelerateWindows/PopAnim/SpeedBtn");
        EXPECT_EQ(DataManager::getCount(1), 0);
        EXPECT_FALSE(AutoBuildDataManager::IsGetAccelerate());
        // The default "x" tells a stored empty text from an absent key: the skip clears the value
        // but leaves the key in place.
        EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::AutoaAccelerateEndTime, "x"), "");
        EXPECT_TRUE(Shown(std::string(kPopup) + "AutoAccelerateWindows/PopAnim/GetBtn"));
        EXPECT_TRUE(AutoModeUI::Live()->aceleRedPoint->activeSelf());
        w->ClickClose();
        // Gives the window time to close, so that the next round opens it anew and it works out
        // its price again.
        Seconds(0.5);
    }
    engine::WallClock::Pin(false);
}

TEST_F(AutoBoostsTest, TooFewDiamondsToSkipToastsAndChangeNothing) {
    At(15);
    engine::WallClock::Pin(true);
    AutoBuildDataManager::SetAccelerate(true);
    Clock().SaveTime(PlayerPrefKey::AutoaAccelerateEndTime, engine::WallClock::Now().AddSeconds(3600));
    // A full hour left costs 10 diamonds, so 9 is the largest purse that still fails.
    DataManager::setCount(1, 9);
    Show();
    UPanelManager::Instance()->OpenPanel(AutoAccelerateWindows::C_NAME);
    h.Frame();
    TapPopup("AutoAccelerateWindows/PopAnim/SpeedBtn");
    EXPECT_TRUE(Toasted("levelUpTip"));
    EXPECT_EQ(DataManager::getCount(1), 9);
    EXPECT_TRUE(AutoBuildDataManager::IsGetAccelerate());
    engine::WallClock::Pin(false);
}

// A shop at income level 2 earns 1.5 x its base at any multiplier, so the doubled hour is twice
// the plain one.
TEST_F(AutoBoostsTest, TheHourDuringDoubleIncomePaysDoubleAndTheCountdownRunsOn) {
    Levels(0, 2, 0);
    Show();
    // Measured before the doubling starts, as the yardstick for the payment below.
    const double plainHour = Idle().GetBenefitByTime(3600);
    ASSERT_TRUE(engine::testkit::Tap(std::string(kScreen) + "DoubleBtn"));
    TapPopup("AutoBeneDoubleWindows/PopAnim/DoubleBtn");
    EXPECT_EQ(LastVideo(), -16);
    Answer(kWatched);
    AutoModeUI* screen = AutoModeUI::Live();
    EXPECT_TRUE(screen->isCanCut);
    EXPECT_DOUBLE_EQ(K(0), 2);
    Seconds(1);
    // What is left of the countdown just before the one-hour income is taken, to be compared after
    // it.
    const float doubleLeft = screen->endTime - screen->reduceTime;

    ASSERT_TRUE(engine::testkit::Tap(std::string(kScreen) + "AccelerateBtn"));
    TapPopup("AutoAccelerateWindows/PopAnim/GetBtn");
    EXPECT_EQ(LastVideo(), -15);
    // Read after the tap and before the answer, so the difference holds only what the watched
    // video pays.
    const double before = Money();
    Answer(kWatched);
    EXPECT_DOUBLE_EQ(Money() - before, 2 * plainHour);
    EXPECT_EQ(AutoGetShowWindows::shownTexts, std::vector<std::string>{UIManager::FormatAutoData(2 * plainHour)});
    EXPECT_TRUE(AutoBuildDataManager::IsGetAccelerate());
    // The cool-down is three hours, 10800 s. The clock is not pinned here, hence the tolerance of
    // a second.
    EXPECT_NEAR(Clock().GetSubtimeNow(PlayerPrefKey::AutoaAccelerateEndTime, false), 3 * 3600, 1);
    EXPECT_FALSE(screen->aceleRedPoint->activeSelf());
    EXPECT_EQ(Panel(AutoAccelerateWindows::C_NAME), nullptr);
    EXPECT_TRUE(screen->isCanCut);
    // If the one-hour income also moved this countdown forward, the rest would be 3600 s shorter.
    EXPECT_NEAR(screen->endTime - screen->reduceTime, doubleLeft, 0.1) << "the double income's own countdown";
}

TEST_F(AutoBoostsTest, DoubleIncomeTwiceRunsSixHoursDoubledOnce) {
    Show();
    for (int i = 0; i < 2; ++i) {
        AutoModeUI::Live()->ClickVideoDouble();
        h.Frame();
        TapPopup("AutoBeneDoubleWindows/PopAnim/DoubleBtn");
        Answer(kWatched);
    }
    // Each video adds three hours to the end, 2 x 3 = 6, but the multiplier must stay at 2:
    // doubling again for the second video would give 4.
    EXPECT_NEAR(AutoModeUI::GetDoubleBenefitTime(), 6 * 3600, 2);
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(K(i), 2) << i;
    // A moment after the start slightly less than six hours is left, so the hours already show 05.
    EXPECT_EQ(AutoModeUI::Live()->doubleBenefitTime->text.substr(0, 3), "05:");
}

// A period that ran out unseen still holds its doubling; a new one ends it first.
TEST_F(AutoBoostsTest, DoubleIncomeAfterAnEndNotYetSeenDoublesOnce) {
    AutoModeUI::StartDoubleIncome();
    // Puts the end ten seconds into the past without EndDoubleIncome having run, so the
    // multipliers still stand at 2.
    Clock().SaveTime(PlayerPrefKey::AutoDoubleBenefitTime, engine::WallClock::Now().AddSeconds(-10));
    AutoModeUI::StartDoubleIncome();
    EXPECT_DOUBLE_EQ(K(0), 2);
    // The new period counts from now: three hours, with nothing carried over from the old one.
    EXPECT_NEAR(AutoModeUI::GetDoubleBenefitTime(), 3 * 3600, 2);
}

TEST_F(AutoBoostsTest, AFailedVideoChangesNothing) {
    Show();
    const double money = Money();
    AutoModeUI::Live()->ClickVideoDouble();
    h.Frame();
    TapPopup("AutoBeneDoubleWindows/PopAnim/DoubleBtn");
    Answer(kSkipped);
    AutoModeUI::Live()->ClickAccelerate();
    h.Frame();
    TapPopup("AutoAccelerateWindows/PopAnim/GetBtn");
    Answer(kSkipped);
    // Covers both failed videos at once: no hour was paid, the multiplier is still 1, and neither
    // the cool-down nor the end of a double income was stored.
    EXPECT_EQ(Money(), money);
    EXPECT_DOUBLE_EQ(K(0), 1);
    EXPECT_FALSE(AutoBuildDataManager::IsGetAccelerate());
    EXPECT_FALSE(Clock().ReadTime(PlayerPrefKey::AutoDoubleBenefitTime));
    // the offline window closes whatever the video does, its amount already paid
    AutoOfflineWindows::Show(3600);
    h.Frame();
    TapPopup("AutoOfflineWindows/PopAnim/VideoBtn");
    Answer(kSkipped);
    Seconds(0.5);
    EXPECT_EQ(Panel(AutoOfflineWindows::C_NAME), nullptr);
    // Opening the offline window directly pays nothing by itself, so after the failed video the
    // money is still what it was at the beginning.
    EXPECT_EQ(Money(), money);
}

TEST_F(AutoBoostsTest, TimeAwayIsPaidOnShowBeforeAnyWindow) {
    At(9);
    Show();  // the first visit: nothing to pay
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Panel(AutoOfflineWindows::C_NAME), nullptr);
    At(10);
    // Leaving by the back button stores 10:00, the time from which the absence is counted.
    ASSERT_TRUE(engine::testkit::Tap(std::string(kScreen) + "BackBtn"));
    const double twoHours = Idle().GetBenefitByTime(7200);
    At(12);
    AutoModeUI* screen = Show();
    // Checked before any button is tapped: the payment belongs to showing the screen, and the
    // window only reports it.
    EXPECT_DOUBLE_EQ(Money(), twoHours);
    EXPECT_EQ(screen->curOfflineTime, 7200);
    auto* offline = UPanelBase<AutoOfflineWindows>::Instance();
    ASSERT_NE(Panel(AutoOfflineWindows::C_NAME), nullptr) << "7200 s is more than the layout's " << screen->offlineOpenTime;
    EXPECT_EQ(offline->curOfflineBenefitText->text, UIManager::FormatAutoData(twoHours));
    TapPopup("AutoOfflineWindows/PopAnim/SureBtn");
    EXPECT_EQ(AutoGetShowWindows::shownTexts, std::vector<std::string>{UIManager::FormatAutoData(twoHours)});
    Seconds(0.5);
    // a short absence pays, without a window
    Hide();
    // One minute is below the screen's offlineOpenTime, so the amount is paid without a window.
    engine::WallClock::Set(engine::WallClock::Now().AddSeconds(60));
    const double before = Money();
    Show();
    // The difference of two large doubles can be off in its last digits, hence the small
    // tolerance.
    EXPECT_NEAR(Money() - before, Idle().GetBenefitByTime(60), 1e-6);
    EXPECT_EQ(Panel(AutoOfflineWindows::C_NAME), nullptr);
}

TEST_F(AutoBoostsTest, TheOfflineVideoPaysAgainAfterItsWindowIsGone) {
    Show();
    AutoOfflineWindows::Show(3600);
    h.Frame();
    // The text names both shares together, two hours' worth, while the video itself pays just one
    // of them below.
    const std::string doubled = UIManager::FormatAutoData(2 * Idle().GetBenefitByTime(3600));
    TapPopup("AutoOfflineWindows/PopAnim/VideoBtn");
    EXPECT_EQ(LastVideo(), -17);
    Seconds(1);
    // The answer comes after the panel is destroyed, so the reward must not depend on the window
    // that asked for the video.
    ASSERT_EQ(UPanelManager::Instance()->GetPanel(AutoOfflineWindows::C_NAME), nullptr) << "closed and destroyed";
    const double before = Money();
    Answer(kWatched);
    EXPECT_DOUBLE_EQ(Money() - before, Idle().GetBenefitByTime(3600));
    EXPECT_EQ(AutoGetShowWindows::shownTexts, std::vector<std::string>{doubled});
}

TEST_F(AutoBoostsTest, AChestPaysBetweenHalfAnHourAndAnHourOfIncome) {
    AutoModeUI* screen = Show();
    const double perSecond = Idle().GetAllBuildSecBene();
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // An empty end time makes the chest due at once; hiding and showing the screen then starts
        // its flight.
        UPlayerUtils::Save(PlayerPrefKey::AutoSpecialTime, std::string());
        Hide();
        Show();  // the chest is due: it flies in
        // The chest needs this time to fly in before it is visible and can be tapped.
        Seconds(2);
        ASSERT_TRUE(Shown(std::string(kScreen) + "Chest"));
        // Seeding right before the tap ties the drawn amount to the seed, so a failing round can
        // be repeated.
        engine::Random::InitState(seed);
        ASSERT_TRUE(engine::testkit::Tap(std::string(kScreen) + "Chest"));
        EXPECT_EQ(LastVideo(), -18);
        const double before = Money();
        Answer(kWatched);
        // Turns the payment back into seconds of income, so the bounds hold whatever the shops
        // earn. The tolerances below allow for the rounding of the division.
        const double seconds = (Money() - before) / perSecond;
        EXPECT_GE(seconds, 1800 - 1e-6);
        EXPECT_LE(seconds, 3599 + 1e-6);
        EXPECT_FALSE(Shown(std::string(kScreen) + "Chest"));
        EXPECT_TRUE(screen->isDownSpecialTime);
        // specialFlyTime is in minutes, so it is multiplied by 60 to compare with the seconds
        // until the next chest.
        EXPECT_NEAR(Clock().GetSubtimeNow(PlayerPrefKey::AutoSpecialTime, false), screen->specialFlyTime * 60, 2);
        TapPopup("AutoGetShowWindows/PopAnim/SureBtn");
        Seconds(0.5);
    }
}

TEST_F(AutoBoostsTest, TheGainedWindowRedrawsTheScreensMoney) {
    AutoModeUI* screen = Show();
    for (const char* button : {"SureBtn", "CloseBtn"}) {
        // Changes the money without redrawing the label, so the label can only be right afterwards
        // if closing the window refreshed it.
        SetMoney(Money() + 1000);
        AutoGetShowWindows::Show("1000");
        h.Frame();
        TapPopup(std::string("AutoGetShowWindows/PopAnim/") + button);
        EXPECT_EQ(screen->benefitText->text, UIManager::FormatAutoData(Money())) << button;
        Seconds(0.5);
        EXPECT_EQ(UPanelManager::Instance()->GetPanel(AutoGetShowWindows::C_NAME), nullptr);
    }
}

// ---- across a restart, on a file store

class AutoBoostsRestartTest : public AutoBoostsTest {
protected:
    engine::testkit::TempDir store{"kr-idle"};
    void SetUp() override {
        // Opened before the base SetUp, so that everything it stores already goes to the file and
        // is found again after a restart.
        ASSERT_TRUE(engine::Settings::Open(store.path / "settings.db"));
        AutoBoostsTest::SetUp();
    }
    // Lets go of the file while its folder still exists, since the members are destroyed only
    // after TearDown, and leaves later tests a store in memory.
    void TearDown() override { engine::Settings::OpenInMemory(); }
};

// Back at 10:00, shown (and paid 2 h) at 12:00, the game then killed at 14:00 and started again:
// the pause notice at 12:30 leaves 1.5 h to pay; without it, the 2 h since the last payment.
TEST_F(AutoBoostsRestartTest, TimeAwayIsPaidOnceAcrossAKill) {
    for (bool notice : {true, false}) {
        SCOPED_TRACE(notice ? "with the pause notice" : "killed without a word");
        At(10);
        Show();
        Hide();  // the back button: 10:00 stored
        At(12);
        Show();
        if (notice) {
            At(12, 30);
            engine::AppNotice::Raise(engine::AppNotice::Kind::Pause);
        }
        // The screen is not hidden first, so no time of leaving is stored: only the pause notice
        // or the last payment can mark where the absence begins.
        RestartGame();
        At(14);
        // Read before Show, because showing the screen is what pays.
        const double before = Money();
        AutoModeUI* screen = Show();
        // From 12:30 to 14:00 is 5400 s; without the notice, from the payment at 12:00 it is 7200
        // s.
        EXPECT_EQ(screen->curOfflineTime, notice ? 5400 : 7200);
        EXPECT_DOUBLE_EQ(Money() - before, Idle().GetBenefitByTime(notice ? 5400 : 7200));
        Hide();
    }
}

// A child starts and ends double income over and over and is killed anywhere: the stored end and
// the multipliers always agree.
TEST_F(AutoBoostsRestartTest, DoubleIncomeStartAndEndSurviveAKillWhole) {
    const auto file = store.path / "settings.db";
    // The counts make the kill fall after few, some and many completed rounds.
    for (int kills : {3, 40, 211}) {
        // Closed before the fork, so that parent and child never share one open store; the child
        // opens the file for itself.
        engine::Settings::Close();
        // The pipe tells the parent when the child has done enough rounds, so no guess about
        // timing is needed.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(pipeFds[0]);
            // _exit leaves without running destructors or exit handlers, which in the child would
            // act on its copy of the test's state.
            if (!engine::Settings::Open(file)) ::_exit(1);
            // The bound lets the child end by itself if the parent's test stops early and never
            // kills it.
            for (int i = 0; i < 1'000'000; ++i) {
                AutoModeUI::StartDoubleIncome();
                AutoModeUI::EndDoubleIncome();
                // The child reports and goes on writing, so the kill can strike between or within
                // any later steps.
                if (i + 1 == kills) {
                    char ready = 'r';
                    if (::write(pipeFds[1], &ready, 1) != 1) ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        char ready = 0;
        // Waits for the report. If the child died first, its end of the pipe is closed and read
        // returns 0, which fails the test instead of hanging it.
        ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);
        ::close(pipeFds[0]);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone before its file is opened again.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(engine::Settings::Open(file));
        // A stored end means that double income was running, so all seven shops must be at 2, and
        // otherwise at 1. A mixture, or an end that disagrees with them, would mean that the kill
        // split a step.
        const bool running = Clock().ReadTime(PlayerPrefKey::AutoDoubleBenefitTime).has_value();
        for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(K(i), running ? 2 : 1) << "shop " << i << " after " << kills;
    }
}

}  // namespace
