// The idle screen: shops opening, collect cycles and what each completion pays (the income of
// that moment: upgrades, decor and double income count at once), pages, hiding, the lock of a
// closed shop, the train guide, and the application's notices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IdleScreenFixture.h"
#include "data/DataManagerTime.h"
#include "data/PlayerPrefKey.h"
#include "engine/core/Time.h"
#include "engine/services/AppNotice.h"
#include "engine/services/WallClock.h"
#include "framework/LocalizationManager.h"
#include "idle/AutoBuildLvWindows.h"
#include "idle/AutoLevelWindows.h"
#include "idle/AutoPrefs.h"
#include "screens/GuideDataManager.h"
#include "screens/NoticeGuide.h"

namespace {

using idletest::kPopup;
using idletest::kScreen;

class AutoModeUITest : public idletest::IdleScreenFixture {};

TEST_F(AutoModeUITest, ShopsOpenWhenShownNeverWhileShown) {
    AutoModeUI* screen = Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->buildUIList.size(), 7u);
    EXPECT_NE(Find(ItemPath(0) + "/LevelBtn"), nullptr) << "items are named by building id";
    EXPECT_EQ(Item(3)->curAutoData, nullptr);
    Passed(1, 3);  // shop 3 opens at 3, but the screen is shown
    Seconds(21);
    EXPECT_EQ(Item(3)->curAutoData, nullptr);
    EXPECT_FALSE(AutoDataSup::IsOpen(Row(3)));

    Hide();
    Show();
    ASSERT_EQ(Item(3)->curAutoData, &Row(3));
    EXPECT_FALSE(Item(3)->lockObj->activeSelf());
    // its cycle runs: at 20 s it pays its 20, with shop 0's 1
    Collect c = CollectOf(3, 30);
    EXPECT_EQ(c.items, (std::vector<int>{0, 3}));
    EXPECT_DOUBLE_EQ(c.amount, 21);
}

TEST_F(AutoModeUITest, HidingMidCyclePaysNothingAndTheCircleStartsAgain) {
    Show();
    ASSERT_EQ(Item(1)->autoTime, 60);
    Seconds(30);
    EXPECT_NEAR(Item(1)->timeCircleImg->fillAmount, 0.5f, 0.02f);
    const double before = Money();
    Hide();
    Seconds(60);
    EXPECT_EQ(Money(), before) << "nothing earns while hidden";
    UPlayerUtils::Save(PlayerPrefKey::AutoOfflineTime, std::string());  // this test is not about time away
    Show();
    EXPECT_LT(Item(1)->timeCircleImg->fillAmount, 0.01f);
    Seconds(31);
    EXPECT_GT(Item(1)->timeCircleImg->fillAmount, 0.5f) << "the cycle of 60 s runs from 0";
}

TEST_F(AutoModeUITest, TheBackPageShowsShopsFourOnAndTheFrontOnesKeepPaying) {
    Passed(1, 5);
    AutoModeUI* screen = Show();
    EXPECT_TRUE(Shown(std::string(kScreen) + "PageRight"));
    EXPECT_FALSE(Shown(std::string(kScreen) + "PageLeft"));
    ASSERT_TRUE(engine::testkit::Tap(std::string(kScreen) + "PageRight"));
    EXPECT_FALSE(screen->isShowFront);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Item(i)->gameObject()->activeSelf(), i >= 4) << i;
    EXPECT_TRUE(Shown(std::string(kScreen) + "PageLeft"));
    // shop 0 (10 s, out of view) completes three times in 31 s, with the others
    int zero = 0;
    for (int guard = 0; guard < 400 && zero < 3; ++guard)
        if (CollectOf(0, 31).Has(0)) ++zero;
    EXPECT_EQ(zero, 3);
    ASSERT_TRUE(engine::testkit::Tap(std::string(kScreen) + "PageLeft"));
    EXPECT_TRUE(screen->isShowFront);
    EXPECT_TRUE(Item(0)->gameObject()->activeSelf());
}

