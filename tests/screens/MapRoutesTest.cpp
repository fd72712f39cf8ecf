// The map's routes to the other screens, each reached by tapping its button in the map's layout:
// the panel opened, the map destroyed, hidden or kept, the banner hidden where the map is left.
// Also the windows the map opens answering into the map through the economy's and idle room's
// links (the level energy gift, once the fifth level is passed, hides the map's gift button, a
// server offer purchase hides the offer, the idle screen's and the activity map's back show the
// map again, whose back key then still leads to the title), the video award, the upgrade route's
// sections and the developer-only test button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerTask.h"
#include "data/DataSuport.h"
#include "data/PlayerPrefKey.h"
#include "data/ServerDataManager.h"
#include "economy/BookUI.h"
#include "economy/EconomyLinks.h"
#include "economy/BuyPowerUI.h"
#include "economy/DailyTask.h"
#include "economy/LevelEnergyGiftWindows.h"
#include "economy/LevelUI.h"
#include "economy/ServerGiftWindows.h"
#include "economy/ServerSupUI.h"
#include "economy/ShopUI.h"
#include "economy/TaskDataManager.h"
#include "economy/TimeGiftWindows.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/ui/Texture.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoModeUI.h"
#include "kit/AwardDisPlayUI.h"
#include "screens/BirthActivityUI.h"
#include "screens/ChapterUI.h"
#include "screens/GuideDataManager.h"
#include "screens/LoginUI.h"
#include "screens/TestChapterWindows.h"
#include "screens/MenuUI.h"
#include "sdk/pay/UPaymentConfigManager.h"
#include "tests/screens/LevelScreensFixture.h"
#include "tests/sdk/PayTestSupport.h"

namespace {

using screenkit::kNormalRoot;
using screenkit::kPopupRoot;

using ItemID = EnumManager::ItemID;

// Opens the map in a prepared game, taps its buttons and checks which panel came up and what
// became of the map. SetUp is Prepare followed by Open; tests that need other state before the map
// shows call the two themselves and put their changes in between. Panel finds only an active panel
// while MapExists also finds a hidden one, and the pair tells a hidden map from a destroyed one.
// Every Open fetches the map pointer again, since a route may have destroyed the map it pointed
// to.
class MapRoutesTest : public screenkit::LevelScreensFixture {
public:   // the route table's set-ups reach the fixture
    MenuUI* map = nullptr;
    // Owned by KVXSDK. Prepare installs a new wrapper, so after a restart its list of shown
    // adverts and its counters belong to the new one.
    FakeAdvertWrapper* ads = nullptr;
    ServerSupUI* sup = nullptr;
    // Sits on the same object as sup, which is why Prepare creates sup first.
    ServerDataManager* server = nullptr;

