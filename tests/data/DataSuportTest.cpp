// The game's data bridge for the SDK on the shipped tables: opening levels on request, item levels
// and counts with their guards, the levels the SDK reads (also from another thread), item names,
// the currency confirmation, and the start-up language.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CatalogTestSupport.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/DataSuport.h"
#include "data/LanguageMgr.h"
#include "data/LevelDataSup.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "framework/ULanguageManager.h"
#include "framework/UPlayerUtils.h"
#include "sdk/SDKSupport.h"
#include "sdk/UCommon.h"

namespace {

using engine::LogType;

// Drives the bridge through which the SDK reads and changes game progress. SetUp runs
// DataManager::Init once the harness and the bridge exist; the tests then call the bridge and
// check the result where the game keeps it, such as the chapter record, stars, item counts and
// notifications. The fixture's own bridge stands alone, while the one held by an SDKSupport
// component is used where the current levels matter.
class DataSuportTest : public ::testing::Test {
protected:
    void SetUp() override { DataManager::Init(); }
    engine::testkit::Harness h;
    DataSuport bridge;
    static std::string ChapterRecord() { return UPlayerUtils::GetString("chapterLevel", ""); }
    static int Stars(int levelNumber) {
        return LevelDataSup::GetPassLevelStar(DataManagerLevel::Instance().GetLevelDataByLevelId(levelNumber));
    }
    static int ChapterCount(int chapter) {
        return DataManager::getCount(ChapterDataManager::Instance().GetChapterDataById(chapter)->id);
    }
};

TEST_F(DataSuportTest, OpenLevelIntoTheSecondChapter) {
    bridge.OpenLevel(75);
    // The record holds chapter_level pairs joined by semicolons. Opening 75 fills chapter 1 up to
    // its last level, 70, and puts 75 in chapter 2.
    EXPECT_EQ(ChapterRecord(), "1_70;2_75");
    EXPECT_EQ(ChapterDataManager::GetChapterNum(), 2);
    EXPECT_EQ(UPlayerUtils::GetInt("IsOpenSection", 0), 75);
    for (int level : {1, 35, 70, 71, 75}) EXPECT_EQ(Stars(level), 3) << level;
    EXPECT_EQ(Stars(76), 0);
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(DataManagerLevel::Instance().GetLevelDataByLevelId(1001)), 0);  // endless
    EXPECT_EQ(ChapterCount(1), 1);
    EXPECT_EQ(ChapterCount(2), 1);
}

TEST_F(DataSuportTest, OpenLevelToAChaptersLastLevelOpensTheNext) {
    bridge.OpenLevel(70);
    // Chapter 2 begins at level 71, so 2_70 stands just before its first level: the chapter is
    // open with none of its levels passed, and IsOpenSection points at 71.
    EXPECT_EQ(ChapterRecord(), "1_70;2_70");
    EXPECT_EQ(ChapterDataManager::GetChapterNum(), 2);
    EXPECT_EQ(UPlayerUtils::GetInt("IsOpenSection", 0), 71);
    EXPECT_EQ(Stars(70), 3);
    EXPECT_EQ(Stars(71), 0);
    EXPECT_EQ(ChapterCount(2), 1);
}

TEST_F(DataSuportTest, OpenLevelIgnoresWhatItCannotOpen) {
    for (int target : {0, -3, 1001, 9999}) bridge.OpenLevel(target);
    EXPECT_EQ(ChapterRecord(), "");
    bridge.OpenLevel(75);
    // Opening a lower level must not take progress back, so the record written for 75 stays.
    bridge.OpenLevel(20);  // chapter 1 lies before the highest opened chapter
    EXPECT_EQ(ChapterRecord(), "1_70;2_75");
}

TEST_F(DataSuportTest, ItemLevelsAndCountsFromTheSdk) {
    std::vector<int> notified;
    int owner = 0;
    // The address of owner serves as the key for removal. The lambda refers to the local notified,
    // so the listener has to be removed before the test returns.
    DataManager::addListener(&owner, [&](int id) { notified.push_back(id); });

    DataManager::setLevel(10002, 5);
    // Drops whatever setLevel itself reported, so the list shows just the bridge's call.
    notified.clear();
    // A request below the current level neither lowers it nor notifies.
    bridge.UpgradeItemLevel(10002, 3);
    EXPECT_EQ(bridge.GetItemLevel(10002), 5);
    EXPECT_TRUE(notified.empty());
    DataManager::setLevel(10002, 3);
    notified.clear();
    // An equal level changes nothing but still notifies.
    bridge.UpgradeItemLevel(10002, 3);
    EXPECT_EQ(bridge.GetItemLevel(10002), 3);
    EXPECT_EQ(notified, std::vector<int>{10002});
    bridge.UpgradeItemLevel(10002, 99);
    EXPECT_EQ(bridge.GetItemLevel(10002), 5);  // the station's highest level

    bridge.AddItemCount(1, 30);
    EXPECT_TRUE(bridge.UseItemCount(1, 10));
    // 30 - 10 leaves 20, so asking for 50 is refused as a whole and takes nothing.
    EXPECT_FALSE(bridge.UseItemCount(1, 50));
    EXPECT_EQ(bridge.GetItemCount(1), 20);

    // Emptied so that the 4 errors counted below stand for the next four calls: two negative
    // amounts and two uses of an unknown id.
    h.log.Clear();
    bridge.AddItemCount(1, -5);
    EXPECT_FALSE(bridge.UseItemCount(1, -5));
    bridge.AddItemCount(777777, 3);
    bridge.UpgradeItemLevel(777777, 3);
    EXPECT_EQ(bridge.GetItemCount(1), 20);
    EXPECT_EQ(DataManager::getCount(777777), 0);
    EXPECT_EQ(h.log.Count(LogType::Error), 4) << h.log.Text();
    DataManager::removeListener(&owner);
}

