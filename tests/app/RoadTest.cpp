// The road through the game, as a player first meets it: the boot, the title, the map and its top
// bar, level 1's window, level 1 won by the automatic player, the result, the way back to the map
// with the level's coins in its top bar and no automatic offer; then a second start of the game on
// the same store, level 2 left to itself until it is lost, its window's upgrade button with a
// station bought on the way back to the window, and the map's recipe book. The store is a file in a temporary
// folder, the random source seeded, the wall clock pinned, and no advert ever plays (every advert
// asked for fails at once). The tutorial's steps are followed as a new player follows them: the
// lifted button pressed, a text step's mask tapped. Last, energy is bought on the map: diamonds
// first, in the shop the energy window's shortfall leads to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay/AutoPlayer.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/PlayerDataManager.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "economy/BuyPowerUI.h"
#include "economy/PowerTimeManager.h"
#include "economy/TimeGiftWindows.h"
#include "economy/UseItemUI.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/TavroMonoUtil.h"
#include "level/GameStateManger.h"
#include "level/GameUI.h"
#include "screens/LevelInfoUI.h"
#include "screens/LoadingGameUI.h"
#include "screens/MenuUI.h"
#include "screens/NoticeGuide.h"
#include "screens/WinUI.h"
#include "sdk/KVXSDK.h"
#include "sdk/ULogSender.h"
#include "tests/ads/FakeAdvertWrapper.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using engine::testkit::Tap;
using screenskit::kNormal;
using screenskit::kPopups;
using screenskit::Shown;

// Records every advert asked for and answers it at once: nothing to show.
class NoAdverts : public FakeAdvertWrapper {
public:
    void ShowAdAndVideo(int position, ResultAction action) override {
        shown.push_back({position, nullptr});
        if (action) action(false, position < 0 ? PushType::Video : PushType::AD, AdPlayResultCode::无数据, 0);
    }
};

class RoadTest : public screenskit::ScreensFixture {
protected:
    engine::testkit::TempDir store{"kr-road"};
    NoAdverts* ads = nullptr;