    void SetUp() override {
        Prepare();
        Open();
    }
    // The game's content, the player, adverts that answer when told, the server's components.
    void Prepare() {
        // The base set-up loads the data and the panel root that the following steps rely on. All
        // of it must be done before Open, because the map decides while opening which of its
        // buttons show.
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        ads = InstallAdverts();
        sup = engine::GameObject::Create("ServerSup")->AddComponent<ServerSupUI>();
        server = sup->gameObject()->AddComponent<ServerDataManager>();
        GuideDataManager::Instance().SetGuideAuto(1);  // the idle screen's introduction was shown
    }
    void Open() {
        MenuUI::Show();
        h.Frame();
        map = UPanelBase<MenuUI>::Instance();
        ASSERT_NE(map, nullptr);
    }
    static bool Active(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    // True for a hidden map too, unlike Panel, which asks for an active one.
    static bool MapExists() { return UPanelManager::Instance()->GetPanel(MenuUI::C_NAME) != nullptr; }
    // Taps a button of the map, shown first: which of the gift buttons show is the top bar's
    // business, tested with it.
    bool TapMap(const std::string& button) {
        engine::GameObject* go = Find(std::string(screenkit::kNormalRoot) + "MenuUI/" + button);
        if (!go) { ADD_FAILURE() << "no " << button; return false; }
        // The button is forced visible and given a frame before the tap, so a route can be tested
        // whatever the top bar decided. The result can be false although the route ran, when the
        // route hides the map together with the button.
        go->SetActive(true);
        h.Frame();
        return engine::testkit::Tap(std::string(screenkit::kNormalRoot) + "MenuUI/" + button);
    }
    // The server offer with `fetched` of its two pack pictures downloaded.
    void Offer(int fetched) {
        // Offer(1) gives the first pack a picture and leaves the second an empty reference, so the
        // offer counts as not ready. Offer(2) fills both. The picture list is cleared first, so
        // that it has exactly two entries after every call.
        server->serverGiftData.giftCount = 2;
        server->serverGiftData.giftChargeList = {DynamicChargeItem{"sku.a", {}, ""}, DynamicChargeItem{"sku.b", {}, ""}};
        server->serverGiftData.giftBgTetureList.clear();
        for (int i = 0; i < 2; ++i)
            server->serverGiftData.giftBgTetureList.push_back(
                i < fetched ? engine::TextureRef(std::make_shared<engine::CpuTexture>()) : engine::TextureRef());
    }
};

// Goes through the gift twice. With level 4 passed the window refuses, names level 5 and grants
// nothing; with level 5 passed it grants 30 of item 8 and the infinite energy, records the gift as
// taken and updates the map behind it.
TEST_F(MapRoutesTest, TheLevelEnergyGiftWaitsForTheFifthLevelThenHidesTheMapsGiftButton) {
    const std::string get = std::string(kPopupRoot) + "LevelEnergyGiftWindows/Window/GetBtn";
    ASSERT_TRUE(Active(map->levelEnergyGift.get()));
    Passed(1, 4);
    ASSERT_TRUE(TapMap("Right/LevelGiftBtn"));
    h.Frame();
    ASSERT_TRUE(engine::testkit::Tap(get));
    EXPECT_TRUE(Toasted("levelUpLock", {UFormatArg(5)}));
    EXPECT_EQ(DataManager::getCount(8), 0);
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::GetLevelGift, 0), 0);
    EXPECT_TRUE(Active(map->levelEnergyGift.get()));
    // 26 steps, enough for the popup to close after the refusal. The second tap on the map
    // therefore opens a new window.
    Seconds(0.4);
    EXPECT_FALSE(Panel("LevelEnergyGiftWindows"));

    Passed(1, 5);
    ASSERT_TRUE(TapMap("Right/LevelGiftBtn"));
    h.Frame();
    ASSERT_TRUE(engine::testkit::Tap(get));
    EXPECT_EQ(DataManager::getCount(8), 30);
    // Compared before any further step, because the stored start has to equal the present time
    // exactly.
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::InfinitePowerStarTime, ""), PowerTimeManager::NowTicks());
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::GetLevelGift, 0), 1);
    EXPECT_FALSE(Active(map->levelEnergyGift.get()));
    EXPECT_TRUE(Active(map->endlessPowerObj.get())) << "the map shows the infinite energy";
}

TEST_F(MapRoutesTest, AServerOfferPurchaseStopsTheMapsOfferCountdownAndHidesItsButton) {
    map->isServerTimeDown = true;
    map->serverGiftImg->gameObject()->SetActive(true);
    // Called through the economy's link and not on the map, so the test passes only while the
    // opened map is reached by that link. The countdown flag and the button are set by hand first,
    // to give it something to undo.
    EconomyLinks::ServerGiftBuySuccess();  // the offer's last pack bought
    EXPECT_FALSE(map->isServerTimeDown);
    EXPECT_FALSE(Active(map->serverGiftImg->gameObject()));
}

