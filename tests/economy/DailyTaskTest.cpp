// The daily tasks window on the game's content with the device clock set, driven by taps: the
// cards' progress, the box opening at two complete tasks and paying once, the countdown to 22:00,
// the swap and the task rewards.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerTask.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataTask.h"
#include "economy/DailyTask.h"
#include "economy/TaskDataManager.h"
#include "economy/TaskIcon.h"
#include "engine/services/WallClock.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "sdk/USDKLinker.h"
#include "sdk/pay/UTestPayConfirm.h"
#include "tests/economy/EconomyWindowsFixture.h"

namespace {

constexpr const char* kTasks = "DailyTask/Window/";
constexpr int kDiamond = 1, kCoins = 20;  // the first chapter's coins

class DailyTaskTest : public economykit::EconomyWindowsFixture {
protected:
    void SetUp() override {
        EconomyWindowsFixture::SetUp();
        // Noon leaves ten hours until the day ends at 22:00, so the tasks are open.
        engine::WallClock::Set(engine::DateTime(2026, 1, 5, 12, 0, 0));
        // The order sets the cards: Card(0) is type 1, Card(1) type 8 and Card(2) type 5.
        UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, "1_8_5");  // coins 500, wins 5, quick finish 1
    }
    // Also serves to reopen the window; the tests let 0.4 seconds pass after closing it first.
    DailyTask* Open() {
        DailyTask::Show(nullptr);
        h.Frame();
        return UPanelBase<DailyTask>::Instance();
    }
    // Looks the card up afresh on each call, so a check after a reopening or a swap does not use
    // an old pointer; a bad index throws.
    static TaskIcon* Card(int i) { return UPanelBase<DailyTask>::Instance()->taskIconList.at(size_t(i)).get(); }
    static void Progress(int type, int count) { TaskDataManager::Instance().AddDailyTaskData(TaskType(type), count); }
    // A tap at a card's control (the cards share their name, as their layout names them).
    bool TapOn(engine::GameObject* control) {
        // A null control, or one without a centre to tap, gives no position and counts as a miss,
        // so the caller's assertion fails instead of a null pointer being followed.
        std::optional<engine::Vector2> at = control ? engine::testkit::ReferenceCenter(control) : std::nullopt;
        const bool hit = at && engine::testkit::TapAt(*at);
        h.Frame();
        return hit;
    }
};

TEST_F(DailyTaskTest, ProgressPastTheTargetReadsInFullAndTwoCompleteTasksOpenTheBoxThatPaysOnce) {
    Progress(1, 550);
    DailyTask* tasks = Open();
    ASSERT_EQ(tasks->taskIconList.size(), 3u);
    EXPECT_EQ(Card(0)->taskPercentTxt->text, "550/500");
    // 550 of 500 is 1.1: the field keeps the raw ratio and is not cut to 1.
    EXPECT_FLOAT_EQ(Card(0)->taskSld->fillAmount, 1.1f) << "drawn full";
    EXPECT_TRUE(Card(0)->CanGetAward->activeSelf());
    EXPECT_FALSE(Card(0)->flushTran->activeSelf());
    EXPECT_TRUE(Card(1)->flushTran->activeSelf());
    EXPECT_TRUE(tasks->boxAwardTran->activeSelf());
    EXPECT_TRUE(tasks->point1Obj->activeSelf());
    EXPECT_FALSE(tasks->point2Obj->activeSelf());
    ASSERT_TRUE(TapPopup(std::string(kTasks) + "BoxBtn"));
    EXPECT_EQ(Panel(AwardDisPlayUI::C_NAME), nullptr) << "one complete task: the box stays shut";

    // The second task, type 5 with a target of 1, completes while the window is open; the checks
    // are made after a fresh opening. The pointer in tasks is used across it, so the window object
    // has to outlive its closing.
    Progress(5, 1);
    tasks->OnCloseUIClick();
    Seconds(0.4);
    Open();
    EXPECT_FALSE(tasks->boxAwardTran->activeSelf());
    EXPECT_TRUE(tasks->getAwardTran->activeSelf());
    EXPECT_TRUE(tasks->point2Obj->activeSelf());
    ASSERT_TRUE(TapPopup(std::string(kTasks) + "BoxBtn"));
    ASSERT_NE(Panel(AwardDisPlayUI::C_NAME), nullptr);
    ASSERT_TRUE(TapPopup("AwardDisPlayUI/Window/GetBtn"));
    EXPECT_EQ(DataManager::getCount(kDiamond), 50);
    EXPECT_EQ(DataManager::getCount(kCoins), 100);
    EXPECT_EQ(tasks->awardtxt->text, LocalizationManager::Instance().GetLocalizationText("getawardready"));
    Seconds(2.5);
    ASSERT_TRUE(TapPopup(std::string(kTasks) + "BoxBtn"));
    // The third tap meets a box already paid: it brings a message, and both counts stay.
    EXPECT_TRUE(Toasted("getawardready"));
    EXPECT_EQ(DataManager::getCount(kDiamond), 50) << "paid once";
    EXPECT_EQ(DataManager::getCount(kCoins), 100);
}