    void SetUp() override {
        ASSERT_TRUE(engine::Settings::Open(store.path / "settings.db"));
        engine::WallClock::Set(At(2026, 3, 2, 10));
        engine::WallClock::Pin(true);
        engine::Random::InitState(20260302);
    }
    void TearDown() override {
        engine::WallClock::Pin(false);
        engine::Settings::OpenInMemory();
    }
    // The boot, then every advert fails.
    void BootWithoutAdverts() {
        Boot();
        auto wrapper = std::make_unique<NoAdverts>();
        ads = wrapper.get();
        KVXSDK::SetPush(std::move(wrapper));
    }
    static std::string Node(int index) { return std::string(kNormal) + "MenuUI/Map/Content/Map1/Level/" + std::to_string(index); }
    // A node's picture; the tutorial may have lifted the node's button over its mask.
    static engine::Image* NodeIcon(int index) {
        if (engine::GameObject* node = engine::testkit::FindByPath(Node(index)))
            if (auto* icon = TavroMonoUtil::Find<engine::Image>(node->transform(), "Level/LevelIcon")) return icon;
        NoticeGuide* guide = NoticeGuide::IsShow() ? UPanelBase<NoticeGuide>::Instance() : nullptr;
        return guide && guide->path1Tran ? TavroMonoUtil::Find<engine::Image>(guide->path1Tran.get(), "LevelIcon") : nullptr;
    }
    // A press on a button, or on the tutorial's lifted button while a step is on screen.
    void Press(const std::string& path) {
        if (NoticeGuide::IsShow()) {
            ASSERT_TRUE(h.Until([] { return !NoticeGuide::IsShow() || UPanelBase<NoticeGuide>::Instance()->isCanClick; }, 64 * 10));
            if (FollowTutorial()) return;
        }
        Tap(path);
    }
    static UDataLevel* Level(int number) { return DataManagerLevel::Instance().GetLevelDataByLevelId(number); }
    static int Energy() { return PlayerDataManager::GetGamePower(); }
    static int Coins() { return ChapterDataManager::Instance().GetChapterMoney(); }
    // A text of the map's top bar.
    static std::string TopBar(const std::string& path) {
        engine::GameObject* go = engine::testkit::FindByPath(std::string(kNormal) + "MenuUI/Top/" + path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(missing)";
    }
    bool MapShown() {
        bool shown = h.Until([] { return Shown(std::string(kNormal) + "MenuUI"); }, 64 * 5);
        if (!shown) ADD_FAILURE() << h.log.Text();
        return shown;
    }
    // From the title to the map.
    void StartFromTitle() {
        Tap(std::string(kNormal) + "LoginUI/Start");
        ASSERT_TRUE(MapShown());
    }
    // A node's window, then its start button: the level is loaded and its countdown runs.
    void EnterLevel(int index) {
        Press(Node(index) + "/Level");
        ASSERT_TRUE(h.Until([] { auto* ui = UPanelBase<LevelInfoUI>::Instance(); return ui && ui->isCanClick; }, 64 * 2));
        h.Frames(8);
        Press(std::string(kPopups) + "LevelInfoUI/Window/StartBtn");
    }
    static bool ResultShown() { return Shown(std::string(kPopups) + "WinUI"); }
    // A tutorial step on screen: its button pressed (a text step: its mask tapped) once it takes
    // the press. True while a step is on screen.
    static bool FollowTutorial() {
        if (!NoticeGuide::IsShow()) return false;
        NoticeGuide* guide = UPanelBase<NoticeGuide>::Instance();
        if (!guide || !guide->isCanClick) return true;
        if (guide->clickBtn && guide->clickBtn->gameObject()->activeInHierarchy()) Tap(guide->clickBtn->gameObject()->Path());
        else if (guide->bgImg && guide->bgImg->gameObject()->activeInHierarchy()) Tap(guide->bgImg->gameObject()->Path());
        return true;
    }
};

TEST_F(RoadTest, BootTitleMapLevelOneWonBackToTheMapThenASecondStartAndALoss) {
    BootWithoutAdverts();
    const int starts = USDKUtils::ULogSender::sentStartGameLogs();
    StartFromTitle();
    EXPECT_EQ(USDKUtils::ULogSender::sentStartGameLogs(), starts + 1) << "one start log";
    const int coins = Coins();
    // the top bar of a first start: the boot's grants and a full energy bar without countdown
    const LoadingGameUI* boot = engine::Assets::Load("UIPrefabs/LoadingGameUI")->GetComponent<LoadingGameUI>();
    EXPECT_EQ(coins, boot->chapterMoney);
    EXPECT_EQ(TopBar("Gold/Num"), std::to_string(boot->chapterMoney));
    EXPECT_EQ(TopBar("Diamond/Num"), std::to_string(boot->intDiaCount));
    EXPECT_EQ(TopBar("Power/Num"), "5/5");
    EXPECT_FALSE(Shown(std::string(kNormal) + "MenuUI/Top/Power/Time"));

    // level 1's window and its start
    const int cost = Level(1)->powerCost;
    EnterLevel(0);
    EXPECT_EQ(Energy(), 5 - cost);
    EXPECT_EQ(PlayerDataManager::GetUsePowerTime(), PowerTimeManager::NowTicks()) << "stamped now";
    ASSERT_TRUE(engine::IsAlive(PowerTimeManager::instance.get()));
    EXPECT_EQ(PowerTimeManager::instance->startTime, 1500);

    // level 1, won by the automatic player
    ASSERT_TRUE(h.Until([] { return GameUI::Live() != nullptr; }, 64 * 10));
    autoplay::AutoPlayer player;
    const size_t overLogs = USDKUtils::ULogSender::sentGameOverLogs().size();
    ads->shown.clear();
    // the tutorial's steps of level 1 are followed as a new player would; the rest is the player's
    int guided = 0;
    ASSERT_TRUE(h.Until([&] {
        if (FollowTutorial()) ++guided;
        else player.Tick();
        return ResultShown();
    }, 64 * 400)) << "state " << int(GameStateManger::Instance().GetGameState()) << ", tutorial frames " << guided
                  << ", the player's taps " << player.stats().taps << ", missed " << player.stats().missed;
    WinUI* result = UPanelBase<WinUI>::Instance();
    ASSERT_TRUE(result->isWin) << "the automatic player wins level 1";
    ASSERT_FALSE(ads->shown.empty());
    EXPECT_EQ(ads->shown.front().position, 3) << "the interstitial of level 1";
    EXPECT_EQ(result->StarWon(), 1);
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(Level(1)), 1);
    EXPECT_EQ(ChapterDataManager::GetChapterLevel(1), 1);
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(Coins(), coins + result->finialGoldNum);
    EXPECT_GT(result->finialGoldNum, 0);
    EXPECT_GE(result->DiamondsWon(), 3);
    EXPECT_LE(result->DiamondsWon(), 5);
    EXPECT_EQ(result->diamondNumTxt->text, std::to_string(result->DiamondsWon()));
    ASSERT_EQ(USDKUtils::ULogSender::sentGameOverLogs().size(), overLogs + 1) << "one game-over log";
    EXPECT_TRUE(USDKUtils::ULogSender::sentGameOverLogs().back().isWin);
    const int won = Coins();