TEST_F(MapRoutesTest, AfterTheIdleScreenOrTheActivityMapTheMapIsBackAndItsBackKeyLeadsToTheTitle) {
    struct Case {
        const char* button;
        const char* over;   // the panel the map hides under
        int backs;          // presses of the back key that lead back to the map
    };
    // Level 10 unlocks the idle screen, and the activity as well once its required level is set to
    // 10 on the map below.
    ChapterDataManager::SetChapterLevel(1, 10);
    // the activity's rules window comes over its map on the first visit
    for (const Case& c : {Case{"Right/AutoBtn", AutoModeUI::C_NAME, 1}, Case{"Right/ActivityBtn", BirthActivityUI::C_NAME, 2}}) {
        SCOPED_TRACE(c.over);
        // The first round ends on the title with the map gone, so the second round needs a new
        // map. The level requirement is a field of the map and has to be set again after that.
        if (!Panel(MenuUI::C_NAME)) Open();
        map->birthOpneLevelNum = 10;
        TapMap(c.button);   // (the tap reads a button that hid its panel as untaken)
        h.Frame();
        ASSERT_TRUE(Panel(c.over));
        EXPECT_FALSE(Panel(MenuUI::C_NAME));
        // One press leads back from the idle screen. The activity map takes two, the first of them
        // for the rules window on top of it.
        for (int i = 0; i < c.backs; ++i) {
            engine::testkit::Back();
            h.Frame();
        }
        EXPECT_FALSE(Panel(c.over));
        ASSERT_TRUE(Panel(MenuUI::C_NAME));
        // The same pointer shows that the map was only hidden. Its back key must work again after
        // that, which the next press proves by reaching the title.
        EXPECT_EQ(UPanelBase<MenuUI>::Instance(), map);   // the same map, shown again
        engine::testkit::Back();
        h.Frames(2);
        EXPECT_FALSE(Panel(MenuUI::C_NAME));
        EXPECT_FALSE(Panel(c.over));
        EXPECT_TRUE(Panel(LoginUI::C_NAME));
        // Removes the title so the next round does not start beneath it.
        UPanelManager::Instance()->HidePanel(LoginUI::C_NAME, true);
        h.Frame();
    }
}

