// DataManager::Init over the shipped tables, and the small catalogs started by it: base config,
// customers, shop, guides, tasks, boosters, chapters and activity chapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CatalogTestSupport.h"
#include "data/ACChapterDataManager.h"
#include "data/BaseConfigManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerNPC.h"
#include "data/DataManagerShop.h"
#include "data/DataManagerTask.h"
#include "data/SkillDataManager.h"
#include "data/StuffDataManager.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoRankDataManager.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;

// The exact sequence that DataManager::Init must follow, compared element by element with both the
// recorded trace and InitStepNames(). A step added, removed or moved in Init has to change here
// too, or the first test fails. The idle room test uses only the length, 14.
const std::vector<std::string> kStartUpOrder = {
    "BaseConfigManager::Init",
    "DataManagerLevel::Init",
    "StuffDataManager::Init",
    "DataManagerFood::InitFoodData",
    "DataManagerNPC::Init",
    "DataManagerShop::Init",
    "DataManagerGuide::Init",
    "DataManagerTask::Init",
    "SkillDataManager::InitData",
    "ChapterDataManager::InitData",
    "ACChapterDataManager::InitData",
    "AutoBuildDataManager::Init",
    "AutoRankDataManager::ReadLoaclName",
    "AutoRankDataManager::ParseRewardData",
};

class CatalogStartUpTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    std::vector<std::string> trace;
    // Must be called before DataManager::Init, since only steps that run after the hook is set are
    // recorded. Each name is copied into a string because a string_view does not own its text.
    // Names are appended and nothing clears them, so two runs of Init leave 28 entries.
    void Trace() {
        DataManager::onInitStep = [this](std::string_view step) { trace.emplace_back(step); };
    }
};

TEST_F(CatalogStartUpTest, InitBuildsEveryCatalogInTheStartUpOrder) {
    Trace();
    DataManager::Init();
    EXPECT_EQ(trace, kStartUpOrder);
    EXPECT_EQ(DataManager::InitStepNames(), kStartUpOrder);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    ASSERT_NE(BaseConfigManager::Instance().baseGameConfig, nullptr);
    EXPECT_EQ(BaseConfigManager::Instance().baseGameConfig->id, 26001);
    auto& levels = DataManagerLevel::Instance().data;
    EXPECT_EQ(levels.size(), UDataManager::Find<UDataLevel>("", "").size());
    // The comparison is a strict less-than, and is_sorted accepts equal neighbours, so this proves
    // ascending order but not that the ids are unique.
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end(), [](auto* a, auto* b) { return a->id < b->id; }));
    // Equal sizes mean no station was lost between the list and the dictionary, as would happen if
    // two rows fell on the same key.
    EXPECT_EQ(StuffDataManager::Instance().stuffDic.size(), StuffDataManager::Instance().stuffData.size());
    EXPECT_FALSE(DataManagerNPC::npcData.empty());
    EXPECT_FALSE(DataManagerTask::taskList.empty());
    EXPECT_EQ(SkillDataManager::Instance().skillList.size(), 4u);
    EXPECT_EQ(ChapterDataManager::Instance().chapterList.size(), 3u);
    // at() throws when 21001 has no entry, which fails the test instead of quietly creating an
    // empty one.
    EXPECT_EQ(ACChapterDataManager::Instance().rewardDataList.at(21001).size(), 4u);
    EXPECT_FALSE(AutoBuildDataManager::Instance().buildList.empty());
    EXPECT_FALSE(AutoRankDataManager::Instance().nameList.empty());

    // Again: rebuilt, not doubled.
    DataManager::Init();
    EXPECT_EQ(DataManagerLevel::Instance().data.size(), levels.size());
    // A second Init that appended instead of rebuilding would leave this list at twice the size of
    // its table.
    EXPECT_EQ(DataManagerShop::GetShopList()->size(), UDataManager::Find<UDataShop>("", "").size());
}

TEST_F(CatalogStartUpTest, AnUnlinkedIdleRoomIsReportedOnceAndLeftOut) {
    DataLinks::Scoped keep;
    // These three links belong to the last three entries of kStartUpOrder. With them null, Init
    // still announces the steps but has nothing to call.
    DataLinks::Get().autoBuildInit = nullptr;
    DataLinks::Get().autoRankReadLoaclName = nullptr;
    DataLinks::Get().autoRankParseReward = nullptr;
    Trace();
    DataManager::Init();
    // The second run is what tests the once-only report: three missing links over two runs must
    // give 3 errors, not 6.
    DataManager::Init();
    EXPECT_EQ(trace.size(), 2 * kStartUpOrder.size());  // every step is reached
    EXPECT_EQ(h.log.Count(LogType::Error), 3) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "AutoBuildDataManager::Init 未连接"));
    // The catalog can still be read when its initialiser never ran; it is simply empty.
    EXPECT_TRUE(AutoBuildDataManager::Instance().buildList.empty());
    EXPECT_EQ(ChapterDataManager::Instance().chapterList.size(), 3u);  // the rest is built
}

