// The older upgrade panel on the shipped content, section 1 (Shanghai): its tabs and cards, the
// three ways to pay (coins, a shortfall in diamonds, rewarded videos), the ways out, and the same
// panel inside a running level, whose upgrades reach the stations already built when the level
// resumes. The steamer 10003 (tab 1) costs 60 coins for level 2, 100 for 3, 170 for 4, 290 for 5.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerPrefKey.h"
#include "data/PlayerPrefManager.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "economy/GameLvUpManager.h"
#include "economy/LevelUp.h"
#include "economy/PayButtonConfig.h"
#include "economy/TaskDataManager.h"
#include "economy/TimeGiftWindows.h"
#include "economy/UpGradeUI.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/ScrollRect.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPlayerUtils.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/LevelStuffMgr.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemBase.h"
#include "level/stations/StuffTimeModel.h"
#include "data/UserDynDiManager.h"
#include "level/GameStateManger.h"
#include "data/DataManagerGuide.h"
#include "sdk/ULogPageManager.h"
#include "tests/economy/UpgradeScreensFixture.h"

namespace {

using engine::testkit::Tap;
using screenkit::kNormalRoot;
using screenkit::kPopupRoot;

// The order of these strings matters: kCards is built from kPanel, and constants of one file are
// initialised from top to bottom.
const std::string kPanel = std::string(kNormalRoot) + "LevelUp/";
const std::string kCards = kPanel + "Scroll/Content/";
const std::string kShortfall = std::string(kPopupRoot) + "UpGradeUI/Window/";
// Progress of today's upgrade task. It reads 0 before an upgrade and 1 after one because SetUp
// stores that task as the day's.
int UpgradeTasks() { return TaskDataManager::Instance().CheckDialyTaskIsCompent(TaskType::LevelUpTimes); }

class OlderUpgradePanelTest : public economykit::UpgradeScreensFixture {
protected:
    void SetUp() override {
        UpgradeScreensFixture::SetUp();
        UPlayerUtils::Save(PlayerPrefKey::DailyTaskData, "9");  // today's task: upgrades
        // Several tests expect exactly one queued upgrade, so an entry left by an earlier test
        // would break their counts.
        GameLvUpManager::Instance().ClearDataList();
    }
    void TearDown() override {
        // A test may end, or stop at a failed assertion, with its level still open. The level is
        // hidden and given a frame before the base fixture takes down what it stands on.
        if (GameUI::Live()) {
            UPanelManager::Instance()->HidePanel(GameUI::C_NAME, true);
            h.Frame();
        }
        UpgradeScreensFixture::TearDown();
    }

    // The panel from the map on section 1, the chapter passed up to level `passed`.
    void Open(int passed, std::function<void()> back = nullptr) {
        // Progress is stored before the panel is shown, because the cards built from it depend on
        // the level passed: which stations are open, and whether videos are offered.
        Passed(1, passed);
        LevelUp::Show(std::move(back), GameStateType::Enter, 1);
        h.Frame();
    }
    // Hides the panel directly instead of tapping its back button, for tests that open it several
    // times or go on to a level.
    void Close() {
        UPanelManager::Instance()->HidePanel(LevelUp::C_NAME, true);
        h.Frame();
    }
    // Cards are named by station id. An inactive card counts as absent, which is how the tests see
    // that the other tab's cards were put away.
    static StuffIcon* Card(int id) {
        engine::GameObject* go = Find(kCards + std::to_string(id));
        return go && go->activeSelf() ? go->GetComponent<StuffIcon>() : nullptr;
    }
    // A running total for the backend, so callers take a reading first and compare the difference.
    static int Played() { return engine::RecordingAudioBackend::Active()->PlayCount("Sound/UI/station_upgrade"); }

