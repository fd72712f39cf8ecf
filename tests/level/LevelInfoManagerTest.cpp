// The level choice on the shipped tables: level variants by stars and the map's stored variant,
// the passed level reported to the SDK, boosters before the level and from the pause screen, and
// the return after an endless level.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/ServerDataManager.h"
#include "data/UDataFormat.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "sdk/SDKSupport.h"
#include "sdk/UServerData.h"

namespace {

using engine::LogType;

// Runs the level choice against the tables that DataManager::Init loads, with no level panel
// opened. Each test puts its inputs in place first (stored player values, stars, item counts, a
// server parameter), then calls the one LevelInfoManager that the tests reach through `info`, and
// reads the outcome from its getters, the stored values, the SDK object or the error log. The
// manager keeps state between calls, such as the chosen boosters and the recorded panel, so the
// order of calls within a test is part of what it checks.
class LevelInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { DataManager::Init(); }
    // Members are built in declaration order: the harness stands before `info` asks for the
    // singleton, and both exist before SetUp fills the tables.
    engine::testkit::Harness h;
    LevelInfoManager& info = LevelInfoManager::Instance();
    static const UDataLevel* Level(int number) { return DataManagerLevel::Instance().GetLevelDataByLevelId(number); }
    static void Stars(int level, int stars) { LevelDataSup::SetPassLevelStar(Level(level), stars, false); }
};

TEST_F(LevelInfoManagerTest, VariantFollowsTheStarsAndTheMapsChoice) {
    engine::GameObject::Create("ServerSup")->AddComponent<ServerDataManager>();
    // Fields are split by '$': the level number, then one type_value entry per variant, then one
    // lose condition per variant. With one star, index 1 is read from both lists: 2_90 gives type
    // 2 and value 90, and 0;1;3 gives condition 1.
    USDKUtils::UServerData::SetServerParam("CookStarTarget", "12$1_10;2_90;1_30$0;1;3$1_100;1_200;1_300");
    const UDataLevel* twelve = Level(12);
    struct Case {
        int stars;
        // Pairs of level;variant joined by '|'. The pair is found by its level number, so
        // "11;1|12;1" gives level 12 variant 1 although level 11 stands first.
        const char* mapChoice;  // "SpecialLevelList1"
        int type, value, condition;
    };
    const Case cases[] = {
        {0, "", 1, 10, 0}, {1, "", 2, 90, 1}, {2, "", 1, 30, 3},
        {3, "", 1, 10, 0},          // three stars, nothing stored: entry 0
        {3, "12;2", 1, 30, 3},      // three stars, the map chose variant 2
        {3, "11;1|12;1", 2, 90, 1},
    };
    for (const Case& c : cases) {
        Stars(12, c.stars);
        UPlayerUtils::Save("SpecialLevelList1", c.mapChoice);
        EXPECT_EQ(info.FindCurLevelType(twelve), c.type) << c.stars << " " << c.mapChoice;
        EXPECT_EQ(info.FindCurLevelTypeData(twelve), c.value) << c.stars << " " << c.mapChoice;
        EXPECT_EQ(info.FindLevelFailCondition(twelve), c.condition) << c.stars << " " << c.mapChoice;
    }
}

TEST_F(LevelInfoManagerTest, AShortOverrideGivesWayToTheTable) {
    engine::GameObject::Create("ServerSup")->AddComponent<ServerDataManager>();
    // Holds a single variant and a condition that is no number, so at one star index 1 is absent
    // from the override.
    USDKUtils::UServerData::SetServerParam("CookStarTarget", "12$2_45$x");
    const UDataLevel* twelve = Level(12);
    Stars(12, 1);
    // The expected figures are read from the row itself, so the test holds whatever the table says
    // for level 12.
    EXPECT_EQ(info.FindCurLevelType(twelve), UDataFormat::PartInt(twelve->LevelTypeAt(1), 0));
    EXPECT_EQ(info.FindCurLevelTypeData(twelve), UDataFormat::PartInt(twelve->LevelTypeAt(1), 1));
    int tableCondition = 0;
    UDataFormat::TryInt(twelve->LostConditionAt(1), tableCondition);
    EXPECT_EQ(info.FindLevelFailCondition(twelve), tableCondition);
    // Three look-ups met the same short text, yet one error is expected. This must be counted
    // before the null row below, which logs an error of its own.
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();  // reported once for the text

    EXPECT_EQ(info.FindCurLevelType(nullptr), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "当前关卡数据为空"));
}

TEST_F(LevelInfoManagerTest, StartingALevelReportsItToTheSdk) {
    auto* sdk = engine::GameObject::Create("SDKSupport")->AddComponent<SDKSupport>();
    UPlayerUtils::Save("PassLevelCnt", 25);
    info.levelId(30);
    EXPECT_EQ(info.levelID(), 30);
    EXPECT_EQ(UPlayerUtils::GetInt("PassLevelCnt", 0), 30);
    EXPECT_EQ(sdk->curLevel, 30);
    EXPECT_EQ(sdk->maxLevel, 30);

    // Put back to 25, since level 30 has just raised it.
    UPlayerUtils::Save("PassLevelCnt", 25);
    info.levelId(1001);  // the first chapter's endless level
    EXPECT_EQ(UPlayerUtils::GetInt("PassLevelCnt", 0), 25);
    EXPECT_EQ(sdk->curLevel, 1001);
    // An endless number is reported as the current level but does not count as progress: the
    // maximum stays at the stored 25, not 1001.
    EXPECT_EQ(sdk->maxLevel, 25);
    // A level below the stored progress must not lower it: 20 leaves 25.
    info.levelId(20);
    EXPECT_EQ(UPlayerUtils::GetInt("PassLevelCnt", 0), 25);
}

