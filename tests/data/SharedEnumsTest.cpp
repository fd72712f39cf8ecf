// Enumerations, stored-key names and constants that other rooms rely on letter for letter.
#include <gtest/gtest.h>

#include "data/EnumManager.h"
#include "data/GameConstData.h"
#include "data/PlayerPrefKey.h"
#include "data/RecordDataManager.h"

namespace {

using E = EnumManager;

// Member names become the tail of stored keys. Renaming a member changes the key, and values saved
// under the old name are no longer found.
TEST(SharedEnumsTest, ItemIdMemberNamesBuildStoredKeys) {
    EXPECT_EQ(std::string(PlayerPrefKey::RecodeUserFirstCharge) + E::ItemIDName(20003), "RecodeUserFirstCharge美味大礼包");
    EXPECT_EQ(std::string(PlayerPrefKey::BuyLocakGiftCount) + E::ItemIDName(20010), "BuyLocakGiftCount视频厨师礼包");
    EXPECT_EQ(E::ItemIDName(0), "NULL");
    EXPECT_EQ(E::ItemIDName(10079), "水果篮原料");
    // An id without a member gives its decimal text.
    EXPECT_EQ(E::ItemIDName(20011), "20011");
    EXPECT_EQ(E::ItemIDName(-5), "-5");
    EXPECT_EQ(E::NameOf(E::AutoGuideType::火车), "火车");
    EXPECT_EQ(std::string(PlayerPrefKey::AtuoGuideStep) + E::NameOf(E::AutoGuideType::比赛), "AtuoGuideStep比赛");
}

// The first five constants differ from their stored text, chapterNum only by a capital letter; the
// last two are equal to theirs. Use the constant and never its name as the key.
TEST(SharedEnumsTest, FiveConstantsStoreUnderAnotherKey) {
    EXPECT_STREQ(PlayerPrefKey::IsVIP, "PlayerVip");
    EXPECT_STREQ(PlayerPrefKey::FreeEnergyVideo, "FreeEnergyCount");
    EXPECT_STREQ(PlayerPrefKey::chapterNum, "ChapterNum");
    EXPECT_STREQ(PlayerPrefKey::AutoAirBene, "AutoAirNPCBene");
    // The end time is stored under a key that says start, so a separate record must not use that
    // text.
    EXPECT_STREQ(PlayerPrefKey::AutoRankEndTime, "AutoRankStartTime");
    EXPECT_STREQ(PlayerPrefKey::guideStep, "guideStep");
    EXPECT_STREQ(PlayerPrefKey::RecordPassFive, "RecordPassFive");
}

// The position is computed as level + 2, so level 1 gives 3 and level 10 gives 12. The members for
// these levels must stay consecutive and in order; only the two ends are checked here.
TEST(SharedEnumsTest, WinScreenAdvertPositionIsLevelPlusTwo) {
    EXPECT_EQ(static_cast<E::VideoType>(1 + 2), E::VideoType::赢结算界面关卡1);
    EXPECT_EQ(static_cast<E::VideoType>(10 + 2), E::VideoType::赢结算界面关卡10);
    EXPECT_EQ(static_cast<int>(E::VideoType::赢结算界面关卡1), 3);
    EXPECT_EQ(static_cast<int>(E::VideoType::赢结算界面关卡10), 12);
    EXPECT_EQ(E::NameOf(E::VideoType::无尽关卡赢的界面), "无尽关卡赢的界面");
    EXPECT_EQ(static_cast<int>(E::VideoType::视频厨师礼包), -19);
}

TEST(SharedEnumsTest, CurrencyIdsAndConstants) {
    EXPECT_EQ(static_cast<int>(E::CurrentType::Coin), 2);
    EXPECT_EQ(static_cast<int>(E::CurrentType::EndlessPowerTime), 9);
    EXPECT_EQ(static_cast<int>(E::CurrentType::NOAdsVip), 10);
    EXPECT_EQ(static_cast<int>(E::ItemID::超级不糊锅), 152);
    EXPECT_EQ(static_cast<int>(E::ActivityChapterID::生日派对), 21001);
    // The null member is 6, so a value initialised to zero does not mean "none" for this type.
    EXPECT_EQ(static_cast<int>(E::AdjustFailType::NULL_), 6);
    EXPECT_FLOAT_EQ(GameConstData::specialRate, 0.8f);
    EXPECT_EQ(GameConstData::ShowDoubleAward, 24);
    EXPECT_STREQ(GameConstData::MusicAduioPath, "Music");
    EXPECT_STREQ(RecordDataManager::PrefixName::RoadIcon, "Img_road_0");
    EXPECT_STREQ(RecordDataManager::UIPanelName::AutoOfflineWindows, "AutoOfflineWindows");
}

}  // namespace