    // the background: back to the map, level 1 starred and level 2 open
    engine::testkit::TapAt({540, 120});  // outside the window
    ASSERT_TRUE(MapShown());
    EXPECT_EQ(GameUI::Live(), nullptr);
    EXPECT_EQ(NodeIcon(0)->sprite->name(), "Btn_map_01");
    EXPECT_FALSE(NodeIcon(1)->IsGrey());
    EXPECT_TRUE(NodeIcon(2)->IsGrey());
    // the top bar after the win: the level's coins added, energy full again, no automatic offer
    EXPECT_EQ(TopBar("Gold/Num"), std::to_string(won));
    EXPECT_EQ(TopBar("Power/Num"), "5/5");
    EXPECT_FALSE(Shown(std::string(kNormal) + "MenuUI/Top/Power/Time"));
    EXPECT_FALSE(Shown(std::string(kPopups) + TimeGiftWindows::kPanelName));
    EXPECT_FALSE(PlayerDataManager::IsBounceGiftOneGame());

    // a second start of the game on the same store comes back to the same map
    h.Restart();
    BootWithoutAdverts();
    StartFromTitle();
    EXPECT_EQ(NodeIcon(0)->sprite->name(), "Btn_map_01");
    EXPECT_FALSE(NodeIcon(1)->IsGrey());
    EXPECT_EQ(Coins(), won);

    // level 2 left alone: its customers leave, the rescue offer is declined, the level is lost
    EnterLevel(1);
    EXPECT_EQ(Energy(), 5 - Level(2)->powerCost);
    // nothing is tapped but what the tutorial insists on
    ASSERT_TRUE(h.Until([] {
        FollowTutorial();
        return Shown(std::string(kPopups) + "UseItemUI");
    }, 64 * 600));
    // the first-charge pack the offer pushes over itself for a player who never paid, closed first
    ASSERT_TRUE(Shown(std::string(kPopups) + TimeGiftWindows::kPanelName));
    Tap(std::string(kPopups) + "TimeGiftWindows/Window/CloseBtn");
    ASSERT_TRUE(h.Until([] { return !Shown(std::string(kPopups) + TimeGiftWindows::kPanelName); }, 64));
    Tap(std::string(kPopups) + "UseItemUI/Window/CancelBtn");  // the offer is gone once it answers
    ASSERT_TRUE(h.Until(ResultShown, 64));
    EXPECT_FALSE(UPanelBase<WinUI>::Instance()->isWin);
    EXPECT_EQ(LevelDataSup::GetPassLevelStar(Level(2)), 0);
    EXPECT_EQ(ChapterDataManager::GetChapterLevel(1), 1);
    EXPECT_EQ(Energy(), 5 - Level(2)->powerCost) << "a loss gives no energy back";
    EXPECT_EQ(Coins(), won);

