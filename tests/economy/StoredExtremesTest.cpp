// Stored counters and table counts at the ends of the int range: each counter that a step raises
// by one stays at the top instead of overflowing, and a station count far beyond any station is
// capped when its row is read (the sanitizer build checks that nothing overflows on the way).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "ads/module/AdHelper.h"
#include "ads/module/DataHelper.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataStuff.h"
#include "data/UserDynDiManager.h"
#include "economy/GiftPushManager.h"
#include "economy/TaskDataManager.h"
#include "economy/TimeGiftWindows.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "level/EndlessAccount.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;
using ItemID = EnumManager::ItemID;

TEST(StoredExtremesTest, CountersAtTheTopStayThere) {
    struct Case {
        const char* what;
        std::string key;  // the stored counter (through the scrambled store)
        std::function<void()> step;
    };
    const Case cases[] = {
        {"free energy videos", PlayerPrefKey::FreeEnergyVideo, [] { PlayerDataManager::AddFreeVideoCount(); }},
        {"losses", PlayerPrefKey::UserFailCount,
         [] { UserDynDiManager::Instance().AddFailType(EnumManager::AdjustFailType::NULL_, 1); }},
        {"wins", PlayerPrefKey::UserWinCount, [] { UserDynDiManager::Instance().AddSuccessType(); }},
        {"pack purchases", GiftPushManager::BuyCountKey(ItemID(20004)),
         [] { GiftPushManager::Instance().AddPushGiftBuyCount(ItemID(20004)); }},
        {"bounced packs", PlayerPrefKey::BounceGiftCount, [] { TimeGiftWindows::ShowPanel(ItemID(20001), true, false, ItemID::NULL_); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testkit::Harness h;
        DataManager::Init();
        UPlayerUtils::Save(c.key, INT_MAX);
        c.step();
        EXPECT_EQ(UPlayerUtils::GetInt(c.key, 0), INT_MAX);
    }

    {  // daily task progress, added to by whole counts
        engine::testkit::Harness h;
        DataManager::Init();
        UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, "1_2_3");
        TaskDataManager::Instance().AddDailyTaskData(TaskType::Level_Gold, INT_MAX);
        TaskDataManager::Instance().AddDailyTaskData(TaskType::Level_Gold, INT_MAX);
        EXPECT_EQ(TaskDataManager::Instance().CheckDialyTaskIsCompent(TaskType::Level_Gold), INT_MAX);
    }

    engine::testkit::Harness h;  // the advert module's own counters, in its plain store
    ads::DataHelper::SetInt(ads::AdHelper::PositionKey(3), INT_MAX);
    ads::AdHelper::Instance().AddAdPlayedTimesToDayAtPosition(3);
    EXPECT_EQ(ads::AdHelper::Instance().GetAdPlayedTimesToDayAtPosition(3), INT_MAX);
}

TEST(StoredExtremesTest, AChapterAtTheTopHasNoNextOneAndALevelAtTheTopNoPriceStepBeyond) {
    engine::testkit::Harness h;
    DataManager::Init();
    UPlayerUtils::Save(PlayerPrefKey::chapterNum, INT_MAX);
    ChapterDataManager::Instance().SetChapter(INT_MAX);
    EXPECT_FALSE(ChapterDataManager::Instance().CheckIsOpenNextChapter());
    EXPECT_TRUE(h.log.Contains(LogType::Error, "不存在下一章节数据:2147483647")) << h.log.Text();

    const UDataStuff* stuff = UDataManager::GetValueById<UDataStuff>(10002);
    ASSERT_NE(stuff, nullptr);
    DataManager::setLevel(stuff->id, INT_MAX);
    EXPECT_EQ(DataManager::getPayParam(stuff, UDealPayReason::升级, 1), INT_MAX);
}

TEST(StoredExtremesTest, AnEndlessScoreAtTheTopPaysTheMostCoins) {
    EXPECT_EQ(EndlessAccount::RewardOf(INT_MAX), INT_MAX);
    EXPECT_EQ(EndlessAccount::RewardOf(1234), 1480);
}

// Slots and levels are walked node by node: a row asking for two billion of either is capped.
TEST(StoredExtremesTest, StationCountsBeyondAnyStationAreCappedWhenRead) {
    engine::testkit::Harness h;
    ASSERT_TRUE(UDataManager::ParseConfig(
        "UDataStuff", R"([{"id": 10001, "levelMax": 2147483647, "countMax": 2147483647, "addNum": 2147483647},
                          {"id": 10002, "levelMax": 5, "countMax": 4}])"));
    const UDataStuff* huge = UDataManager::GetValueById<UDataStuff>(10001);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->levelMax, UDataStuff::kMaxLevels);
    EXPECT_EQ(huge->countMax, UDataStuff::kMaxSlots);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "UDataStuff 10001: countMax 2147483647 capped at 64")) << h.log.Text();
    EXPECT_EQ(UDataManager::GetValueById<UDataStuff>(10002)->countMax, 4);
}

}  // namespace