    // A level of the first kitchen with the steamer, its tutorial behind the player, running.
    GameUI* StartLevel(int number = 6) {
        // The level before the one to play is the last one passed: the default 6 stores 5, which
        // is also where video offers begin.
        Passed(1, number - 1);
        DataManagerGuide::SetGuideStep(1000);
        // Set before Show, so the screen opens on the wanted level.
        LevelInfoManager::Instance().curLevelId = number;
        GameUI::Show();
        GameUI* ui = GameUI::Live();
        if (!ui) return nullptr;
        // All five adjustments are zeroed before the wait, so the level is running on the plain
        // content values when the test gets it.
        UserDynDiManager& diff = UserDynDiManager::Instance();
        diff.npcWaiteFix = diff.npcAngerFix = diff.coinFix = diff.npcOrderFix = diff.favourFix = 0;
        // Waits at most 640 frames, ten seconds at 64 a second. A level that never starts gives
        // null, which callers must assert on before using the pointer.
        return h.Until([&] { return ui->isRun; }, 64 * 10) ? ui : nullptr;
    }
    static StuffBindVO* Station(GameUI* ui, int id) {
        // The pointer returned is owned by the level's list, so it is good only while that level
        // lives. Null means the station is not in this kitchen.
        for (auto& vo : ui->stuffMgr->GetStuffBindVOList())
            if (vo->stuffId() == id) return vo.get();
        return nullptr;
    }
    static float MakeTime(StuffBindVO* station) {
        // Takes the first make timer of the station's first slot and returns its full duration,
        // not the time left. Timer entries may be null, and -1 says there is no make timer; the
        // slot list itself must not be empty.
        for (auto& timer : station->itemVOList.front()->GettimeModelList())
            if (timer && timer->modelType() == StuffTimeModelType::MAKE) return timer->initTime;
        return -1;
    }
};

TEST_F(OlderUpgradePanelTest, FromTheMapATabPerStationTypeAndTheRecommendedCardsDot) {
    Open(4);
    LevelUp* panel = LevelUp::Live();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LevelInfoManager::Instance().UIName(), "LevelUp");
    // Two station types give two tabs; the second member of each entry is the type number that
    // curUIFlag and StuffGroup() are compared with.
    ASSERT_EQ(panel->titleDic.size(), 2u);
    EXPECT_EQ(panel->titleDic[0].second, 1);
    EXPECT_EQ(panel->titleDic[1].second, 2);
    // each tab is named with its type's first station and shows that station's food picture
    EXPECT_TRUE(Shown(kPanel + "Tabs/10002/TitleButton/TitleImg"));
    EXPECT_EQ(Sprite(Find(kPanel + "Tabs/10004/TitleButton/TitleImg1")->GetComponent<engine::Image>()), Stuff(10004)->foodIcon);

    // The expected station is asked from the data manager instead of being written here, so the
    // checks on the first tab and on the dot follow the content.
    const UDataStuff* recommended = StuffDataManager::Instance().FindRecommondStuffId(1);
    ASSERT_NE(recommended, nullptr);
    EXPECT_EQ(panel->curUIFlag, recommended->StuffGroup()) << "the first tab shown is the recommended one's";
    EXPECT_TRUE(Shown(kPanel + "Tabs/10002/Image")) << "the selected tab's mark";
    EXPECT_FALSE(Shown(kPanel + "Tabs/10004/Image"));
    EXPECT_FLOAT_EQ(Find(kPanel + "Tabs/10004/TitleButton/TitleImg")->GetComponent<engine::Image>()->color.a, 0.8f);
    // The list can hold empty or put-away cards, which are skipped. Rows are compared by address,
    // so the dot is expected on the recommended station's card and on no other visible one.
    for (const auto& icon : panel->stuffIconList) {
        StuffIcon* card = icon.get();
        if (!card || !card->gameObject()->activeSelf()) continue;
        EXPECT_EQ(card->redPointTran->activeSelf(), card->stuffData == recommended) << card->stuffData->id;
    }

