// The idle upgrade windows: a held button's repeats and what ends a hold, the tracks' ends, the
// milestone row, and the street decor's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IdleScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/services/AppNotice.h"
#include "engine/ui/RectTransform.h"
#include "framework/LocalizationManager.h"
#include "idle/AutoBuildLvWindows.h"
#include "idle/AutoLevelWindows.h"
#include "kit/UIManager.h"

namespace {

using idletest::kPopup;

// Drives the upgrade windows on top of a live idle screen, setting levels and money first, then
// opening a window and sending input or calling its handlers. Results are read back from the
// stored levels, the money and the window's own widgets. Frames must run between input and checks,
// since a press is noticed only in the next frame. The path ends in a slash so that child names
// can be appended.
const std::string kWindow = std::string(kPopup) + "AutoLevelWindows/PopAnim/";

class AutoLevelWindowsTest : public idletest::IdleScreenFixture {
protected:
    // Shows the idle screen only if none is live, so a test can open one shop after another. The
    // frame lets the window settle before its instance is returned.
    AutoLevelWindows* Open(int index) {
        if (!AutoModeUI::Live()) Show();
        AutoLevelWindows::Show(Row(index), Item(index));
        h.Frame();
        return UPanelBase<AutoLevelWindows>::Instance();
    }
    // The flag picks the track: true is the income level, false the cycle time level.
    static int Lb(int index) { return AutoDataSup::GetAutoLevel(Row(index), true); }
    static std::string Sprite(const engine::Image* img) { return img && img->sprite ? img->sprite->name() : ""; }
};

// The money for exactly three of shop 0's income levels (about 50, 57.5 and 66.1).
TEST_F(AutoLevelWindowsTest, AHeldButtonBuysAtPressThenAfterHalfASecondAndNineTenths) {
    // Sums the prices by standing on levels 1, 2 and 3 in turn, about 173.6 in all, then goes back
    // to level 1. The money thus runs out exactly at level 4, and that, not the release, ends the
    // buying.
    double three = 0;
    for (int lv = 1; lv <= 3; ++lv) {
        Levels(0, lv, 0);
        three += AutoDataSup::GetLevelCost(Row(0), true);
    }
    Levels(0, 1, 0);
    SetMoney(three);
    Open(0);
    const std::string button = kWindow + "BenefitPanel/UpBtn";
    auto at = engine::testkit::ReferenceCenter(engine::testkit::FindByPath(button));
    ASSERT_TRUE(at);
    engine::Input::InjectMouseButton(0, true, *at);
    std::vector<double> boughtAt;
    int level = Lb(0);
    // Holds for three seconds at 64 frames a second and notes when the level changes. The gaps are
    // 0.5 s and then 0.4 s, each allowed one frame of error.
    for (int frame = 1; frame <= 64 * 3; ++frame) {
        h.Frame();
        if (Lb(0) != level) boughtAt.push_back((frame - 1) / 64.0);  // the press is seen in frame 1
        level = Lb(0);
    }
    engine::Input::InjectMouseButton(0, false, *at);
    h.Frame();
    ASSERT_EQ(boughtAt.size(), 3u) << "then nothing more while held";
    EXPECT_EQ(boughtAt[0], 0);
    EXPECT_NEAR(boughtAt[1], 0.5, 1.0 / 64);
    EXPECT_NEAR(boughtAt[2], 0.9, 1.0 / 64);
    EXPECT_EQ(Lb(0), 4);
    EXPECT_NEAR(Money(), 0, 1e-9);
}

// Money is plentiful, so only the top can stop the hold: from level 7, two buys reach 9. The hold
// flag must then be down as well as the button hidden.
TEST_F(AutoLevelWindowsTest, ReachingTheTopWhileHeldStopsAndHidesTheButton) {
    SetMoney(1e9);
    Levels(2, 7, 0);  // shop 2 tops out at 9
    AutoLevelWindows* window = Open(2);
    Hold(kWindow + "BenefitPanel/UpBtn", 2);
    EXPECT_EQ(Lb(2), 9);
    EXPECT_FALSE(window->isClickLevelBe);
    EXPECT_FALSE(Shown(kWindow + "BenefitPanel/UpBtn"));
    EXPECT_TRUE(Shown(kWindow + "BenefitPanel/Max"));
    // at the top: the last milestone, reached, and a full bar
    EXPECT_EQ(window->benefitLevelUI.curLevelInfo->text, LocalizationManager::Instance().GetLocalizationText("AutoLevelTip1", 9));
    EXPECT_EQ(window->benefitLevelUI.nextLevelInfo->text, LocalizationManager::Instance().GetLocalizationText("AutoBuffAllBenefit", 2.f));
    EXPECT_FLOAT_EQ(window->benefitLevelUI.levelProgress->fillAmount, 1);

    // The earlier window pointer is used again below, so this relies on the same window being
    // refilled for shop 0.
    Open(0);  // another shop below its top shows its price and button again
    EXPECT_TRUE(Shown(kWindow + "BenefitPanel/UpBtn"));
    EXPECT_FALSE(Shown(kWindow + "BenefitPanel/Max"));
    EXPECT_EQ(window->benefitLevelUI.levelPrice->text, "50");
}

TEST_F(AutoLevelWindowsTest, AHoldEndsOnThePauseNoticeAndWhenTheWindowHides) {
    SetMoney(1e9);
    for (bool byNotice : {true, false}) {
        SCOPED_TRACE(byNotice ? "pause notice" : "window hidden");
        AutoLevelWindows* window = Open(1);
        auto at = engine::testkit::ReferenceCenter(engine::testkit::FindByPath(kWindow + "TimePanel/UpBtn"));
        engine::Input::InjectMouseButton(0, true, *at);
        h.Frame();
        ASSERT_TRUE(window->isClickLevelTime);
        if (byNotice) engine::AppNotice::Raise(engine::AppNotice::Kind::Pause);
        else window->ClikcClose();
        // Read after the hold was ended but with the button still down in the input, so a hold
        // that went on would raise the level during the next two seconds.
        const int level = AutoDataSup::GetAutoLevel(Row(1), false);
        Seconds(2);  // the release is lost with the focus
        EXPECT_FALSE(window->isClickLevelTime);
        EXPECT_EQ(AutoDataSup::GetAutoLevel(Row(1), false), level);
        // Releases the button and resumes, so that the second pass starts with a fresh press and
        // no pause.
        engine::Input::InjectMouseButton(0, false, *at);
        engine::AppNotice::Raise(engine::AppNotice::Kind::Resume);
        h.Frame();
    }
}

TEST_F(AutoLevelWindowsTest, TheRowHoldsOneMilestonePerAchievement) {
    AutoLevelWindows* window = Open(1);
    // Counts only children that are both active and alive, so an object already destroyed but
    // still attached is left out.
    auto active = [&] {
        int n = 0;
        for (int i = 0; i < window->achieveItemPar->childCount(); ++i)
            n += window->achieveItemPar->GetChild(i)->gameObject()->activeSelf() &&
                 engine::IsAlive(window->achieveItemPar->GetChild(i)->gameObject());
        return n;
    };
    EXPECT_EQ(window->achieveUIList.size(), 5u);
    EXPECT_EQ(active(), 5);
    Open(2);
    EXPECT_EQ(window->achieveUIList.size(), 3u);
    h.Frame();
    EXPECT_EQ(window->achieveItemPar->childCount(), 3);
    EXPECT_EQ(window->achieveUIList[2].achieveLevelText->text, "Lv9");
    // the row stands with the next milestone one place in: ((w - 652) / 2 - (i - 1) x 100 - 20
    Levels(2, 4, 0);  // next: the second, at 6
    window = Open(2);
    const float w = engine::RectTransform::Of(window->achieveItemPar->gameObject())->width();
    // With the second milestone next, i is 1 and the shift term is 0, leaving (w - 652) / 2 - 20;
    // a row 752 wide would stand at 30.
    EXPECT_FLOAT_EQ(window->achieveItemPar->localPosition().x, (w - 652) * 0.5f - (1 * 100 - 100) - 20);
    EXPECT_TRUE(window->achieveUIList[0].getAchieve->activeSelf());
    EXPECT_TRUE(window->achieveUIList[1].notGetAchieve->activeSelf());
}

// Shop 0 has two achievements at level 10: the first's bar leads to the second, at no distance.
TEST_F(AutoLevelWindowsTest, TwoMilestonesAtOneLevelFillNothingOrAll) {
    // Bar i runs from milestone i to the next. Level 17 is 7 of the 15 levels past 10, hence 7/15.
    // The first bar has no length, so a plain division would give 0/0 at level 10; the exact
    // comparison also fails on NaN.
    struct Case {
        int level;
        float first, second;
    } cases[] = {{9, 0, 0}, {10, 1, 0}, {17, 1, 7 / 15.f}};
    for (const Case& c : cases) {
        Levels(0, c.level, 0);
        AutoLevelWindows* window = Open(0);
        EXPECT_EQ(window->GetAchieveProgress(0), c.first) << c.level;
        EXPECT_FLOAT_EQ(window->GetAchieveProgress(1), c.second) << c.level;
    }
}

// The time track starts at level 0, one step below its base price of 100, so the first level costs
// 100 / 1.6 = 62.5. Having exactly that much must be enough, and a press followed by its release
// buys once.
TEST_F(AutoLevelWindowsTest, TheFirstTimeLevelCostsItsPriceOverItsGrowth) {
    AutoLevelWindows* window = Open(0);
    const double first = AutoDataSup::GetLevelCost(Row(0), false);
    EXPECT_NEAR(first, 100 / 1.6, 1e-5);
    EXPECT_EQ(window->timeLevelUI.levelPrice->text, UIManager::FormatAutoData(first));
    SetMoney(first);
    window->ClickDownLevel(false);
    window->ClikcUp(false);
    EXPECT_EQ(AutoDataSup::GetAutoLevel(Row(0), false), 1);
    EXPECT_NEAR(Money(), 0, 1e-9);
}

TEST_F(AutoLevelWindowsTest, UnderATutorialStepTheWindowOpensWithoutItsAnimation) {
    for (bool guide : {false, true}) {
        // Replaces the hook that tells whether a guide is showing; the value is captured by copy
        // for this pass.
        IdleLinks::Get().noticeGuideIsShow = [guide] { return guide; };
        Open(0);
        // Dropping the trailing slash makes the path name PopAnim itself, which carries the
        // animator.
        auto* animator = Find(kWindow.substr(0, kWindow.size() - 1))->GetComponent<engine::Animator>();
        EXPECT_EQ(animator->enabled(), !guide);
        // Hidden after each pass so that the next one opens the window anew and decides about the
        // animation again.
        UPanelManager::Instance()->HidePanel(AutoLevelWindows::C_NAME);
        h.Frame();
    }
}

TEST_F(AutoLevelWindowsTest, TheDecorRowsShowTheirLevelPriceAndButton) {
    const std::string row = std::string(kPopup) + "AutoBuildLvWindows/PopAnim/Row";
    UPlayerUtils::Save(AutoPrefs::Key("AutoUIBuildLv", AutoBuildDataManager::kTrainId), 10);
    SetMoney(99);  // the road's first level costs 100
    Show();
    UPanelManager::Instance()->OpenPanel(AutoBuildLvWindows::C_NAME);
    h.Frame();
    auto* w = UPanelBase<AutoBuildLvWindows>::Instance();
    LocalizationManager& texts = LocalizationManager::Instance();
    EXPECT_EQ(w->buildLvelList[0]->text, texts.GetLocalizationText("d") + " Lv0");
    EXPECT_EQ(w->buildBuffList[0]->text, texts.GetLocalizationText("AutoBuffAllBenefit", 0));
    EXPECT_EQ(w->buildlLvBtnText[0]->text, texts.GetLocalizationText("DeLockUI_unlock"));
    EXPECT_EQ(w->buildCostList[0]->text, "100");
    EXPECT_EQ(Sprite(Find(row + "0/Btn")->GetComponent<engine::Image>()), "Btn_ready_05");
    // The tap itself succeeds, since the button still takes input when the price is out of reach;
    // only the level shows that nothing was bought.
    ASSERT_TRUE(engine::testkit::Tap(row + "0/Btn"));
    EXPECT_EQ(AutoBuildDataManager::GetAutoUIBuildLv(AutoBuildDataManager::kRoadId), 0) << "too little money";
    // the train at its top
    EXPECT_EQ(w->buildlLvBtnText[1]->text, "Max");
    EXPECT_FALSE(Shown(row + "1/Cost"));
    EXPECT_EQ(w->buildBuffList[1]->text, texts.GetLocalizationText("AutoBuffAllBenefit", 2));

    // Enough for the first level at 100, with exactly the next price of 1000 left over. ShowUI
    // redraws the rows for the new money before the sprite is checked.
    SetMoney(100 + 1000);
    w->ShowUI();
    EXPECT_EQ(Sprite(Find(row + "0/Btn")->GetComponent<engine::Image>()), "Btn_ready_01");
    ASSERT_TRUE(engine::testkit::Tap(row + "0/Btn"));
    EXPECT_EQ(w->buildlLvBtnText[0]->text, texts.GetLocalizationText("Upgrade"));
    EXPECT_EQ(w->buildCostList[0]->text, "1000");
    // The multiple is 3 although the train's row shows 2, so the two rows' numbers are not
    // multiplied together.
    EXPECT_DOUBLE_EQ(AutoDataSup::GetBenefitMultiple(Row(0)), 3);
    EXPECT_DOUBLE_EQ(AutoDataSup::GetBenefitMultiple(Row(6)), 3) << "closed shops too";
}

}  // namespace