TEST_F(MapRoutesTest, EachButtonOpensItsPanelAndDestroysHidesOrKeepsTheMap) {
    // One route. A hidden map is false, true in mapShown and mapKept; a destroyed one is false,
    // false; a map that stays under a popup is true, true. A pack of 0 means the pack is not
    // checked, as for the drawn pack, which is random.
    struct Case {
        const char* what;
        const char* button;
        std::function<void(MapRoutesTest&)> given;   // the state before the map shows
        std::function<void(MenuUI*)> onMap;           // and the map's own, before the tap
        const char* panel;                            // the panel opened; null: a toast
        const char* toast;
        std::vector<UFormatArg> args;
        bool mapShown, mapKept, bannerHidden;
        int pack = 0;                                 // the gift pack opened
    };
    // These return set-up functions for the table: passed(9) yields one that sets chapter 1's
    // progress to 9 when the row runs, not when the table is built.
    auto passed = [](int level) { return [level](MapRoutesTest&) { ChapterDataManager::SetChapterLevel(1, level); }; };
    auto videoBuild = [](MapRoutesTest& t) { t.sup->isVideoVersion = true; };
    auto energy = [](int n) { return [n](MapRoutesTest&) { PlayerDataManager::SetGamePower(n); }; };
    const Case cases[] = {
        {"title", "Bottom/BackBtn", nullptr, nullptr, LoginUI::C_NAME, nullptr, {}, false, false, true},
        {"chapter list", "Left/ChapterBtn", nullptr, nullptr, ChapterUI::C_NAME, nullptr, {}, false, false, true},
        {"idle before level 10", "Right/AutoBtn", passed(9), nullptr, nullptr, "itemopenlevel", {UFormatArg(10)}, true, true, false},
        {"idle from level 10", "Right/AutoBtn", passed(10), nullptr, AutoModeUI::C_NAME, nullptr, {}, false, true, false},
        {"activity before its level", "Right/ActivityBtn",
         passed(4), [](MenuUI* m) { m->birthOpneLevelNum = 5; }, nullptr,
         "itemopenlevel", {UFormatArg(5)}, true, true, false},
        {"activity", "Right/ActivityBtn", passed(5), [](MenuUI* m) { m->birthOpneLevelNum = 5; }, BirthActivityUI::C_NAME,
         nullptr, {}, false, true, true},
        {"test panel, developer build", "Right/TestBtn", [](MapRoutesTest&) { engine::BuildSettings::Set("developer", "true"); },
         nullptr, TestChapterWindows::C_NAME, nullptr, {}, true, true, false},
        {"shop", "Right/ShopBtn", nullptr, nullptr, ShopUI::C_NAME, nullptr, {}, true, true, false},
        {"diamonds", "Top/Diamond/AddBtn", nullptr, nullptr, ShopUI::C_NAME, nullptr, {}, true, true, false},
        {"coins", "Top/Gold/AddBtn", nullptr, nullptr, ShopUI::C_NAME, nullptr, {}, true, true, false},
        {"coins, video build", "Top/Gold/AddBtn", videoBuild, nullptr, TimeGiftWindows::kPanelName, nullptr, {}, true, true, false,
         20006},
        {"gift pack", "Right/TimeGiftBtn", nullptr, nullptr, TimeGiftWindows::kPanelName, nullptr, {}, true, true, false, 20001},
        {"gift pack, video build", "Right/TimeGiftBtn", videoBuild, nullptr, TimeGiftWindows::kPanelName, nullptr, {}, true, true,
         false, 20010},
        {"gift pack, video build, counting down", "Right/TimeGiftBtn",
         videoBuild, [](MenuUI* m) { m->isTimeDown = true; m->endTime = 3600; }, nullptr, "package_tipsinfo",
         {}, true, true, false},
        {"drawn gift pack", "Right/ForeverGiftBtn", nullptr, nullptr, TimeGiftWindows::kPanelName, nullptr, {}, true, true, false},
        {"offer, pictures missing", "Right/ServerGiftBtn", [](MapRoutesTest& t) { t.Offer(1); }, nullptr, nullptr,
         "package_tipsinfo", {}, true, true, false},
        {"offer", "Right/ServerGiftBtn", [](MapRoutesTest& t) { t.Offer(2); }, nullptr, ServerGiftWindows::C_NAME, nullptr, {},
         true, true, false},
        {"level energy gift", "Right/LevelGiftBtn", nullptr, nullptr, LevelEnergyGiftWindows::C_NAME, nullptr, {}, true, true, false},
        {"energy, not full", "Top/Power/AddBtn", energy(3), nullptr, BuyPowerUI::C_NAME, nullptr, {}, true, true, false},
        {"energy, full", "Top/Power/AddBtn", energy(5), nullptr, nullptr, "menuui_powertips", {}, true, true, false},
        {"energy, infinite for good", "Top/Power/AddBtn",
         [](MapRoutesTest&) { PlayerDataManager::SetGamePower(3); UPlayerUtils::Save(PlayerPrefKey::IsInInfinitePowerStarTime, 1); },
         nullptr, nullptr, "menuui_powertips", {}, true, true, false},
        {"daily tasks", "Left/TaskBtn", nullptr, nullptr, DailyTask::C_NAME, nullptr, {}, true, true, false},
        {"recipe book", "Left/BookBtn", nullptr, nullptr, BookUI::C_NAME, nullptr, {}, true, true, false},
        {"video", "Right/VideoBtn", nullptr, nullptr, AwardDisPlayUI::C_NAME, nullptr, {}, true, true, false},
        {"upgrade, not reached", "Bottom/LevelUpBtn", nullptr, nullptr, nullptr, "stuffnoopen", {UFormatArg(1)}, true, true, false},
        {"upgrade", "Bottom/LevelUpBtn", passed(5), nullptr, LevelUI::C_NAME, nullptr, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets its own game, settings and build flags. Otherwise the developer flag of
        // one row or the progress of another would decide the rows after it.
        h.Restart();
        engine::Settings::DeleteAll();
        engine::BuildSettings::Clear();
        // Prepare without Open, so that given can change the state the map reads while opening.
        // onMap follows Open because it writes to the map's own fields.
        Prepare();
        if (c.given) c.given(*this);
        Open();
        if (c.onMap) c.onMap(map);
        // This static outlives a restart of the harness. With -1 a route that never chose a pack
        // would give 20000 below, which matches no row.
        TimeGiftWindows::curShowGift = -1;
        // Taken after the map opened, so only banner hides caused by the tap itself are counted.
        const int hides = ads->hideBanner;
        // A tap whose route hides the map is judged once its button is hidden: the panel tells.
        const bool took = TapMap(c.button);
        // Where the map leaves the screen the tap may report false, so those rows are judged by
        // the panel alone.
        if (c.mapShown) {
            EXPECT_TRUE(took);
        }
        // A route may put a video in front of its panel. Answering the latest request with success
        // lets the route go on; adverts with a position of zero or above are left alone.
        if (!ads->shown.empty() && ads->shown.back().position < 0) ads->Answer(ads->shown.size() - 1, AdPlayResultCode::成功);
        h.Frame();
        if (c.panel) EXPECT_TRUE(Panel(c.panel));
        else EXPECT_TRUE(Toasted(c.toast, c.args));
        EXPECT_EQ(bool(Panel(MenuUI::C_NAME)), c.mapShown);
        EXPECT_EQ(MapExists(), c.mapKept);
        EXPECT_EQ(ads->hideBanner > hides, c.bannerHidden);
        const std::string panel = c.panel ? c.panel : "";
        // Three buttons lead to the shop, for the shop itself, diamonds and coins, and each must
        // open it on the same tab.
        if (panel == ShopUI::C_NAME) {
            EXPECT_EQ(UPanelBase<ShopUI>::Instance()->curShopType, ShopUI::shopType::eItem);
        }
        if (c.pack) {
            // curShowGift counts from pack 20001: 0 is 20001, 5 is 20006 and 9 is 20010.
            EXPECT_EQ(TimeGiftWindows::curShowGift + 20001, c.pack);
            EXPECT_EQ(int(TimeGiftWindows::curItemID), 109);
        }
        if (panel == LevelUI::C_NAME) {
            EXPECT_EQ(UPanelBase<LevelUI>::Instance()->curSection, 1);
        }
    }
    engine::BuildSettings::Clear();
}

TEST_F(MapRoutesTest, BackFromTheTasksTheirRedDotIsTestedAgainAndBackFromTheBookItsDotIsHidden) {
    // The dot has to be off at the start, otherwise seeing it on later would prove nothing.
    ASSERT_FALSE(Active(map->taskRedDotObj.get()));
    ASSERT_TRUE(TapMap("Left/TaskBtn"));
    h.Frame();
    ASSERT_TRUE(Panel(DailyTask::C_NAME));
    // a task of today completed while the tasks are open
    TaskDataManager::Instance().RandomTaskData();
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(TaskDataManager::TodayTypes().empty());
    const int type = TaskDataManager::TodayTypes().front();
    // Adding the task's whole required number at once completes it, whichever task was drawn for
    // today.
    TaskDataManager::Instance().AddDailyTaskData(TaskType(type), DataManagerTask::FindTaskDataByType(type)->taskNum);
    engine::testkit::Back();
    Seconds(0.4);  // the popup's close
    ASSERT_TRUE(Panel(MenuUI::C_NAME));
    EXPECT_TRUE(Active(map->taskRedDotObj.get()));

    // Switched on by hand, so the return from the book has something to hide.
    map->bookRedDotObj->SetActive(true);
    ASSERT_TRUE(TapMap("Left/BookBtn"));
    h.Frame();
    ASSERT_TRUE(Panel(BookUI::C_NAME));
    engine::testkit::Back();
    h.Frames(32);  // the book closes after its close animation
    EXPECT_FALSE(Active(map->bookRedDotObj.get()));
}

// Separates the purchase from its display. The stored flag is 1 right after the buy tap, while the
// map underneath keeps its old look until the shop has closed.
TEST_F(MapRoutesTest, InfiniteEnergyBoughtInTheShopShowsOnTheMapOnceTheShopCloses) {
    DataSuport bridge;
    // The payment objects and their configuration must be ready before the buy button is tapped,
    // since the purchase has to go through within that tap.
    paytest::PaymentObjects();
    USDKUtils::UPaymentConfigManager::Initialize();
    const std::string shop = std::string(kPopupRoot) + "ShopUI/Window/";
    ASSERT_TRUE(TapMap("Right/ShopBtn"));
    h.Frame();
    ASSERT_TRUE(Panel(ShopUI::C_NAME));
    EXPECT_FALSE(Active(map->endlessPowerObj.get()));
    ASSERT_TRUE(engine::testkit::Tap(shop + "Tabs/PowerTab"));
    ASSERT_TRUE(engine::testkit::Tap(shop + "Cards/Content/ShopIcon2/BuyBtn"));  // unlimited energy for good
    ASSERT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::IsInInfinitePowerStarTime, 0), 1);
    EXPECT_FALSE(Active(map->endlessPowerObj.get())) << "the map shows it once the shop closes";
    ASSERT_TRUE(engine::testkit::Tap(shop + "CloseBtn"));
    Seconds(0.4);
    EXPECT_TRUE(Active(map->endlessPowerObj.get()));
    // With infinite energy there is no number to show, so the text is emptied.
    EXPECT_EQ(map->powerTxt->text, "");
}