    StuffIcon* steamer = Card(kSteamer);
    ASSERT_NE(steamer, nullptr);
    EXPECT_EQ(steamer->title->text, LocalizationManager::Instance().GetLocalizationText("levelNum", 1, Text("stuff_name_10003")));
    EXPECT_EQ(Sprite(steamer->stuffNumImg.get()), "num_2") << "two slots at level 1";
    EXPECT_TRUE(steamer->goldTran->activeSelf());
    // The label carries a leading space before the price, so the comparison must include it.
    EXPECT_EQ(steamer->payConfig->m_labelPay->text, " 60");
    EXPECT_EQ(Sprite(steamer->payConfig->m_spritePay.get()), "coin_shanghai");
    // Each row shows the value now and the value after the upgrade: 8 becomes 10 coins here, while
    // the end columns below give 4 slots and 5 seconds for level 2.
    EXPECT_EQ(Find(kCards + "10003/Data1/Rows/Gold/starNum")->GetComponent<engine::Text>()->text, "8");
    EXPECT_EQ(Find(kCards + "10003/Data1/Rows/Gold/endNum")->GetComponent<engine::Text>()->text, "10");
    EXPECT_EQ(Find(kCards + "10003/Data1/Rows/Num/endNum")->GetComponent<engine::Text>()->text, "4");
    EXPECT_EQ(Find(kCards + "10003/Data1/Rows/Time/endNum")->GetComponent<engine::Text>()->text, "5");

    // the plate rack has one level: its maximum, with what it has instead of a price
    StuffIcon* rack = Card(10009);
    ASSERT_NE(rack, nullptr);
    EXPECT_TRUE(rack->maxLvTran->activeSelf());
    EXPECT_FALSE(rack->goldTran->activeSelf());
    EXPECT_TRUE(rack->data2Tran->activeSelf());
    EXPECT_FALSE(rack->data1Tran->activeSelf());

    // the cards of tab 2, sorted by the level that opens them; one not open yet says when it opens
    ASSERT_TRUE(Tap(kPanel + "Tabs/10004/TitleButton"));
    h.Frame();
    EXPECT_EQ(panel->curUIFlag, 2);
    EXPECT_EQ(Card(kSteamer), nullptr) << "tab 1's cards are put away";
    // Starts below the level numbers so that the first card passes; stations that open at the same
    // level may follow each other in either order.
    int lastOpen = -1;
    for (const auto& icon : panel->stuffIconList)
        if (StuffIcon* card = icon.get(); card && card->gameObject()->activeSelf()) {
            EXPECT_EQ(card->stuffData->StuffGroup(), 2);
            EXPECT_GE(card->stuffData->openLevel, lastOpen);
            lastOpen = card->stuffData->openLevel;
            // The 4 is the level handed to Open above, so these are the stations the player has
            // not reached: an opening notice, a bare name and no price.
            if (card->stuffData->openLevel > 4) {
                EXPECT_TRUE(card->lvOpenTxt->gameObject()->activeSelf());
                EXPECT_EQ(card->lvOpenTxt->text, LocalizationManager::Instance().GetLocalizationText("lvOpen", card->stuffData->openLevel));
                EXPECT_EQ(card->title->text, Text(card->stuffData->name)) << "no level before it opens";
                EXPECT_FALSE(card->goldTran->activeSelf());
            }
        }
}