TEST_F(CatalogStartUpTest, ShopLookUps) {
    // Without Init the getter returns null and logs, so a caller that runs before start-up has to
    // expect null and not an empty list.
    EXPECT_EQ(DataManagerShop::GetShopList(), nullptr);  // before start-up
    EXPECT_TRUE(h.log.Contains(LogType::Error, "数值为空"));
    EXPECT_EQ(DataManagerShop::GetItemList(), nullptr);
    EXPECT_EQ(DataManagerShop::GetItemDataById(1), nullptr);
    // Drops the errors provoked above, so that the zero count further down covers only Init and
    // the successful look-ups.
    h.log.Clear();

    DataManagerShop::Init();
    ASSERT_NE(DataManagerShop::GetShopList(), nullptr);
    EXPECT_EQ(DataManagerShop::GetItemDataById(1)->id, 1);
    EXPECT_EQ(DataManagerShop::FindShopDataBuShopId(5001)->id, 5001);
    // The argument is the type and not the row id: type 3 leads to row 16003.
    EXPECT_EQ(DataManagerShop::GetStageDataByType(3)->id, 16003);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    // From here the look-ups miss on purpose. Each finder returns null and logs its own message,
    // and the item message also carries the id that was asked for, 777.
    EXPECT_EQ(DataManagerShop::GetItemDataById(777), nullptr);
    EXPECT_EQ(DataManagerShop::FindShopDataBuShopId(1), nullptr);
    EXPECT_EQ(DataManagerShop::GetStageDataByType(9), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "没有当前ID的道具"));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "777"));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "没有当前ID的商店"));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "没有当前类型的道具"));

    ASSERT_TRUE(UDataManager::ParseConfig("UDataShop", "[]"));
    // The list was built from the old table, so Init has to run again before the emptied table
    // shows.
    DataManagerShop::Init();
    // Cleared after Init, so the message expected below can only come from the GetShopList call.
    h.log.Clear();
    ASSERT_NE(DataManagerShop::GetShopList(), nullptr);  // empty, not null
    EXPECT_TRUE(h.log.Contains(LogType::Error, "数值为空"));
}

TEST_F(CatalogStartUpTest, BoostersAreFoundByIdWhateverTheTableOrder) {
    // Builds one booster row as JSON. The itemId is derived from the id, so it shows which row was
    // really returned: 2001 - 1850 = 151.
    auto skill = [](int id) {
        return "{\"id\": " + std::to_string(id) + ", \"name\": \"s\", \"itemId\": " + std::to_string(id - 1850) + "}";
    };
    ASSERT_TRUE(UDataManager::ParseConfig("UDataSkill", "[" + skill(2002) + "," + skill(2000) + "," + skill(2001) + "]"));
    auto& skills = SkillDataManager::Instance();
    skills.InitData();
    ASSERT_NE(skills.FindSkillDataById(2001), nullptr);
    EXPECT_EQ(skills.FindSkillDataById(2001)->itemId, 151);
    // The table starts with 2002, yet the first list entry is 2000, so InitData puts the rows in
    // id order.
    EXPECT_EQ(skills.FindSkillDataById(2000), skills.skillList[0]);
    // 1999 and 2003 lie just outside the two ends; 0 and -5 would become negative positions if the
    // id were turned into an index without a range check. A miss here is an ordinary answer and
    // logs nothing.
    for (int missing : {1999, 2003, 0, -5}) EXPECT_EQ(skills.FindSkillDataById(missing), nullptr) << missing;
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    // A gap is reported once; the boosters after it are still the right rows.
    ASSERT_TRUE(UDataManager::ParseConfig("UDataSkill", "[" + skill(2000) + "," + skill(2002) + "]"));
    skills.InitData();
    // Counted before the next look-up, so the single error comes from InitData itself.
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
    // With 2001 absent, 2002 sits at position 1. Taking 2002 - 2000 = 2 as its position would run
    // past the end of the two rows.
    ASSERT_NE(skills.FindSkillDataById(2002), nullptr);
    EXPECT_EQ(skills.FindSkillDataById(2002)->id, 2002);
    EXPECT_EQ(skills.FindSkillDataById(2001), nullptr);
}