    // level 2's window again: its upgrade button, the steamer bought with coins, back to the window
    engine::testkit::TapAt({540, 120});
    ASSERT_TRUE(MapShown());
    Press(Node(1) + "/Level");
    ASSERT_TRUE(h.Until([] { auto* ui = UPanelBase<LevelInfoUI>::Instance(); return ui && ui->isCanClick; }, 64 * 2));
    ASSERT_TRUE(Tap(std::string(kPopups) + "LevelInfoUI/Window/UpgradeBtn"));
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kNormal) + "LevelUI"); }, 64));
    const std::string steamer = std::string(kNormal) + "LevelUI/Cards/Content/10003/LvBtn";
    ASSERT_TRUE(Tap(steamer));
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kPopups) + "LevelInfoWindows"); }, 64));
    const int price = 60;
    ASSERT_TRUE(Tap(std::string(kPopups) + "LevelInfoWindows/Window/LvBtn"));
    h.Frame();
    EXPECT_EQ(StuffDataSup::GetStuffLv(StuffDataManager::Instance().GetStuff(10003)), 2);
    EXPECT_EQ(Coins(), won - price);
    ASSERT_TRUE(Tap(std::string(kNormal) + "LevelUI/BackBtn"));
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kPopups) + "LevelInfoUI"); }, 64)) << "back to the window";
    EXPECT_FALSE(Shown(std::string(kNormal) + "LevelUI"));

    // the map's recipe book, and its close back to the map
    Tap(std::string(kPopups) + "LevelInfoUI/Window/CloseBtn");
    ASSERT_TRUE(h.Until([] { return !Shown(std::string(kPopups) + "LevelInfoUI"); }, 64));
    ASSERT_TRUE(Tap(std::string(kNormal) + "MenuUI/Left/BookBtn"));
    ASSERT_TRUE(h.Until([] { return Shown(std::string(kPopups) + "BookUI"); }, 64));
    ASSERT_TRUE(Tap(std::string(kPopups) + "BookUI/Book/CloseBtn"));
    ASSERT_TRUE(h.Until([] { return !Shown(std::string(kPopups) + "BookUI"); }, 64));
    EXPECT_TRUE(MapShown());

    // then energy bought on the map. The energy window, short of diamonds, leads this player, of
    // the lowest class by now, to the diamond shop, the video offered first playing nothing. A card
    // paid at the desktop store's confirmation box; the shop's close brings the energy window back,
    // whose refill fills the bar.
    const int diamonds = DataManager::getCount(1);
    ASSERT_LT(diamonds, BuyPowerUI::RefillDiamonds());
    const std::string energy = std::string(kPopups) + "BuyPowerUI/Window/", shop = std::string(kPopups) + "ShopUI/Window/";
    ASSERT_TRUE(Tap(std::string(kNormal) + "MenuUI/Top/Power/AddBtn"));
    ASSERT_TRUE(h.Until([&] { return Shown(energy + "BuyBtn"); }, 64));
    ASSERT_TRUE(Tap(energy + "BuyBtn"));
    ASSERT_TRUE(h.Until([&] { return Shown(shop + "Cards/Content/ShopIcon1/BuyBtn"); }, 64));
    EXPECT_FALSE(Shown(std::string(kPopups) + "BuyPowerUI"));
    EXPECT_TRUE(Shown(shop + "Tabs/DiamondTab/Select"));
    ASSERT_TRUE(Tap(shop + "Cards/Content/ShopIcon1/BuyBtn"));  // 330 diamonds
    ASSERT_TRUE(Tap("UIScene/Canvas/计费确认框/Panel/Confirm"));
    h.Frames(2);
    EXPECT_EQ(DataManager::getCount(1), diamonds + 330);
    EXPECT_EQ(TopBar("Diamond/Num"), std::to_string(diamonds + 330));
    ASSERT_TRUE(Tap(shop + "CloseBtn"));
    ASSERT_TRUE(h.Until([&] { return Shown(energy + "BuyBtn") && !Shown(std::string(kPopups) + "ShopUI"); }, 64));
    ASSERT_TRUE(Tap(energy + "BuyBtn"));
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(DataManager::getCount(1), diamonds + 330 - BuyPowerUI::RefillDiamonds());
    EXPECT_EQ(TopBar("Power/Num"), "5/5");
}

}  // namespace