TEST_F(OlderUpgradePanelTest, ACoinUpgradeRaisesLevelAndSlotsAnimatesCountsTheTaskAndIsKept) {
    // Enough for the first upgrade with 440 left, so the ignored second tap further down cannot be
    // explained by a lack of coins for the price of 100.
    DataManager::setCount(2, 500);
    Open(4);
    ASSERT_EQ(StuffLevel(kSteamer), 1);
    // Read before the tap, since the count may already include plays from earlier.
    const int sounds = Played();
    ASSERT_TRUE(Tap(kCards + "10003/UpBtn"));
    h.Frame();
    EXPECT_EQ(StuffLevel(kSteamer), 2);
    EXPECT_EQ(StuffDataSup::GetStuffNum(Stuff(kSteamer)), 4);
    EXPECT_EQ(Coins(), 440);
    EXPECT_EQ(UpgradeTasks(), 1);
    EXPECT_TRUE(Toasted("LevelUpSuccess"));
    EXPECT_EQ(ULogPageManager::Instance().TopPageId(), 8) << "paid on the upgrade page";
    ASSERT_EQ(GameLvUpManager::Instance().GetGameLvUpData().size(), 1u) << "queued, as for a level";

    // the card: the picture shrinks, the sound, the new picture, the effect for a second
    StuffIcon* card = Card(kSteamer);
    // The upgrade is stored at once but the card refuses clicks until its animation is over. The
    // second tap lands on the button, yet the level stays at 2, so a double tap pays once.
    EXPECT_FALSE(card->isCanClick);
    ASSERT_TRUE(Tap(kCards + "10003/UpBtn"));  // ignored while it animates
    h.Frame();
    EXPECT_EQ(StuffLevel(kSteamer), 2);
    // Far enough in for the sound and the new picture, but still inside the effect's second; the
    // next wait goes past its end.
    Seconds(0.75);
    EXPECT_EQ(Played(), sounds + 1);
    EXPECT_TRUE(card->effectTran->activeSelf());
    EXPECT_EQ(card->payConfig->m_labelPay->text, " 100") << "the card shows the next level";
    Seconds(1.1);
    EXPECT_FALSE(card->effectTran->activeSelf());
    EXPECT_FLOAT_EQ(card->stuffImg->transform()->localScale().x, 1.f);

    // The restart and the fresh Init make the values come from storage, not from memory. The card
    // pointer belongs to the old run and must not be used from here on.
    h.Restart();
    DataManager::Init();
    EXPECT_EQ(StuffLevel(kSteamer), 2);
    EXPECT_EQ(StuffDataSup::GetStuffNum(Stuff(kSteamer)), 4);
    // The coins were set through count 2 and are read here through count 20, so the balance is
    // kept under the section's own count.
    EXPECT_EQ(DataManager::getCount(20), 440) << "Shanghai's coins";
}

TEST_F(OlderUpgradePanelTest, ACoinShortfallOpensTheDiamondWindowRoundedDown) {
    struct Case {
        int level, coins, diamonds;
        int cost;  // diamonds the window asks
        bool upgraded;
    };
    // Ten missing coins cost one diamond and the rest is dropped. With 55 of 60 coins, 5 / 10
    // gives 0 and the upgrade goes through without diamonds; with 0 of 290, 290 / 10 gives 29, so
    // 29 diamonds pay and 28 do not.
    for (const Case& c : {Case{1, 55, 0, 0, true},     // 5 coins short: no diamond
                          Case{4, 0, 29, 29, true},    // 290 short
                          Case{4, 0, 28, 29, false}})  // one too few: the coin pack is offered
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.diamonds) + " diamonds");
        Shortfall(c.level, c.coins, c.diamonds);
        Open(4);
        ASSERT_TRUE(Tap(kCards + "10003/UpBtn"));
        Seconds(0.5);
        UpGradeUI* window = UPanelBase<UpGradeUI>::Instance();
        // Both are needed: the instance for reading the price and the text, and the visible object
        // to show that the window is really open.
        ASSERT_TRUE(window && Shown(std::string(kPopupRoot) + "UpGradeUI"));
        EXPECT_EQ(window->diamondNum, c.cost);
        EXPECT_NE(window->richText->text.find('\n'), std::string::npos) << "the at sign breaks the line";
        EXPECT_TRUE(Shown(kShortfall + "Level/Rows/Gold"));
        ASSERT_TRUE(Tap(kShortfall + "Level/UpBtn"));
        Seconds(0.5);
        EXPECT_FALSE(Shown(std::string(kPopupRoot) + "UpGradeUI"));
        // Diamonds are taken only when the upgrade happens, so the refused case still expects all
        // 28.
        ExpectShortfallPaid(c.level, c.coins, c.diamonds - (c.upgraded ? c.cost : 0), c.upgraded);
        if (c.upgraded) {
            Seconds(0.8);
            EXPECT_TRUE(Card(kSteamer)->effectTran->activeSelf()) << "the card shows the level";
        }
        // The refused case opens this offer. It is hidden along with the panel so that no window
        // stays over the screen after a round.
        UPanelManager::Instance()->HidePanel(TimeGiftWindows::kPanelName, true);
        Close();
    }
}