TEST_F(AutoModeUITest, AClosedShopIsLockedWithItsLevelAndIgnoresTaps) {
    Show();
    AutoBuildItem* closed = Item(6);
    ASSERT_EQ(closed->curAutoData, nullptr);
    EXPECT_TRUE(closed->lockObj->activeSelf());
    EXPECT_EQ(closed->lockText->text, LocalizationManager::Instance().GetLocalizationText("chapterLevelOpen", 50));
    EXPECT_FALSE(closed->timeCircleImg->transform()->parent()->gameObject()->activeSelf());
    closed->ClickBuild();
    h.Frame();
    EXPECT_EQ(Panel(AutoLevelWindows::C_NAME), nullptr);
    ASSERT_TRUE(engine::testkit::Tap(ItemPath(0) + "/LevelBtn"));
    EXPECT_NE(Panel(AutoLevelWindows::C_NAME), nullptr) << "an open shop's tap opens its window";
}

// The written income formula puts the multiplier on the growth only, so a shop at level 2 earned
// b + 3 × 0.5b = 2.5b after the road's x3; the whole income is multiplied: 4.5b.
TEST_F(AutoModeUITest, TheRoadsFirstLevelMultipliesEachNextCompletion) {
    Levels(2, 2, 0);  // shop 2: income 10 at level 1, 15 at level 2
    SetMoney(100);
    Show();
    UPanelManager::Instance()->OpenPanel(AutoBuildLvWindows::C_NAME);
    h.Frame();
    auto* decor = UPanelBase<AutoBuildLvWindows>::Instance();
    ASSERT_TRUE(engine::testkit::Tap(std::string(kPopup) + "AutoBuildLvWindows/PopAnim/Row0/Btn"));
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildLv(AutoBuildDataManager::kRoadId), 1);
    EXPECT_DOUBLE_EQ(Money(), 0);
    EXPECT_EQ(decor->buildBuffList[0]->text, LocalizationManager::Instance().GetLocalizationText("AutoBuffAllBenefit", 3));
    // shop 0 alone at 10 s, shop 2 alone at 13 s
    Collect c = CollectOf(0, 15);
    ASSERT_TRUE(c.Only(0));
    EXPECT_DOUBLE_EQ(c.amount, 3);
    c = CollectOf(2, 15);
    ASSERT_TRUE(c.Only(2));
    EXPECT_DOUBLE_EQ(c.amount, 45);
}

TEST_F(AutoModeUITest, DoubleIncomeEndingWhileShownHalvesTheNextCompletion) {
    AutoModeUI::StartDoubleIncome();
    DataManagerTime::Instance().SaveTime(PlayerPrefKey::AutoDoubleBenefitTime,
                                         engine::WallClock::Now().AddSeconds(5));
    AutoModeUI* screen = Show();
    EXPECT_TRUE(screen->isCanCut);
    Collect c = CollectOf(0, 11);
    ASSERT_TRUE(c.Only(0));
    EXPECT_DOUBLE_EQ(c.amount, 1) << "the first completion, at 10 s, comes after the end at 5 s";
    EXPECT_FALSE(screen->isCanCut);
    EXPECT_EQ(screen->doubleBenefitTime->text, "00:00:00");
    EXPECT_DOUBLE_EQ(AutoDataSup::GetBenefitMultiple(Row(0)), 1);
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::AutoDoubleBenefitTime, "x"), "");
}

TEST_F(AutoModeUITest, ATimeUpgradeRestartsTheCycleOnTheNewLengthWhicheverPageShows) {
    SetMoney(1000);
    Passed(1, 5);
    Show();
    Seconds(3);
    AutoLevelWindows::Show(Row(0), Item(0));
    AutoLevelWindows* window = UPanelBase<AutoLevelWindows>::Instance();
    window->ClickDownLevel(false);
    window->ClikcUp(false);
    window->ClickDownLevel(true);  // an income level after it keeps the restart asked for
    window->ClikcUp(true);
    EXPECT_TRUE(Item(0)->isChangeTime);
    window->ClikcClose();
    AutoModeUI::Live()->ClickChangeBuild(false);
    ASSERT_TRUE(CollectOf(0, 10).Has(0)) << "the cycle then running ends at its old length";
    EXPECT_FLOAT_EQ(Item(0)->autoTime, 9.5f);
    EXPECT_FALSE(Item(0)->isChangeTime);
    // the next cycle is 9.5 s
    int frames = 0;
    for (bool done = false; !done && frames < 64 * 12; ++frames) {
        const float before = Item(0)->timeCircleImg->fillAmount;
        h.Frame();
        done = Item(0)->timeCircleImg->fillAmount < before;
    }
    EXPECT_NEAR(frames / 64.0, 9.5, 0.05);
}