// Compares the whole set of drawn packs, which catches both a pack from outside the range and an
// end that is never drawn. An index of 1 stands for pack 20002, the lowest end outside the video
// build.
TEST_F(MapRoutesTest, TheDrawnGiftPackIsAnyOfItsRangeEndsIncluded) {
    struct Case {
        bool video;
        std::set<int> packs;
    };
    const Case cases[] = {
        {false, {20002, 20003, 20004, 20005, 20006, 20007, 20008}},
        {true, {20006, 20007}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.video);
        // Changed on a map that is already open, so the build kind has to be read at each click.
        sup->isVideoVersion = c.video;
        // The fixed seed makes the run repeatable. With seven equally likely packs, 200 draws miss
        // one of them with a chance of roughly 3 in 10^13, so the number of draws is ample.
        engine::Random::InitState(7);
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i) {
            map->ClickForeverGift();
            ASSERT_GE(TimeGiftWindows::curShowGift, 0);
            drawn.insert(TimeGiftWindows::curShowGift + 20001);
        }
        EXPECT_EQ(drawn, c.packs);
    }
}

TEST_F(MapRoutesTest, TheVideoGrantsTwentyDiamondsAndOneItem108OnceAndOnlyOnSuccess) {
    // The grants are checked as differences from these counts, so the test does not depend on what
    // a new player owns.
    const int diamonds = DataManager::getCount(1), items = DataManager::getCount(108);
    map->WatchVideoGetAward();
    ads->Answer(0, AdPlayResultCode::跳过);   // closed before its end
    h.Frame();
    EXPECT_EQ(DataManager::getCount(1), diamonds);
    EXPECT_FALSE(Panel(AwardDisPlayUI::C_NAME));

    map->WatchVideoGetAward();
    // The list of requests still holds the first video, so the second one is answered under index
    // 1.
    ads->Answer(1, AdPlayResultCode::成功);
    h.Frame();
    EXPECT_EQ(DataManager::getCount(1), diamonds + 20);
    EXPECT_EQ(DataManager::getCount(108), items + 1);
    AwardDisPlayUI* award = UPanelBase<AwardDisPlayUI>::Instance();
    ASSERT_TRUE(award && Panel(AwardDisPlayUI::C_NAME));
    // Names item 1 with 20 pieces. Item 108 is granted as well but is not part of this text.
    EXPECT_EQ(award->awardStr, "1_20");
    award->OnConfirmClick();   // the window only shows what was granted
    Seconds(3);
    EXPECT_FALSE(Panel(AwardDisPlayUI::C_NAME));
    // The same totals as before the confirmation: a second grant there would give 40 diamonds and
    // two of item 108.
    EXPECT_EQ(DataManager::getCount(1), diamonds + 20);
    EXPECT_EQ(DataManager::getCount(108), items + 1);
}