TEST_F(OlderUpgradePanelTest, VideosAreOfferedByAvailabilityTheDaysCountFailuresAndTheLevelPassed) {
    // The cases sit on both sides of each limit: level 4 against 5 passed, two videos watched
    // against three, two failures against three. One value differs from the "from level 5" case
    // each time, so a wrong result points to one condition.
    for (const VideoCase& c : {VideoCase{"before level 5", 4, 0, 0, 0, false}, VideoCase{"from level 5", 5, 0, 0, 0, true},
                               VideoCase{"two watched today", 5, 2, 0, 0, true},
                               VideoCase{"three watched today", 5, 3, 0, 0, false},
                               VideoCase{"two failures", 5, 0, 2, 0, true}, VideoCase{"three failures", 5, 0, 3, 0, false},
                               VideoCase{"no video to offer", 5, 0, 0, 5, false}}) {
        SCOPED_TRACE(c.what);
        StoreVideos(c);
        Open(c.passed);
        StuffIcon* card = Card(kSteamer);
        ASSERT_NE(card, nullptr);
        // The video button and the coin price exclude each other: a card shows one of them, never
        // both, and the price returns when videos are not offered.
        EXPECT_EQ(card->watchVideoBtn->activeSelf(), c.offered);
        EXPECT_EQ(card->goldTran->activeSelf(), !c.offered);
        EXPECT_FALSE(Card(10009)->watchVideoBtn->activeSelf()) << "never at the maximum";
        Close();
    }
}

TEST_F(OlderUpgradePanelTest, ALevelOfTwoVideosIsStoredAfterTheFirstAndRisesOnTheSecond) {
    Raise(kSteamer, 1);
    DataManager::setLevel(Stuff(kSteamer), 2);  // (2 - 1) + section 1: two videos
    // Entries are "id;count" closed by a bar. The steamer's "x" is no number and reads as 0, so
    // the card asks for both videos, while the entry of 10005 must survive the rewriting.
    UPlayerUtils::Save(PlayerPrefKey::StuffWatchVideoTimes, "10005;1|10003;x|");  // a damaged entry reads as none
    Open(5);
    StuffIcon* card = Card(kSteamer);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->watchTimeTxt->text, LocalizationManager::Instance().GetLocalizationText("LvUpwatchVideo", 2));

    ASSERT_TRUE(Tap(kCards + "10003/VideoBtn"));
    ASSERT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(ads->shown.back().position, -3);
    // The first argument is the index of the request in ads->shown, so the second video below is
    // answered as 1.
    ads->Answer(0, AdPlayResultCode::成功);
    h.Frame();
    EXPECT_EQ(StuffLevel(kSteamer), 2);
    // Two counts move with one video: the day's total, which limits the offers, and the station's
    // own progress. The card then asks for 2 - 1 = 1 more, and neither level nor task changes yet.
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::LevelUpWatchTimes, 0), 1);
    EXPECT_EQ(PlayerPrefManager::Instance().GetStringPlayerPrefVal(PlayerPrefKey::StuffWatchVideoTimes, kSteamer), 1);
    EXPECT_EQ(card->watchTimeTxt->text, LocalizationManager::Instance().GetLocalizationText("LvUpwatchVideo", 1));
    EXPECT_EQ(UpgradeTasks(), 0);

    ASSERT_TRUE(Tap(kCards + "10003/VideoBtn"));
    ads->Answer(1, AdPlayResultCode::成功);
    h.Frame();
    EXPECT_EQ(StuffLevel(kSteamer), 3);
    // The station's progress returns to 0 with the upgrade; otherwise this video would count
    // towards the next level as well.
    EXPECT_EQ(PlayerPrefManager::Instance().GetStringPlayerPrefVal(PlayerPrefKey::StuffWatchVideoTimes, kSteamer), 0);
    EXPECT_EQ(PlayerPrefManager::Instance().GetStringPlayerPrefVal(PlayerPrefKey::StuffWatchVideoTimes, 10005), 1)
        << "another station's videos are kept";
    EXPECT_EQ(UpgradeTasks(), 1);
    EXPECT_TRUE(Toasted("LevelUpSuccess"));

    // a failed video upgrades nothing; the third failure of the day takes the videos off the cards
    Seconds(2);
    // Two videos were watched above, still under the day's limit of three, so only the failures
    // can remove the button. It stays after the first and second and goes with the third.
    for (int failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE("failure " + std::to_string(failure));
        ASSERT_TRUE(Tap(kCards + "10003/VideoBtn"));
        // Answers the newest request, since shown keeps the ones already answered.
        ads->Answer(ads->shown.size() - 1, AdPlayResultCode::无数据);
        h.Frame();
        EXPECT_EQ(StuffLevel(kSteamer), 3);
        EXPECT_EQ(card->watchVideoBtn->activeSelf(), failure < 3);
    }
}