TEST_F(AutoModeUITest, AnInstantCyclePaysOnceASecondWithTheCoinsKeptUp) {
    Passed(1, 5);
    Show();
    AutoBuildItem* instant = Item(5);
    ASSERT_EQ(instant->autoTime, 0);
    EXPECT_TRUE(instant->coinEffect->activeSelf());
    EXPECT_FALSE(instant->timeCircleImg->transform()->parent()->gameObject()->activeSelf());
    int paid = 0;
    for (int i = 0; i < 200 && paid < 4; ++i)
        if (CollectOf(5, 2).Has(5)) ++paid;
    EXPECT_EQ(paid, 4);
    EXPECT_NEAR(engine::Time::GameTime(), 4, 0.1) << "once a second";
    Seconds(3);
    EXPECT_TRUE(instant->coinEffect->activeSelf()) << "kept up";
}

TEST_F(AutoModeUITest, TheUpgradeHintShowsWhenTheMoneyReachesAPrice) {
    struct Case {
        double money;
        bool hint;
    } cases[] = {{49.99, false}, {50, true}};  // shop 0's first income level costs 50
    for (const Case& c : cases) {
        SetMoney(c.money);
        Show();
        EXPECT_EQ(Item(0)->levelObj->activeSelf(), c.hint) << c.money;
        Hide();
    }
}

TEST_F(AutoModeUITest, TheTrainGuideStartsOnceWhileTheScreenIsOnTop) {
    UPlayerUtils::Save(GuideDataManager::AutoGuideKey(EnumManager::AutoGuideType::火车), 0);
    SetMoney(9999);
    AutoModeUI* screen = Show();
    ASSERT_EQ(screen->guideTrainNum, 4);
    UPanelManager::Instance()->OpenPanel(AutoBuildLvWindows::C_NAME);
    SetMoney(10000);  // 10^guideTrainNum, seen by the screen with a window on top
    screen->UpdateBenefitUI();
    Seconds(0.5);
    EXPECT_FALSE(NoticeGuide::IsShow()) << "not while a window covers the screen";
    UPanelBase<AutoBuildLvWindows>::Instance()->ClickClose();
    Seconds(0.5);
    ASSERT_TRUE(NoticeGuide::IsShow());
    EXPECT_EQ(UPanelBase<NoticeGuide>::Instance()->guideStep->step, 39);
    EXPECT_TRUE(IdleLinks::IsGuideAuto(2));
}

// Now is stored when the screen hides and on the pause or quit notice while it shows.
TEST_F(AutoModeUITest, TheMomentAwayIsStoredOnHideAndOnTheNotices) {
    auto stored = [] { return DataManagerTime::Instance().ReadTime(PlayerPrefKey::AutoOfflineTime); };
    Show();
    const engine::DateTime shownAt = *stored();
    Seconds(10);
    engine::AppNotice::Raise(engine::AppNotice::Kind::Pause);
    EXPECT_NEAR(stored()->SecondsSince(shownAt), 10, 1);
    engine::AppNotice::Raise(engine::AppNotice::Kind::Resume);
    Seconds(10);
    Hide();
    EXPECT_NEAR(stored()->SecondsSince(shownAt), 20, 1);
    Seconds(10);
    engine::AppNotice::Raise(engine::AppNotice::Kind::Quit);
    EXPECT_NEAR(stored()->SecondsSince(shownAt), 20, 1) << "hidden: the notice stores nothing";
}

}  // namespace
