#pragma once
// The economy's screens that sell through the pay facade, on the shipped content: the level
// screens' player, adverts that answer when told and prices settled on the game's data
// (PricedScreensFixture); and, for both station upgrade screens, section 1 (Shanghai) with its
// stations, a coin shortfall set up and its outcome, and the screen's ways out
// (UpgradeScreensFixture). The steamer 10003 costs 60 coins for level 2, 100 for 3, 170 for 4 and
// 290 for 5.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/PlayerPrefKey.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "economy/TimeGiftWindows.h"
#include "framework/UPlayerUtils.h"
#include "level/LevelLinks.h"
#include "sdk/SDKSupport.h"
#include "sdk/pay/UPaymentConfigManager.h"
#include "tests/screens/LevelScreensFixture.h"

namespace economykit {

class PricedScreensFixture : public screenkit::LevelScreensFixture {
protected:
    FakeAdvertWrapper* ads = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        ads = InstallAdverts();
        USDKUtils::UPaymentConfigManager::Initialize();
        engine::GameObject::Create("SDKSupport")->AddComponent<SDKSupport>();  // prices settle on the game's data
    }
};

class UpgradeScreensFixture : public PricedScreensFixture {
protected:
    static constexpr int kSteamer = 10003;

    void SetUp() override {
        PricedScreensFixture::SetUp();
        ChapterDataManager::Instance().SetChapter(1);
    }

    static const UDataStuff* Stuff(int id) { return StuffDataManager::Instance().GetStuff(id); }
    static int StuffLevel(int id) { return StuffDataSup::GetStuffLv(Stuff(id)); }
    static int Coins() { return ChapterDataManager::Instance().GetChapterMoney(); }
    static int Diamonds() { return DataManager::getCount(1); }
    static std::string Sprite(engine::Image* img) { return img && img->sprite ? img->sprite->name() : ""; }
    static std::string Text(const std::string& key) { return LocalizationManager::Instance().GetLocalizationText(key); }
    // A station raised from nothing to `level` (its opening gives level 1 and the first slots).
    static void Raise(int id, int level) {
        StuffDataSup::GetStuffInitLv(Stuff(id));
        while (StuffLevel(id) < level) StuffDataSup::SetStuffLv(Stuff(id));
    }

    // The steamer at `level`, the player holding `coins` of Shanghai and `diamonds`, no gift pack
    // chosen yet.
    static void Shortfall(int level, int coins, int diamonds) {
        TimeGiftWindows::curShowGift = -1;
        Raise(kSteamer, 1);
        DataManager::setLevel(Stuff(kSteamer), level);
        DataManager::setCount(2, coins);
        DataManager::setCount(1, diamonds);
    }
    // After paying that shortfall: upgraded, the coins spent and the diamonds down to
    // `diamondsLeft`; or nothing changed and the coin pack chosen for the offer.
    static void ExpectShortfallPaid(int level, int coins, int diamondsLeft, bool upgraded) {
        EXPECT_EQ(StuffLevel(kSteamer), upgraded ? level + 1 : level);
        EXPECT_EQ(Diamonds(), diamondsLeft);
        EXPECT_EQ(Coins(), upgraded ? 0 : coins);
        EXPECT_EQ(TimeGiftWindows::curShowGift >= 0, !upgraded);
        if (!upgraded && TimeGiftWindows::curShowGift >= 0)
            EXPECT_EQ(TimeGiftWindows::curShowGift + TimeGiftWindows::kFirstPack, int(EnumManager::ItemID::金币大礼包));
    }

    // A case of the day's video upgrade: the level passed, the videos watched and failed today,
    // "RecordMaxVideoCount", and whether the screen offers the video.
    struct VideoCase {
        const char* what;
        int passed, watched, failed, maxVideos;
        bool offered;
    };
    static void StoreVideos(const VideoCase& c) {
        UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchTimes, c.watched);
        UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchFailTime, c.failed);
        UPlayerUtils::Save("RecordMaxVideoCount", c.maxVideos);
    }

    // The ways out of a screen that open(back) shows on section 1, passed up to level 4: its back
    // button runs the back action and destroys the screen; shown without one, the back key opens
    // the map.
    void ExpectWaysOut(const std::function<void(std::function<void()>)>& open, const char* panelName,
                       const std::string& screen, const std::string& backButton) {
        int back = 0;
        open([&] { ++back; });
        ASSERT_TRUE(engine::testkit::Tap(backButton));
        h.Frame();
        EXPECT_EQ(back, 1);
        EXPECT_EQ(Panel(panelName), nullptr);
        EXPECT_EQ(Find(screen), nullptr) << "destroyed";
        LevelLinks::Scoped links;
        int map = 0;
        LevelLinks::Get().menuShow = [&] { ++map; };
        open(nullptr);
        engine::testkit::Back();
        h.Frame();
        EXPECT_EQ(map, 1);
        EXPECT_EQ(back, 1);
    }
};

}  // namespace economykit