TEST_F(OlderUpgradePanelTest, AVideoAnsweredAfterThePanelClosedStillRaisesTheLevel) {
    int back = 0;
    Open(5, [&] { ++back; });
    // By the rule (level - 1) + section this is 0 + 1, so a single answer is enough for the
    // upgrade.
    ASSERT_TRUE(Tap(kCards + "10003/VideoBtn"));  // level 1: one video
    engine::testkit::Back();
    h.Frame();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(LevelUp::Live(), nullptr);
    // The panel is gone when the answer arrives, so the reward must not depend on it: the player
    // has watched the video and still gets the level and the task.
    ads->Answer(0, AdPlayResultCode::成功);
    h.Frame();
    EXPECT_EQ(StuffLevel(kSteamer), 2);
    EXPECT_EQ(UpgradeTasks(), 1);
}

TEST_F(OlderUpgradePanelTest, ClosingRunsTheBackActionOrOpensTheMap) {
    // The opener is passed as a function, so the shared check can open the panel itself with the
    // back action it wants to try.
    ExpectWaysOut([this](std::function<void()> back) { Open(4, std::move(back)); }, LevelUp::C_NAME,
                  std::string(kNormalRoot) + "LevelUp", kPanel + "BackBtn");
}

TEST_F(OlderUpgradePanelTest, MoreThanFourCardsScrollWithArrowsThatJumpToEitherEnd) {
    Open(69);
    LevelUp* panel = LevelUp::Live();
    ASSERT_NE(panel, nullptr);
    // The first tab shown follows the recommended station, so the tab is chosen here to keep the
    // number of cards independent of it.
    panel->SelectTab(1);
    h.Frame();
    EXPECT_TRUE(Shown(kPanel + "RightArrow"));
    EXPECT_FALSE(Shown(kPanel + "LeftArrow"));
    ASSERT_TRUE(Tap(kPanel + "RightArrow"));
    h.Frame();
    // Position 1 is the right end and 0 the left. The arrow pointing past the end that was reached
    // is hidden, leaving the one that leads back.
    EXPECT_FLOAT_EQ(panel->scrollTran->horizontalNormalizedPosition(), 1.f);
    EXPECT_FALSE(Shown(kPanel + "RightArrow"));
    EXPECT_TRUE(Shown(kPanel + "LeftArrow"));
    ASSERT_TRUE(Tap(kPanel + "LeftArrow"));
    h.Frame();
    EXPECT_FLOAT_EQ(panel->scrollTran->horizontalNormalizedPosition(), 0.f);
}