TEST_F(MapRoutesTest, TheVideoButtonShowsOnlyForAnAvailableVideoAndAPlayerWhoDoesNotPay) {
    EXPECT_FALSE(Active(map->watchVideoObj.get()));   // the fixture's player pays
    // The map is taken down and opened again because the button's visibility is settled when the
    // map opens; changing the user alone would not be enough for this check.
    UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, true);
    h.Frame();
    UserJudgeManager::Instance().InitUser(false, 20, 15);
    Open();
    EXPECT_TRUE(Active(map->watchVideoObj.get()));
}

TEST_F(MapRoutesTest, TheTestButtonShowsOnlyInADeveloperBuild) {
    const std::string button = std::string(screenkit::kNormalRoot) + "MenuUI/Right/TestBtn";
    EXPECT_FALSE(Shown(button));
    UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, true);
    h.Frame();
    // Set between the two openings, so the second map is the first to see the flag. It is cleared
    // at the end to keep it out of the next test.
    engine::BuildSettings::Set("developer", "true");
    Open();
    EXPECT_TRUE(Shown(button));
    engine::BuildSettings::Clear();
}

// Section 1 starts with level 1 and section 2 with level 71. With 75 passed in chapter 2 the
// button opens section 2; with 70 passed it asks for section 2 too, but level 71 is not done, so a
// toast names 71 and the map stays.
TEST_F(MapRoutesTest, TheUpgradeRouteOpensTheSectionOfTheNextLevelOnceItsFirstLevelIsPassed) {
    struct Case {
        int chapter, passed;   // the chapter shown and the highest level passed there
        int section;           // the section asked for; 0: the upgrade button's own choice
        const char* panelOrToast;
        int shown;             // the section opened, or the level the toast names
    };
    const Case cases[] = {
        {1, 0, 0, "stuffnoopen", 1},    // nothing passed: level 1's section, not reached yet
        {1, 30, 0, LevelUI::C_NAME, 1},
        {2, 70, 0, "stuffnoopen", 71},  // chapter 2 just opened: its first level's section
        {2, 75, 0, LevelUI::C_NAME, 2},
        {1, 30, 2, "stuffnoopen", 71},  // a later section asked for directly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.passed) + "/" + std::to_string(c.section));
        h.Restart();
        engine::Settings::DeleteAll();
        SetUp();
        // For a chapter 2 row, chapter 1 is filled up to its last level, 70, and the row's own
        // number goes to chapter 2.
        ChapterDataManager::SetChapterLevel(1, c.chapter == 1 ? c.passed : 70);
        if (c.chapter == 2) {
            ChapterDataManager::AddChapterLevel(2, c.passed);
            ChapterDataManager::SetChapterNum(2);
            ChapterDataManager::Instance().SetChapter(2);
            // SetUp already opened a map on chapter 1, so it has to be replaced for the new
            // chapter to be shown.
            UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, true);
            h.Frame();
            Open();
        }
        // Guards the rows: a map on the wrong chapter would choose another section and make the
        // results meaningless.
        ASSERT_EQ(map->curChapterId, c.chapter);
        if (c.section) map->OnLevelUpClick(c.section);
        else map->ClickLevelUp();
        h.Frame();
        // Building a std::string compares the text; two plain char pointers would be compared by
        // address.
        if (c.panelOrToast == std::string(LevelUI::C_NAME)) {
            ASSERT_TRUE(Panel(LevelUI::C_NAME));
            EXPECT_EQ(UPanelBase<LevelUI>::Instance()->curSection, c.shown);
            EXPECT_FALSE(MapExists());
        } else {
            EXPECT_TRUE(Toasted(c.panelOrToast, {UFormatArg(c.shown)}));
            EXPECT_TRUE(Panel(MenuUI::C_NAME));
        }
    }
}