TEST_F(LevelInfoManagerTest, ChosenBoostersSpendOneItemEachAndCountTheirTask) {
    UPlayerUtils::Save("DailyTaskData", "5_7_1");
    DataManager::setCount(150, 2);  // quick finish: booster 2000
    info.AddGameSkill(2000);
    info.AddGameSkill(2001);  // time freeze: none owned
    // Chosen a second time, 2000 is still listed and paid for once: the count of item 150 goes
    // from 2 to 1.
    info.AddGameSkill(2000);
    info.InitItemNum();
    EXPECT_EQ(DataManager::getCount(150), 1);
    // A booster without stock stays in the chosen list, and its count stays at 0 instead of going
    // negative.
    EXPECT_EQ(DataManager::getCount(151), 0);
    EXPECT_EQ(info.AllSkillData(), (std::vector<int>{2000, 2001}));
    EXPECT_EQ(UPlayerUtils::GetString("DailyTaskCollectData", ""), "5;1");

    info.AddGameSkill(424242);  // no such booster
    // The chosen list survives the first spending, so this second call takes another item 150,
    // from 1 to 0. The unknown id is logged and does not keep the valid ones from being spent.
    info.InitItemNum();
    EXPECT_EQ(DataManager::getCount(150), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "424242"));
}

TEST_F(LevelInfoManagerTest, BoosterLookUpAndThePauseList) {
    // The argument is the booster's type, not its id; null means that no chosen booster has that
    // type.
    EXPECT_EQ(info.GetGameSkillData(2), nullptr);
    info.AddGameSkill(2003);  // double coins, type 4
    info.AddGameSkill(2001);  // time freeze, type 2
    ASSERT_NE(info.GetGameSkillData(2), nullptr);
    EXPECT_EQ(info.GetGameSkillData(2)->id, 2001);
    EXPECT_EQ(info.GetGameSkillData(3), nullptr);

    // With no pause booster added, combining leaves the list and its order unchanged.
    info.CombineSkillList();
    EXPECT_EQ(info.AllSkillData(), (std::vector<int>{2003, 2001}));
    UPlayerUtils::Save("DailyTaskData", "6_8_9");
    DataManager::setCount(152, 1);
    info.AddPauseSkill(2002);  // non-stick pot
    // The repeat is ignored: one item is spent, the task counts 1 and the id appears once in the
    // combined list.
    info.AddPauseSkill(2002);
    EXPECT_TRUE(info.CheckPauseSkill(2002));
    // Spending comes before combining, because combining moves the pause boosters into the main
    // list and leaves the pause list without them.
    info.InitPauseSkillCnt();
    EXPECT_EQ(DataManager::getCount(152), 0);
    EXPECT_EQ(UPlayerUtils::GetString("DailyTaskCollectData", ""), "6;1");
    info.CombineSkillList();
    EXPECT_EQ(info.AllSkillData(), (std::vector<int>{2003, 2001, 2002}));
    EXPECT_FALSE(info.CheckPauseSkill(2002));
    EXPECT_EQ(info.GetGameSkillData(3)->id, 2002);
}

TEST_F(LevelInfoManagerTest, AfterAnEndlessLevelThePanelReopensOnce) {
    LevelLinks::Links saved = LevelLinks::Get();
    int maps = 0;
    // The links are shared by the whole program and this one captures a local counter, so the
    // saved set is put back at the end of the test.
    LevelLinks::Get().menuShow = [&] { ++maps; };
    auto* root = engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
    ASSERT_NE(root, nullptr);
    h.Frame();

    info.IsRecored(true);
    info.UIName("LevelUp");
    info.EndlessAccountUIJump();
    EXPECT_EQ(maps, 0);
    EXPECT_NE(UPanelManager::Instance()->GetPanel("LevelUp"), nullptr);  // the recorded panel, opened again
    // The first jump used up the record, so the second finds none and goes to the map.
    info.EndlessAccountUIJump();
    EXPECT_EQ(maps, 1);

    info.IsRecored(true);
    // A record without a panel name falls back to the map and logs an error, so the player is not
    // left without a screen.
    info.UIName("");
    info.EndlessAccountUIJump();
    EXPECT_EQ(maps, 2);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "界面没有记录"));
    LevelLinks::Get() = saved;
}

TEST_F(LevelInfoManagerTest, SectionKeysCountTheSectionBefore) {
    const UDataLevel* row = nullptr;
    // Any level of section 2 would do as the argument, because the keys are counted over section
    // 1; the first one found is taken.
    for (const UDataLevel* level : DataManagerLevel::Instance().GetAllLevelData())
        if (level->chapter == 1 && level->section == 2) {
            row = level;
            break;
        }
    ASSERT_NE(row, nullptr);
    int free = 0;  // levels of the section before whose key needs no stars
    std::vector<const UDataLevel*> starred;
    for (const UDataLevel* level : DataManagerLevel::Instance().GetAllLevelData())
        if (level->chapter == 1 && level->section == 1) {
            if (level->keyStar == 0)
                ++free;
            else
                starred.push_back(level);
        }
    // Two such levels are needed below: one that reaches its key's stars and one that misses them.
    ASSERT_GE(starred.size(), 2u);
    EXPECT_EQ(info.CalculateSectionLevelKey(row), free);
    LevelDataSup::SetPassLevelStar(starred[0], starred[0]->keyStar, false);
    // One star short earns no key: with keyStar 2, for example, 1 star is stored. Only starred[0]
    // adds to the free keys, hence free + 1.
    LevelDataSup::SetPassLevelStar(starred[1], starred[1]->keyStar - 1, false);
    EXPECT_EQ(info.CalculateSectionLevelKey(row), free + 1);
}

}  // namespace