TEST_F(OlderUpgradePanelTest, AMapUpgradeIsNotAppliedAgainToTheNextLevel) {
    // Three failures reach the day's limit. Without this, level 5 passed would put the video
    // button where the test wants to tap the price.
    UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchFailTime, 3);  // no videos today: the coin prices show
    DataManager::setCount(2, 500);
    Open(5);
    ASSERT_TRUE(Tap(kCards + "10003/UpBtn"));
    h.Frame();
    ASSERT_EQ(StuffLevel(kSteamer), 2);
    // The map upgrade has been queued by now, as the coin test shows. Starting a level has to drop
    // it, because the stations are already built from the stored level.
    Close();
    GameUI* ui = StartLevel();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(GameLvUpManager::Instance().GetGameLvUpData().empty()) << "a level starts with an empty queue";
    StuffBindVO* steamer = Station(ui, kSteamer);
    ASSERT_NE(steamer, nullptr);
    EXPECT_EQ(steamer->GetItemCount(), 4) << "built at level 2";
    // Opens and leaves the panel without buying, which runs the level's back action on the queue.
    // An entry kept from the map would be applied to the steamer a second time here.
    LevelUp::Show([ui] { ui->OnLevelBackFunc(); }, GameStateType::Running, 1);
    h.Frame();
    ASSERT_TRUE(Tap(kPanel + "BackBtn"));
    h.Frame();
    EXPECT_EQ(steamer->GetItemCount(), 4);
    EXPECT_EQ(StuffLevel(kSteamer), 2);
    EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Running);
}

TEST_F(OlderUpgradePanelTest, InsideALevelAnUpgradeWaitsForTheBackActionThenReachesTheStation) {
    // every station of the kitchen one level up but the steamer: the level's lowest
    for (const UDataStuff* row : StuffDataManager::Instance().GetStuffDataListBySection(1))
        if (row->openLevel <= 5 && row->id != kSteamer) Raise(row->id, std::min(2, row->levelMax));
    // The loop above stops at levelMax, so a station with a single level stays at 1. The steamer
    // also stays at 1 but can still rise, which makes it the one the panel picks.
    Raise(kSteamer, 1);
    DataManager::setCount(2, 500);
    UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchFailTime, 3);  // no videos today: the coin prices show
    GameUI* ui = StartLevel();
    ASSERT_NE(ui, nullptr);
    StuffBindVO* steamer = Station(ui, kSteamer);
    ASSERT_NE(steamer, nullptr);
    ASSERT_EQ(steamer->GetItemCount(), 2);
    // The values to compare with later: 2 slots and 6 seconds at level 1, against 4 slots and 5
    // seconds at level 2.
    ASSERT_FLOAT_EQ(MakeTime(steamer), 6.f);

    // closed without an upgrade: nothing changes and the level runs on
    ui->SetGameSate(GameStateType::Pause, false, false);
    LevelUp::Show([ui] { ui->OnLevelBackFunc(); }, GameStateType::Running, 1);
    h.Frame();
    ASSERT_NE(LevelUp::Live(), nullptr);
    EXPECT_EQ(LevelUp::Live()->stuffData, Stuff(kSteamer)) << "the level's lowest station";
    EXPECT_TRUE(Card(kSteamer)->redPointTran->activeSelf());
    ASSERT_TRUE(Tap(kPanel + "BackBtn"));
    h.Frame();
    EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Running);
    EXPECT_EQ(steamer->GetItemCount(), 2);
    EXPECT_EQ(StuffLevel(kSteamer), 1);

    // an upgrade: stored and queued at once, the running station unchanged until the way back
    ui->SetGameSate(GameStateType::Pause, false, false);
    LevelUp::Show([ui] { ui->OnLevelBackFunc(); }, GameStateType::Running, 1);
    h.Frame();
    ASSERT_TRUE(Tap(kCards + "10003/UpBtn"));
    h.Frame();
    // The stored level and the running station part here: storage already says 2, while slots and
    // make time keep their level 1 values until the queue is applied on the way back.
    EXPECT_EQ(StuffLevel(kSteamer), 2);
    ASSERT_EQ(GameLvUpManager::Instance().GetGameLvUpData().size(), 1u);
    EXPECT_EQ(steamer->GetItemCount(), 2);
    EXPECT_FLOAT_EQ(MakeTime(steamer), 6.f);
    // Gives the card time to finish its animation before the panel is left.
    Seconds(2);
    ASSERT_TRUE(Tap(kPanel + "BackBtn"));
    h.Frame();
    EXPECT_EQ(steamer->GetItemCount(), 4) << "the new slots opened";
    EXPECT_FLOAT_EQ(MakeTime(steamer), 5.f) << "make timers re-timed";
    // Goes over all four slots, so the two that were open before the upgrade must change their
    // picture as well as the two new ones.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Sprite(TavroMonoUtil::Find<engine::Image>(steamer->trans(), StuffItemBase::TAG_NUM + std::to_string(n) + "/BG/Image")),
                  "stuff_steamer_2")
            << "slot " << n << " shows the new level";
    // Applying the upgrades empties the queue, so leaving the panel again would not repeat them.
    EXPECT_TRUE(GameLvUpManager::Instance().GetGameLvUpData().empty());
    EXPECT_EQ(GameStateManger::Instance().GetGameState(), GameStateType::Running);
    EXPECT_TRUE(ui->isRun);
}