TEST_F(MapRoutesTest, ABadUpgradeSectionIsLoggedAndOpensNothing) {
    // One value just below the first section, one negative and one far past the last. Here 0 is
    // passed to the map as it is, unlike in the table above, where it stands for the button's own
    // choice.
    for (int section : {0, -1, 999}) {
        SCOPED_TRACE(section);
        map->OnLevelUpClick(section);
        h.Frame();
        EXPECT_FALSE(Panel(LevelUI::C_NAME));
        EXPECT_TRUE(Panel(MenuUI::C_NAME));
    }
    // Checked once after the loop: both messages must have appeared, without saying which value
    // caused which.
    EXPECT_TRUE(h.log.Contains("当前区间填写错误"));
    EXPECT_TRUE(h.log.Contains("数值错误："));
}

// The result is 1 only at a chapter's exact start: 0 passed, or 70 in chapter 2, whose first level
// is 70 + 1 = 71. The same 70 in chapter 1 gives 0, because there it means the whole chapter is
// passed, and 69 in chapter 2 gives 0 as well.
TEST_F(MapRoutesTest, NothingOfTheChapterIsPassedAtItsStartOnly) {
    struct Case {
        int chapter, curLevel, need;
    };
    const Case cases[] = {
        {1, 0, 1}, {1, 1, 0}, {1, 70, 0},
        {2, 0, 1}, {2, 70, 1}, {2, 71, 0}, {2, 69, 0},
    };
    for (const Case& c : cases) {
        // Written straight to the open map, since the method reads the chapter from this field and
        // takes only the level as an argument.
        map->curChapterId = c.chapter;
        EXPECT_EQ(map->IsNeedAddLevel(c.curLevel), c.need) << c.chapter << "/" << c.curLevel;
    }
}

}  // namespace