TEST_F(DataSuportTest, LevelsComeFromTheSdkComponent) {
    EXPECT_EQ(bridge.CurrentGameLevel(), 1);  // no component
    EXPECT_EQ(bridge.PassedGameLevel(), 1);
    EXPECT_FALSE(bridge.IsGaming());

    auto* sdk = engine::GameObject::Create("SDKSupport")->AddComponent<SDKSupport>();
    ASSERT_EQ(SDKSupport::instance(), sdk);
    EXPECT_EQ(UDataSupport::Instance(), sdk->dataSuport.get());
    EXPECT_EQ(USDKUtils::UCommon::languageInf() != nullptr, true);
    DataSuport& live = *sdk->dataSuport;
    EXPECT_EQ(live.CurrentGameLevel(), 1);  // chosen level 0
    sdk->curLevel = 12;
    sdk->maxLevel = 30;
    // On the thread that set them, new values are seen at once, without a frame in between.
    EXPECT_EQ(live.CurrentGameLevel(), 12);
    EXPECT_EQ(live.PassedGameLevel(), 30);

    // The Java side asks from its own thread: it gets the copies of the last frame.
    sdk->curLevel = 13;
    // The frame refreshes the copies for other threads; without it the thread would not see 13, as
    // no frame has run since the change.
    h.Frame();
    int fromThread = 0;
    // Joined before the check, so fromThread has been written by the time it is read.
    std::thread([&] { fromThread = live.CurrentGameLevel(); }).join();
    EXPECT_EQ(fromThread, 13);
}

TEST_F(DataSuportTest, ItemNamesAndTheCurrencyConfirmation) {
    ULanguageManager::SetLanguage("en");
    EXPECT_EQ(bridge.GetItemName(1), "Diamonds");
    // An id without a name comes back as its own digits.
    EXPECT_EQ(bridge.GetItemName(424242), "424242");

    std::vector<bool> sdkAnswers;
    bridge.ShowCurrencyConfirmDialog(1, 3, 9, 6.5f, "ignored", [&](bool ok) { sdkAnswers.push_back(ok); });
    EXPECT_EQ(sdkAnswers, std::vector<bool>{false});  // no dialog: refused, not left waiting

    std::string shown;
    bridge.callback = [&](int, int, int, float, const std::string& text, std::function<void(bool)> answer) {
        shown = text;
        answer(true);
    };
    bridge.ShowCurrencyConfirmDialog(1, 3, 9, 6.5f, "ignored", [&](bool ok) { sdkAnswers.push_back(ok); });
    // Built from the price 6.5, the count 3 and the name of item 1; the text passed in is not
    // used.
    EXPECT_EQ(shown, "Spend 6.5 on 3 x Diamonds?");
    EXPECT_EQ(sdkAnswers, (std::vector<bool>{false, true}));
}

TEST(SDKSupportTest, TheConfirmationDialogNeedsTheComponent) {
    engine::testkit::Harness h;
    // Without a component there is no bridge to hold the callback, so the call ends in an error
    // line.
    SDKSupport::initSDK([](int, int, int, float, const std::string&, std::function<void(bool)>) {});
    EXPECT_TRUE(h.log.Contains(LogType::Error, "二次确认框初始化失败"));
    auto* sdk = engine::GameObject::Create("SDKSupport")->AddComponent<SDKSupport>();
    SDKSupport::initSDK([](int, int, int, float, const std::string&, std::function<void(bool)>) {});
    EXPECT_TRUE(static_cast<bool>(sdk->dataSuport->callback));
}

TEST(LanguageMgrTest, StartsInTheDeviceLanguageOrEnglish) {
    struct Case {
        engine::SystemLanguage device;
        const char* expected;
    };
    // French falls back to English, while an unknown device language starts in Chinese.
    for (const Case& c : {Case{engine::SystemLanguage::French, "en"}, Case{engine::SystemLanguage::Unknown, "zh_Hans"},
                          Case{engine::SystemLanguage::English, "en"}, Case{engine::SystemLanguage::Chinese, "zh_Hans"}}) {
        engine::testkit::Harness h;
        // Has to come before AddComponent, because the manager picks the language while it is
        // being added.
        engine::Device::SetSystemLanguage(c.device);
        auto* manager = engine::GameObject::Create("LanguageMgr")->AddComponent<LanguageMgr>();
        EXPECT_EQ(LanguageMgr::Instance(), manager);
        EXPECT_EQ(ULanguageManager::GetLang(), c.expected) << engine::SystemLanguageName(c.device);
    }
}

}  // namespace