TEST_F(CatalogStartUpTest, GuideStepsHintsAndTheStoredStep) {
    DataManagerGuide::Init();
    EXPECT_EQ(DataManagerGuide::FindGuideDataByStep(3)->id, 13003);
    EXPECT_EQ(DataManagerGuide::FindGuideDataByStep(-1), nullptr);
    EXPECT_EQ(DataManagerGuide::FindOptionalGuideDataById(2)->id, 18002);
    EXPECT_EQ(DataManagerGuide::FindOptionalGuideDataById(99), nullptr);
    // Checked before the id 0 look-up below: an unknown id such as 99 stays silent, while 0 counts
    // as a bad id and is logged.
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    EXPECT_EQ(DataManagerGuide::FindOptionalGuideDataById(0), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "软引导的id错误："));
    EXPECT_TRUE(DataManagerGuide::isCanClick);
    EXPECT_FALSE(DataManagerGuide::isInGuide);

    struct Case {
        int set;
        int stored;
    };
    // The rows share one saved step, so their order matters. Setting 5 after 8 leaves 8, because
    // the stored step only moves forward, and 9 then raises it.
    const Case steps[] = {{0, 0}, {8, 8}, {5, 8}, {8, 8}, {9, 9}};
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 0);
    for (const Case& c : steps) {
        DataManagerGuide::SetGuideStep(c.set);
        EXPECT_EQ(DataManagerGuide::GetGuideStep(), c.stored) << "after " << c.set;
    }
    EXPECT_EQ(UPlayerUtils::GetInt("guideStep", 0), 9);
}

TEST_F(CatalogStartUpTest, CustomersTasksAndBaseConfig) {
    ASSERT_TRUE(UDataManager::ParseConfig("UDataNPC", R"([{"id": 8001, "name": "a"}, {"id": 8000, "name": "b"}])"));
    DataManagerNPC::Init();
    EXPECT_EQ(DataManagerNPC::npcData.size(), 2u);  // 8000 stays in the list
    EXPECT_EQ(DataManagerNPC::GetNPC(8001)->id, 8001);
    EXPECT_EQ(h.log.Count(LogType::Error), 0);
    // The row was loaded, as the size of 2 shows, so the null and the one error come from the
    // look-up and not from a missing row.
    EXPECT_EQ(DataManagerNPC::GetNPC(8000), nullptr);  // but is never found
    EXPECT_EQ(h.log.Count(LogType::Error), 1);

    DataManagerTask::Init();
    EXPECT_EQ(DataManagerTask::FindTaskDataByType(4)->id, 19004);
    EXPECT_EQ(DataManagerTask::FindTaskDataByType(40), nullptr);

    ASSERT_TRUE(UDataManager::ParseConfig("UDataBaseConfig", "[]"));
    BaseConfigManager::Instance().Init();
    // An empty table leaves the pointer null after Init, so code that reads baseGameConfig has to
    // allow for that.
    EXPECT_EQ(BaseConfigManager::Instance().baseGameConfig, nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "基础配置数据为空"));
}

TEST_F(CatalogStartUpTest, ChaptersByNumberAndTheirCurrency) {
    auto& chapters = ChapterDataManager::Instance();
    chapters.InitData();
    ACChapterDataManager::Instance().InitData();
    EXPECT_EQ(chapters.GetChapterDataById(1)->id, 14001);
    EXPECT_EQ(chapters.GetChapterDataById(3)->id, 14003);
    for (int outside : {0, 4, -1}) EXPECT_EQ(chapters.GetChapterDataById(outside), nullptr) << outside;
    // The index counts from 0 and the chapter number from 1: number 3 is the last chapter, while
    // index 3 is already one past the end.
    EXPECT_EQ(chapters.GetChapterDataByIndex(3), nullptr);

    EXPECT_EQ(chapters.GetChapterMoneyType(), 0);  // no chapter chosen yet
    EXPECT_EQ(h.log.Count(LogType::Error), 1);
    chapters.SetChapter(2);
    EXPECT_EQ(chapters.GetChapterMoneyType(), 21);
    // SetChapter takes an activity id as well as a campaign number, and the currency then follows
    // the activity: item 24.
    chapters.SetChapter(21001);
    EXPECT_EQ(chapters.GetChapterMoneyType(), 24);
    EXPECT_EQ(ACChapterDataManager::Instance().GetBaseDataByChapterID(21002), nullptr);
    EXPECT_EQ(ACChapterDataManager::Instance().GetACStuffLevel(305, 10002), 1);

    // A gap in the chapter numbering is reported once and never hands out the wrong chapter.
    ASSERT_TRUE(UDataManager::ParseConfig(
        "UDataChapter", R"([{"id": 14001, "chapter": 1, "chapterMoney": 20}, {"id": 14002, "chapter": 3, "chapterMoney": 22}])"));
    h.log.Clear();
    chapters.InitData();
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
    // The second row holds chapter 3, so a look-up by position alone would return it for number 2.
    // Null shows that the row's own chapter number counts.
    EXPECT_EQ(chapters.GetChapterDataById(2), nullptr);
}

}  // namespace
