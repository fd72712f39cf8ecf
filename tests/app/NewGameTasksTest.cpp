// A new player's road on to level 18 (autoplay::CampaignPlayer: the tutorial by its taps, offers
// and prompts closed by their close buttons, upgrades bought between levels), then the map's step
// that shows the daily tasks: it lifts the map's task button, a tap at its finger's tip opens the
// daily tasks, their close button closes them, and the map is left free with the step stored.
// Normal build only: the sanitizer build plays the first levels in NewGameTest.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/CampaignPlayer.h"
#include "data/DataManagerGuide.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/UPanelBase.h"
#include "screens/NoticeGuide.h"
#include "tests/screens/ScreensFixture.h"

namespace {

#if !defined(__SANITIZE_ADDRESS__)

using screenskit::kNormal;
using screenskit::kPopups;
using screenskit::Shown;

constexpr int kTasksStep = 24;  // the map's step after level 18

const NoticeGuide* StepShown(int step) {
    if (!NoticeGuide::IsShow()) return nullptr;
    const NoticeGuide* guide = UPanelBase<NoticeGuide>::Instance();
    return guide && guide->guideStep && guide->guideStep->step == step && guide->isCanClick ? guide : nullptr;
}

TEST(NewGameTasksTest, OnToLevelEighteenWhereTheTutorialOpensTheDailyTasks) {
    engine::testkit::Harness h;
    const autoplay::CampaignResult road = autoplay::CampaignPlayer(h, {.seed = 1, .lastLevel = 18}).Run();
    ASSERT_TRUE(road.finished) << road.Summary() << "\n" << road.Table();
    ASSERT_TRUE(Shown(std::string(kNormal) + "MenuUI"));

    ASSERT_TRUE(h.Until([] { return StepShown(kTasksStep) != nullptr; }, 64 * 10)) << "step 24 on the map";
    const NoticeGuide* guide = StepShown(kTasksStep);
    const std::string button = std::string(kNormal) + "MenuUI/Left/TaskBtn";
    ASSERT_TRUE(guide->path1Tran);
    EXPECT_EQ(guide->path1Tran->gameObject()->name(), "TaskBtn") << "the step lifts the task button";
    const std::optional<engine::Vector2> tip = guide->FingerTip();
    ASSERT_TRUE(tip.has_value());
    EXPECT_FALSE(Shown(std::string(kPopups) + "DailyTask"));

    engine::testkit::TouchAt(*tip);
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kPopups) + "DailyTask"); }, 64 * 2)) << "the tap opens the daily tasks";
    EXPECT_FALSE(NoticeGuide::IsShow());
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), kTasksStep);

    ASSERT_TRUE(engine::testkit::Tap(std::string(kPopups) + "DailyTask/Window/CloseBtn"));
    ASSERT_TRUE(h.Until([] { return !Shown(std::string(kPopups) + "DailyTask"); }, 64 * 2));
    h.Frames(64);
    EXPECT_FALSE(NoticeGuide::IsShow());
    EXPECT_TRUE(Shown(std::string(kNormal) + "MenuUI"));
    // The button is back in its place and input is free: it opens the window once more.
    EXPECT_TRUE(engine::testkit::Tap(button));
    EXPECT_TRUE(h.Until([] { return Shown(std::string(kPopups) + "DailyTask"); }, 64 * 2));
}

#endif

}  // namespace
