// Daily tasks on the shipped task table: the day's draw, counting, swapping, and a table too small
// to draw from.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/DataManager.h"
#include "data/DataManagerTask.h"
#include "economy/TaskDataManager.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;

// The harness is a member and so exists before SetUp runs, which DataManager::Init relies on. The
// tests write the stored texts directly: types joined by "_" for the day's list, "type;count" for
// progress.
class TaskDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { DataManager::Init(); }
    engine::testkit::Harness h;
    TaskDataManager& tasks = TaskDataManager::Instance();
};

TEST_F(TaskDataManagerTest, ADayDrawsThreeDistinctTypesAndClearsTheRecords) {
    // Progress and a box award left from an earlier day, which the new draw has to clear.
    UPlayerUtils::Save("DailyTaskCollectData", "1;50");
    UPlayerUtils::Save("DailyTaskBoxAward", 1);
    tasks.RandomTaskData();
    std::vector<int> today = TaskDataManager::TodayTypes();
    ASSERT_EQ(today.size(), 3u);
    EXPECT_EQ(std::set<int>(today.begin(), today.end()).size(), 3u);
    // The fallbacks "x" and -1 differ from the cleared values, so a missing key would not pass for
    // a cleared one.
    EXPECT_EQ(UPlayerUtils::GetString("DailyTaskCollectData", "x"), "");
    EXPECT_EQ(UPlayerUtils::GetInt("DailyTaskBoxAward", -1), 0);
}

TEST_F(TaskDataManagerTest, OnlyTodaysTypesCount) {
    // Level_Gold is type 1 and is on the list, so 120 + 200 is stored as "1;320". Skill_Pot is
    // not, and its count is dropped.
    UPlayerUtils::Save("DailyTaskData", "3_8_1");
    tasks.AddDailyTaskData(TaskType::Level_Gold, 120);
    tasks.AddDailyTaskData(TaskType::Level_Gold, 200);
    tasks.AddDailyTaskData(TaskType::Skill_Pot, 1);
    EXPECT_EQ(tasks.CheckDialyTaskIsCompent(TaskType::Level_Gold), 320);
    EXPECT_EQ(tasks.CheckDialyTaskIsCompent(TaskType::Skill_Pot), 0);
    EXPECT_EQ(UPlayerUtils::GetString("DailyTaskCollectData", ""), "1;320");
}

// The new type is random but takes the place of the old one: 8 in the middle becomes `fresh`,
// while 3 and 1 stay put.
TEST_F(TaskDataManagerTest, ASwapTakesATypeNotOnTheList) {
    UPlayerUtils::Save("DailyTaskData", "3_8_1");
    UPlayerUtils::Save("DailyTaskCollectData", "5;2");
    int fresh = tasks.ChangeDailyTask(8);
    EXPECT_NE(fresh, 0);
    EXPECT_TRUE(fresh != 3 && fresh != 8 && fresh != 1);
    EXPECT_EQ(TaskDataManager::TodayTypes(), (std::vector<int>{3, fresh, 1}));
    if (fresh == 5) {
        EXPECT_EQ(tasks.CheckDialyTaskIsCompent(TaskType::Skill_Time), 2);  // earlier progress stays
    }
    // Zero doubles as the answer for a swap that did not happen.
    EXPECT_EQ(tasks.ChangeDailyTask(0), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "每日奖励数据类型错误:0"));
}

TEST_F(TaskDataManagerTest, ATableWithTooFewTypesDrawsNothingAndNeverHangs) {
    // Kept to be put back at the end, because the list is static and shared with other tests.
    std::vector<UDataTask*> all = DataManagerTask::taskList;
    std::vector<UDataTask*> sameType;
    for (UDataTask* row : all)
        if (row->taskType == all.front()->taskType || sameType.size() < 1) sameType.push_back(row);
    while (sameType.size() < 4) sameType.push_back(all.front());  // four rows, one type
    DataManagerTask::taskList = sameType;
    tasks.RandomTaskData();
    EXPECT_TRUE(TaskDataManager::TodayTypes().empty());
    EXPECT_TRUE(h.log.Contains(LogType::Error, "无法随机出全部数据"));
    // The day's list already holds the table's single type, so a swap has nothing left to pick and
    // answers 0.
    UPlayerUtils::Save("DailyTaskData", std::to_string(all.front()->taskType));
    EXPECT_EQ(tasks.ChangeDailyTask(all.front()->taskType), 0);
    DataManagerTask::taskList = all;
}

}  // namespace