TEST_F(DailyTaskTest, ATaskRewardPaysOnce) {
    Progress(8, 5);
    Open();
    ASSERT_TRUE(TapOn(Card(1)->CanGetAward.get()));
    EXPECT_EQ(DataManager::getCount(kCoins), 120);
    EXPECT_TRUE(Card(1)->completeTran->activeSelf());
    EXPECT_FALSE(Card(1)->CanGetAward->activeSelf());
    EXPECT_TRUE(UPanelBase<DailyTask>::Instance()->coinParticleObj->activeSelf());
    // The button is hidden by now and cannot be tapped, so the handler is called directly: it must
    // refuse a second payment itself.
    Card(1)->OnGetAwardClick();
    EXPECT_EQ(DataManager::getCount(kCoins), 120);
    Seconds(2);
    EXPECT_FALSE(UPanelBase<DailyTask>::Instance()->coinParticleObj->activeSelf());
}

TEST_F(DailyTaskTest, TheCountdownRunsTo2200AndFromThenOnTheDayIsOver) {
    // Thirty seconds before the end; the first frame already takes one off, hence 29.
    engine::WallClock::Set(engine::DateTime(2026, 1, 5, 21, 59, 30));
    DailyTask* tasks = Open();
    EXPECT_EQ(tasks->timeTxt->text, "0:00:29") << "the first second on the first frame";
    // Longer than the time left, so the countdown must stop at 0 and not go negative.
    Seconds(40);
    EXPECT_EQ(tasks->timeTxt->text, "0:00:00");
    EXPECT_EQ(tasks->reduceTime, 0);
    tasks->OnCloseUIClick();
    Seconds(0.4);
    // Opening at exactly 22:00 already shows the text for a day that is over, not a countdown at
    // zero.
    engine::WallClock::Set(engine::DateTime(2026, 1, 5, 22, 0, 0));
    Open();
    EXPECT_EQ(tasks->timeTxt->text, LocalizationManager::Instance().GetLocalizationText("taskaleadyend"));
    // Hours are written without a leading zero, minutes and seconds with two digits.
    EXPECT_EQ(DailyTask::CountdownText(5 * 3600 + 7 * 60 + 9), "5:07:09");
}

TEST_F(DailyTaskTest, ASwapPaysOnTheTasksPageAndKeepsWhatTheNewTypeHadToday) {
    // Type 2 with a count of 7, a type that is on none of today's cards.
    UPlayerUtils::Save(PlayerPrefKey::DailyTaskCollectData, "2;7");  // counted earlier today, before a swap
    DataManager::setCount(kDiamond, 4);
    // Makes the store ask first, so that the test can turn the purchase down; otherwise it would
    // succeed at once.
    USDKLinker::Instance().useTestPayConfirmPC = true;
    Open();
    ASSERT_TRUE(TapOn(Card(0)->flushTran.get()));
    // The fixture notes the page before passing the purchase on, so it is recorded even though the
    // purchase is then refused.
    EXPECT_EQ(pages, std::vector<int>{10});
    ASSERT_NE(UTestPayConfirm::instance(), nullptr) << "four diamonds are short of five: the rest is offered for money";
    UTestPayConfirm::instance()->Choose(false);
    h.Frame();
    EXPECT_TRUE(Toasted("PayFailStr"));
    // A refused purchase must cost nothing and leave the day's types as they were.
    EXPECT_EQ(DataManager::getCount(kDiamond), 4);
    EXPECT_EQ(TaskDataManager::TodayTypes(), (std::vector<int>{1, 8, 5}));

    // the table's other types all one: the only one to swap in
    for (UDataTask* row : DataManagerTask::FindAllTaskData())
        if (row->taskType != 1 && row->taskType != 8 && row->taskType != 5) row->taskType = 2;
    // Exactly the price: the swap goes through and leaves 0. The new type takes the first card's
    // place, and the 7 counted earlier shows at once against its own target of 30.
    DataManager::setCount(kDiamond, 5);
    ASSERT_TRUE(TapOn(Card(0)->flushTran.get()));
    EXPECT_EQ(DataManager::getCount(kDiamond), 0);
    EXPECT_EQ(TaskDataManager::TodayTypes(), (std::vector<int>{2, 8, 5}));
    EXPECT_EQ(Card(0)->taskData->taskType, 2);
    EXPECT_EQ(Card(0)->taskPercentTxt->text, "7/30");

    // none left to swap in: refused before paying
    DataManagerTask::FindTaskDataByType(1)->taskType = 8;
    // Type 1 was free again after the swap. With its row turned into 8, the table holds just the
    // types 2, 8 and 5, all on today's cards. The diamonds would suffice, so a refusal can only
    // come from the lack of a type; the page count staying at 2 shows that no purchase was
    // started.
    DataManager::setCount(kDiamond, 5);
    ASSERT_TRUE(TapOn(Card(1)->flushTran.get()));
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(DataManager::getCount(kDiamond), 5);
    EXPECT_TRUE(h.log.Contains("没有可替换的每日任务:8"));
}

TEST_F(DailyTaskTest, ATargetOfZeroReadsCompleteWithAFullBar) {
    // Set before opening, as the card works out its bar from it. Dividing 0 by 0 would give no
    // usable number, so a target of 0 has to count as complete, with the bar at 1.
    DataManagerTask::FindTaskDataByType(5)->taskNum = 0;
    Open();
    EXPECT_FLOAT_EQ(Card(2)->taskSld->fillAmount, 1.f);
    EXPECT_TRUE(Card(2)->CanGetAward->activeSelf());
    EXPECT_EQ(Card(2)->taskPercentTxt->text, "0/0");
}

}  // namespace