// ---- the price widget

class PayButtonConfigTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    PayButtonConfig* widget = nullptr;
    engine::GameObject* plate = nullptr;

    void SetUp() override {
        DataManager::Init();
        // The coin picture depends on the chapter; chapter 1 is what makes "coin_shanghai" the
        // expected icon.
        ChapterDataManager::Instance().SetChapter(1);
        engine::GameObject* root = engine::GameObject::Create("Pay");
        // The plate is a child of the widget's object, so it can be switched off without switching
        // off the widget itself.
        plate = engine::GameObject::Create("Price", root->transform());
        widget = root->AddComponent<PayButtonConfig>();
        // The widget's references are connected by hand to the objects built here, and this has to
        // happen before init draws into them.
        widget->m_objectPay = plate;
        widget->m_spritePay = engine::GameObject::Create("Icon", plate->transform())->AddComponent<engine::Image>();
        widget->m_labelPay = engine::GameObject::Create("Label", plate->transform())->AddComponent<engine::Text>();
    }
    // Builds a price entry with nothing but the two prices set; 0 stands for "not sold for this
    // currency".
    static std::shared_ptr<const DataPayItem> Entry(int coins, int diamonds) {
        auto entry = std::make_shared<DataPayItem>();
        entry->priceInCoin = coins;
        entry->priceInDiamond = diamonds;
        return entry;
    }
};

TEST_F(PayButtonConfigTest, RefreshShowsTheCoinPriceElseTheDiamondPriceElseNothing) {
    struct Case {
        const char* what;
        std::shared_ptr<const DataPayItem> entry;
        bool plateShown;
        const char* icon;
        const char* label;
    };
    // The coin entry also has a diamond price of 9, which shows that coins win. Diamonds appear
    // only when the coin price is 0.
    for (const Case& c : {Case{"no entry", nullptr, false, "", ""}, Case{"coins", Entry(60, 9), true, "coin_shanghai", " 60"},
                          Case{"diamonds", Entry(0, 25), true, "item_diamond", " 25"}}) {
        SCOPED_TRACE(c.what);
        // Cleared before each round, so an icon from the case before cannot pass for one set by
        // this init.
        widget->m_spritePay->sprite = nullptr;
        widget->init(c.entry, "", "", 0, 1);
        EXPECT_EQ(plate->activeSelf(), c.plateShown);
        EXPECT_EQ(widget->m_spritePay->sprite ? widget->m_spritePay->sprite->name() : "", c.icon);
        EXPECT_EQ(widget->m_labelPay->text, c.label);
    }
    // an entry free in both leaves what was shown
    widget->init(Entry(0, 0), "", "", 0, 1);
    // The text comes from the last case of the loop, so the diamond case has to stay last for this
    // check to hold.
    EXPECT_EQ(widget->m_labelPay->text, " 25");
}

}  // namespace
