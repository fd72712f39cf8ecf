// The chapter map's top bar on the game's content: energy and its countdowns, the star bar with
// its boxes and their rewards, the free gift pack's period across hours and days on the wall
// clock, the server offer's button and picture, and the automatic gift offer after a settled
// level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "data/DataManagerTime.h"
#include "data/GameCommonLogicMgr.h"
#include "data/PlayerPrefKey.h"
#include "data/ServerDataManager.h"
#include "economy/GiftPushManager.h"
#include "economy/ServerSupUI.h"
#include "economy/TimeGiftWindows.h"
#include "engine/services/WallClock.h"
#include "engine/services/WebRequest.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "level/GameLevelMgr.h"
#include "screens/GuideDataManager.h"
#include "screens/MenuUI.h"
#include "screens/WinUI.h"
#include "sdk/KVXSDK.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using engine::DateTime;
using engine::WallClock;
using screenkit::kNormalRoot;
using screenkit::kPopupRoot;

const std::string kMap = std::string(kNormalRoot) + "MenuUI/";
const std::string kAward = std::string(kPopupRoot) + "AwardDisPlayUI/Window/";

// A PNG header the picture reader takes the size from.
std::string Png(int width, int height) {
    // The length is passed because the literal holds zero bytes: without it the string would end
    // after the 8 signature bytes. The 16 bytes are the signature, the header chunk's length of 13
    // in four bytes, and the chunk's name IHDR.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width, then height, each as four bytes with the highest first, as PNG stores them: 90
    // becomes 00 00 00 5A.
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0}) b.push_back(char((v >> shift) & 0xFF));
    b.append(64, '\0');
    return b;
}

// Checks the top bar against player data and the wall clock. A test prepares energy, stars, stored
// times or offers, calls Open and compares the bar's texts, pictures and active flags. Hide
// followed by Open stands for leaving the map and coming back, and the clock can be moved in
// between to let a period end unseen. A long frame lets it end in view.
class MapTopBarTest : public screenkit::LevelScreensFixture {
protected:
    MenuUI* map = nullptr;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
    }
    // Doesn't mark the idle restaurant's introduction as shown, because the automatic offer
    // depends on that flag; the test for the offer sets it case by case.
    void Open() {
        MenuUI::Show();
        h.Frame();
        map = UPanelBase<MenuUI>::Instance();
        ASSERT_NE(map, nullptr);
    }
    // Hidden, not destroyed, as under the idle screen.
    void Hide() {
        UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, false);
        h.Frame();
    }
    static bool On(const engine::GameObject* go) { return go && go->activeSelf(); }
    static bool On(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static std::optional<DateTime> Stored(const char* key) { return DataManagerTime::Instance().ReadTime(key); }
    // The stored time lies that many hours after now, to the second.
    static bool HoursAhead(const char* key, double hours) {
        // Nothing stored gives false. The second of tolerance is for the clock moving on between
        // the saving and the check; fractions of an hour work too, so 0.5 means 1800 s from now.
        std::optional<DateTime> t = Stored(key);
        return t && std::fabs(t->SecondsSince(WallClock::Now()) - hours * 3600) <= 1;
    }
    // Only the first `count` rows of the chapter stay in it.
    static void KeepRows(int chapter, size_t count) {
        // Chapter 99 takes the other rows, which removes them from the chapter's star total as
        // well: 20 rows left in chapter 1 make 60 stars.
        auto rows = DataManagerLevel::Instance().FindAllChapterLevel(chapter);
        for (size_t i = count; i < rows.size(); ++i) rows[i]->chapter = 99;
    }
    engine::Transform* Box(int i) const { return map->boxParent->GetChild(i); }
    engine::Transform* Glow(int i) const { return map->lightParent->GetChild(i); }
    // Where on the bar an object stands: 0 at its start marker, 1 at its end marker.
    float OnBar(const engine::Transform* t) const {
        // World positions put boxes, glows and markers on one scale although their parents differ.
        // With markers at x 100 and 700, an object at 200 stands at 100 / 600 = 1/6. The markers
        // must not share one x.
        float start = map->starTran->position().x, end = map->endTran->position().x;
        return (t->position().x - start) / (end - start);
    }
};

TEST_F(MapTopBarTest, EnergyShowsItsCountAndTheCountdownOnlyBelowFull) {
    struct Case {
        int energy;
        bool permanent;
        const char* text;
        bool countdown, infinity;
    };
    // The permanent case has to stay last: the loop doesn't take the infinite energy back, so a
    // case after it would no longer show a count.
    const Case cases[] = {
        {5, false, "5/5", false, false},
        {3, false, "3/5", true, false},
        {3, true, "", false, true},  // permanent infinite energy: no count, the timer stops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        PlayerDataManager::SetGamePower(c.energy);
        if (c.permanent) PowerTimeManager::SetPermanentInfinitePower();
        Open();
        EXPECT_EQ(map->powerTxt->text, c.text);
        EXPECT_EQ(On(map->downTimeTxt.get()), c.countdown);
        EXPECT_EQ(On(map->endlessPowerObj.get()), c.infinity);
        EXPECT_EQ(PowerTimeManager::instance->isClose, c.permanent);
        Hide();
    }
}

TEST_F(MapTopBarTest, TimedInfiniteEnergyCountsDownAndIsClearedOnceItRanOutWhileTheMapWasAway) {
    // Ten of the item stand for ten minutes of infinite energy. Begun four minutes ago, they leave
    // 600 - 240 = 360 s. The jump of eleven minutes further down goes well past that end.
    UPlayerUtils::Save(PlayerPrefKey::InfinitePowerStarTime, std::to_string(WallClock::Now().AddMinutes(-4).Ticks()));
    DataManager::setCount(PowerTimeManager::kTimedInfiniteItem, 10);
    Open();
    EXPECT_TRUE(On(map->endlessPowerObj.get()));
    EXPECT_EQ(map->powerTxt->text, "");
    EXPECT_EQ(map->downTimeTxt->text, "5:59") << "360 s, the first counted at once";
    Seconds(1);
    EXPECT_EQ(map->downTimeTxt->text, "5:58");
    EXPECT_TRUE(On(map->downTimeTxt.get()));

    Hide();
    WallClock::Set(WallClock::Now().AddMinutes(11));
    Open();
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::InfinitePowerStarTime, "x"), "");
    EXPECT_EQ(DataManager::getCount(PowerTimeManager::kTimedInfiniteItem), 0);
    EXPECT_FALSE(On(map->endlessPowerObj.get()));
    EXPECT_EQ(map->powerTxt->text, "5/5");
    EXPECT_FALSE(PowerTimeManager::instance->openDownTime) << "the timer's stale countdown stops too";
    // Longer than one tick of the timer, so a countdown still running would have brought the label
    // back by now.
    Seconds(1.1);
    EXPECT_FALSE(On(map->downTimeTxt.get()));
}

TEST_F(MapTopBarTest, TheFreePacksSixHoursEndWhileTheMapIsOpen) {
    Open();
    EXPECT_TRUE(HoursAhead(PlayerPrefKey::FreeGiftEndTime, 6));
    EXPECT_TRUE(On(map->timeGiftBtn.get()));
    const std::string first = map->timeGiftUI->text;
    EXPECT_EQ(first.substr(0, 7), "05:59:5");
    // One frame that lasts an hour. The wall clock moves with it, so only the hours of the text
    // change, from 05 to 04. The frame of five hours below then completes the six and ends the
    // offer on the open map.
    h.Frame(3600);
    EXPECT_EQ(map->timeGiftUI->text, "04" + first.substr(2));

    h.Frame(5 * 3600);
    EXPECT_EQ(map->timeGiftUI->text, "");
    EXPECT_FALSE(On(map->timeGiftBtn.get()));
    EXPECT_FALSE(map->isTimeDown);
    EXPECT_TRUE(HoursAhead(PlayerPrefKey::NextGiftShowTime, 48));
}

TEST_F(MapTopBarTest, TheFreePackEndedWhileTheMapWasClosedIsOfferedAgainTwoDaysLaterUntilBought) {
    Open();
    Hide();
    // Counted from the first opening, the offer ends at hour 6, but the map learns of it only at
    // hour 7. The wait of 48 hours starts there and runs to hour 55, not to hour 54.
    WallClock::Set(WallClock::Now().AddHours(7));
    Open();
    EXPECT_FALSE(On(map->timeGiftBtn.get()));
    EXPECT_FALSE(map->isTimeDown);
    EXPECT_TRUE(HoursAhead(PlayerPrefKey::NextGiftShowTime, 48));

    Hide();
    // Now hour 54, one before the wait ends. The stored time has to be the one written at hour 7;
    // if each opening wrote it anew, the pack would keep moving away from a player who looks in
    // often.
    WallClock::Set(WallClock::Now().AddHours(47));
    Open();
    EXPECT_FALSE(On(map->timeGiftBtn.get())) << "still an hour to wait";
    EXPECT_TRUE(HoursAhead(PlayerPrefKey::NextGiftShowTime, 1)) << "the wait is not restarted";

    Hide();
    WallClock::Set(WallClock::Now().AddHours(1));
    Open();
    EXPECT_TRUE(On(map->timeGiftBtn.get()));
    EXPECT_TRUE(map->isTimeDown);
    EXPECT_TRUE(HoursAhead(PlayerPrefKey::FreeGiftEndTime, 6));
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::NextGiftShowTime, "x"), "");

    GiftPushManager::Instance().AddPushGiftBuyCount(EnumManager::ItemID::厨师大礼包);
    Hide();
    Open();
    EXPECT_FALSE(On(map->timeGiftBtn.get())) << "bought: never offered again";
}

TEST_F(MapTopBarTest, AGiftPackPurchaseEndsTheFreePackOrLengthensTheVideoChefPack) {
    for (bool videoBuild : {false, true}) {
        SCOPED_TRACE(videoBuild ? "video build" : "normal build");
        engine::GameObject* sup = nullptr;
        // A ServerSupUI with this flag set makes the map treat the game as the video build, so it
        // has to exist before Open. The normal build comes first in the loop, while no such object
        // is there.
        if (videoBuild) {
            sup = engine::GameObject::Create("ServerSupUI");
            sup->AddComponent<ServerSupUI>()->isVideoVersion = true;
        }
        Open();
        EXPECT_TRUE(On(map->timeGiftBtn.get()));
        EXPECT_EQ(map->isTimeDown, !videoBuild) << "the chef pack counts only once bought";
        map->TimeGiftBuySuccess();
        if (!videoBuild) {
            EXPECT_FALSE(map->isTimeDown);
            EXPECT_FALSE(On(map->timeGiftBtn.get()));
        } else {
            EXPECT_TRUE(HoursAhead(PlayerPrefKey::ADChiefEndTime, 0.5));
            EXPECT_TRUE(map->isTimeDown);
            h.Frame();
            EXPECT_EQ(map->timeGiftUI->text.substr(0, 7), "00:29:5");
            engine::Object::Destroy(sup);
        }
        Hide();
    }
}

TEST_F(MapTopBarTest, TheVideoChefPacksPeriodEndingKeepsItsButtonAndOffersThePackAgain) {
    engine::GameObject::Create("ServerSupUI")->AddComponent<ServerSupUI>()->isVideoVersion = true;
    for (bool mapOpen : {true, false}) {
        SCOPED_TRACE(mapOpen ? "while the map is open" : "while the map is closed");
        GiftPushManager& gifts = GiftPushManager::Instance();
        // Purchase and end time are set again in each pass, because the end of the period takes
        // the purchase back. The 31 minutes that follow outlast the 30 stored here, once within a
        // single frame and once while the map is hidden.
        gifts.AddPushGiftBuyCount(EnumManager::ItemID::视频厨师礼包);
        DataManagerTime::Instance().SaveTime(PlayerPrefKey::ADChiefEndTime, WallClock::Now().AddMinutes(30));
        Open();
        ASSERT_TRUE(map->isTimeDown);
        if (mapOpen) {
            h.Frame(31 * 60);
        } else {
            Hide();
            WallClock::Set(WallClock::Now().AddMinutes(31));
            Open();
        }
        EXPECT_FALSE(map->isTimeDown);
        EXPECT_EQ(map->timeGiftUI->text, "");
        EXPECT_TRUE(On(map->timeGiftBtn.get())) << "the video build's button stays";
        EXPECT_FALSE(gifts.IsBuySuccess(EnumManager::ItemID::视频厨师礼包)) << "the pack can be had again";
        Hide();
    }
}

TEST_F(MapTopBarTest, BoxesSitAtTheirStarsOnTheBarAndGlowWhenReachedButNotOpened) {
    // The numbers fit together: 20 levels with 3 stars each make 60, so boxes at 10, 20 and 30
    // stars stand at 1/6, 1/3 and 1/2 of the bar. Eight full levels and one star give 8 * 3 + 1 =
    // 25, which reaches the first two boxes but not the third.
    KeepRows(1, 20);  // 60 stars in all
    ChapterDataManager::Instance().GetChapterDataById(1)->starAward = "10;20;30";
    for (int level = 1; level <= 8; ++level) Stars(level, 3);
    Stars(9, 1);  // 25 stars
    ChapterDataManager::AddChapterBoxData(1, 0);
    Open();
    EXPECT_EQ(map->totleStarNumTxt->text, "25");
    EXPECT_FLOAT_EQ(map->sldVal->fillAmount, 25.f / 60);
    struct Case {
        float place;
        const char* stars;
        const char* picture;
        bool glow;
    };
    const Case cases[] = {
        {1.f / 6, "10", "Img_map_open", false},  // reached and opened
        {1.f / 3, "20", "Img_map_close", true},  // reached
        {1.f / 2, "30", "Img_map_close", false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(OnBar(Box(i)), cases[i].place, 1e-4);
        EXPECT_NEAR(OnBar(Glow(i)), cases[i].place, 1e-4);
        EXPECT_EQ(TavroMonoUtil::Find<engine::Text>(Box(i), "starNum")->text, cases[i].stars);
        EXPECT_EQ(Box(i)->gameObject()->GetComponent<engine::Image>()->sprite->name(), cases[i].picture);
        EXPECT_EQ(On(Glow(i)->gameObject()), cases[i].glow);
    }
}

TEST_F(MapTopBarTest, AChapterWithoutNormalLevelsHasAnEmptyBarWithItsBoxesAtTheStart) {
    // With no rows left the chapter's star total is 0, and a share of it can't be computed. The
    // bar has to stay empty and the boxes at the start marker; none glows, as no box is reached.
    KeepRows(1, 0);
    Open();
    ASSERT_EQ(GameCommonLogicMgr::CalculateChapterAllStarNum(1), 0);
    EXPECT_EQ(map->totleStarNumTxt->text, "0");
    EXPECT_EQ(map->sldVal->fillAmount, 0.f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(OnBar(Box(i)), 0.f) << i;
        EXPECT_FALSE(On(Glow(i)->gameObject())) << i;
    }
}

TEST_F(MapTopBarTest, ATappedBoxShowsItsRewardsAndOnlyAReachedOneCanBeClaimed) {
    struct Case {
        int starredLevels;  // levels 1.. with 3 stars
        bool opened;
        bool window, claim;
    };
    // The cases share one player and build on each other: stars only grow and an opened box stays
    // open, so the opened case has to come last.
    const Case cases[] = {
        {9, false, true, false},   // 27 of the 30 stars box 1 needs
        {10, false, true, true},
        {10, true, false, false},  // opened: only the toast
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.starredLevels << (c.opened ? " opened" : ""));
        for (int level = 1; level <= c.starredLevels; ++level) Stars(level, 3);
        if (c.opened) ChapterDataManager::AddChapterBoxData(1, 0);
        Open();
        // The object names count from 1 and the stored box indices from 0, so Box1 is the box that
        // AddChapterBoxData(1, 0) marks as opened.
        ASSERT_TRUE(engine::testkit::Tap(kMap + "Top/StarBox/Boxes/Box1"));
        h.Frame();
        EXPECT_EQ(bool(Panel(AwardDisPlayUI::C_NAME)), c.window);
        EXPECT_EQ(Shown(kAward + "GetBtn"), c.claim);
        EXPECT_EQ(Toasted("AwardGetAlready"), c.opened);
        if (c.window) UPanelManager::Instance()->HidePanel(AwardDisPlayUI::C_NAME, true);
        Hide();
        Seconds(3);
    }
}

TEST_F(MapTopBarTest, AClaimGrantsTheBoxOnceAndRedrawsTheBar) {
    for (int level = 1; level <= 10; ++level) Stars(level, 3);
    Open();
    const int diamonds = DataManager::getCount(1), coins = ChapterDataManager::Instance().GetChapterMoney();
    ASSERT_TRUE(engine::testkit::Tap(kMap + "Top/StarBox/Boxes/Box1"));
    h.Frame();
    ASSERT_TRUE(engine::testkit::Tap(kAward + "GetBtn"));
    // A second tap right after the first, as by an impatient player. Its result isn't asserted,
    // since the button may be gone already; the amounts below show whether the reward came twice.
    engine::testkit::Tap(kAward + "GetBtn");
    Seconds(3);
    // The reward is a list of item and amount: 10 of item 1, the diamonds, and 200 of item 20,
    // which arrive as the chapter's money.
    EXPECT_EQ(DataManager::getCount(1), diamonds + 10);  // "1_10;20_200"
    EXPECT_EQ(ChapterDataManager::Instance().GetChapterMoney(), coins + 200);
    EXPECT_EQ(map->diamondTxt->text, std::to_string(diamonds + 10));
    EXPECT_EQ(map->goldTxt->text, std::to_string(coins + 200));
    EXPECT_TRUE(ChapterDataManager::JudgeBoxIsOpen(1, 0));
    EXPECT_EQ(Box(0)->gameObject()->GetComponent<engine::Image>()->sprite->name(), "Img_map_open");
    EXPECT_FALSE(On(Glow(0)->gameObject()));

    ASSERT_TRUE(engine::testkit::Tap(kMap + "Top/StarBox/Boxes/Box1"));
    h.Frame();
    EXPECT_TRUE(Toasted("AwardGetAlready"));
    EXPECT_FALSE(Panel(AwardDisPlayUI::C_NAME));
    EXPECT_EQ(DataManager::getCount(1), diamonds + 10);
}

TEST_F(MapTopBarTest, MovingToTheNextChapterRedrawsTheTopBarForIt) {
    for (int level = 1; level <= 34; ++level) Stars(level, 3);  // 102 of the 100 stars chapter 2 asks
    Passed(1, 70);
    Open();
    ChapterDataManager::AddChapterLevel(2, 70);
    DataManager::setCount(ChapterDataManager::ChapterMoneyTypeOf(2), 321);
    // The panel stays open, without Hide and Open, so the checks see the redraw that the change of
    // chapter makes itself. Stars are counted per chapter: the 102 of chapter 1 don't appear in
    // chapter 2, whose bar starts at 0.
    map->EnterNextChapter();
    ASSERT_EQ(map->curChapterId, 2);
    EXPECT_EQ(map->chapterNameTxt->text, LocalizationManager::Instance().GetLocalizationText("menuUI_cityname_2"));
    EXPECT_EQ(map->goldTxt->text, "321");
    EXPECT_EQ(map->goldImg->sprite->name(), ChapterDataManager::Instance().GetChapterMoneyImage());
    EXPECT_EQ(map->totleStarNumTxt->text, "0");
    EXPECT_EQ(TavroMonoUtil::Find<engine::Text>(Box(1), "starNum")->text, "80");  // chapter 2's second box
}

// ---- the server offer

class MapOfferTest : public MapTopBarTest {
protected:
    ServerDataManager* server = nullptr;
    void SetUp() override {
        MapTopBarTest::SetUp();
        KVXSDK::SetInitialised(true);
        server = engine::GameObject::Create("ServerSup")->AddComponent<ServerDataManager>();
    }
    // Builds an offer as the server would send it. The number of sku entries is the number of
    // packs, and the end is fixed from the clock at the time of the call.
    static std::shared_ptr<DynamicCharge> Offer(std::string icon, int packs, double hours) {
        auto offer = std::make_shared<DynamicCharge>();
        offer->icon = std::move(icon);
        for (int i = 0; i < packs; ++i) offer->skus.push_back({"sku", {}, ""});
        offer->endTime = WallClock::Now().AddHours(hours);
        return offer;
    }
    void Fetch() {
        // Requests run outside the game's frames. Each pass therefore waits for the open requests
        // first and then looks whether the server object has taken in the result; a failed
        // download ends the loading as well.
        ASSERT_TRUE(h.Until([&] {
            engine::WebRequest::WaitIdle(5);
            return !server->IsLoading();
        }, 200));
    }
};

TEST_F(MapOfferTest, TheOfferButtonShowsTheDataLayersPictureWhileItsOfferRuns) {
    struct Case {
        const char* name;
        bool url, picture;
        double hours;
        int bought;
        bool shown;
    };
    // Each hidden case breaks one condition of the running one: both packs bought, the end an hour
    // ago, no picture, or no address and so no picture either. The picture is put in directly, so
    // the map has nothing to wait for in any case.
    const Case cases[] = {
        {"running", true, true, 1, 0, true},
        {"all bought", true, true, 1, 2, false},
        {"ended", true, true, -1, 0, false},
        {"no picture", true, false, 1, 0, false},
        {"no address", false, false, 1, 0, false},
    };
    const auto picture = engine::Sprite::FromImageBytes("offer", Png(90, 60));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataClassManager::ServerGiftData& offer = server->serverGiftData;
        // `offer` refers to the server object's own data, so the reset clears what the case before
        // left there, its picture included.
        offer = {};
        offer.btnIconUrl = c.url ? "https://example.invalid/icon.png" : "";
        if (c.picture) offer.btnIconTexture = std::shared_ptr<const engine::Sprite>(picture);
        offer.giftCount = 2;
        offer.endTime = WallClock::Now().AddHours(c.hours);
        UPlayerUtils::Save(PlayerPrefKey::BuyServerGiftCount, c.bought);
        Open();
        EXPECT_EQ(On(map->serverGiftImg.get()), c.shown);
        EXPECT_FALSE(map->IsAwaitingOfferPicture());
        if (c.shown) {
            EXPECT_EQ(map->serverGiftImg->sprite->width(), 90);
            EXPECT_EQ(map->serverGiftImg->sprite->pivot().x, 0.5f);
            h.Frame();
            EXPECT_EQ(map->serverGiftText->text, "00:59:58");
        }
        Hide();
    }
}

TEST_F(MapOfferTest, TheOfferEndingWhileTheMapIsOpenHidesItsButton) {
    server->serverGiftData.btnIconUrl = "https://example.invalid/icon.png";
    server->serverGiftData.btnIconTexture = std::shared_ptr<const engine::Sprite>(engine::Sprite::FromImageBytes("o", Png(8, 8)));
    server->serverGiftData.giftCount = 1;
    server->serverGiftData.endTime = WallClock::Now().AddHours(2);
    Open();
    ASSERT_TRUE(On(map->serverGiftImg.get()));
    // A single frame covers the two hours set before Open, so the end is met by the open map's
    // countdown and not by a new opening.
    h.Frame(2 * 3600);
    EXPECT_FALSE(On(map->serverGiftImg.get()));
    EXPECT_EQ(map->serverGiftText->text, "");
}

TEST_F(MapOfferTest, APictureLandingWhileTheMapIsShownIsSetAndNothingIsFetchedTwice) {
    engine::testkit::LoopbackHttpServer web;
    web.Serve("/icon.png", Png(120, 80), "image/png");
    web.ServeStatus("/missing.png", 404);
    struct Case {
        const char* path;
        bool shown;
    };
    for (const Case& c : {Case{"/icon.png", true}, Case{"/missing.png", false}}) {
        SCOPED_TRACE(c.path);
        // Starts the download of the picture. The map is opened before Fetch lets it finish, so
        // the button has to appear through the waiting map and not through Open; after the 404 it
        // stays hidden and the waiting ends too.
        server->OnDynamicGift(Offer(web.url(c.path), 1, 1));
        ASSERT_TRUE(server->IsLoading());
        Open();
        EXPECT_TRUE(map->IsAwaitingOfferPicture());
        EXPECT_FALSE(On(map->serverGiftImg.get())) << "no picture yet";
        Fetch();
        h.Frame();
        EXPECT_FALSE(map->IsAwaitingOfferPicture());
        EXPECT_EQ(On(map->serverGiftImg.get()), c.shown);
        if (c.shown) {
            EXPECT_EQ(map->serverGiftImg->sprite->width(), 120);
        }
        Hide();
        Open();
        // Gives a request made by the reopened map time to start and to reach the web server
        // before the hits are counted. One hit also for the missing picture means that the map
        // doesn't try it again.
        h.Frames(4);
        engine::WebRequest::WaitIdle(5);
        EXPECT_EQ(web.hits(c.path), 1) << "the map fetches nothing itself";
        EXPECT_EQ(On(map->serverGiftImg.get()), c.shown);
        Hide();
    }
}

// ---- the automatic gift offer

TEST_F(MapTopBarTest, AnOfferFollowsASettledLevelWonOrLostFromLevelSixOn) {
    struct Case {
        const char* name;
        int passed;
        // Three states are needed: true for a win, false for a loss, and no value when the player
        // comes to the map without having finished a level.
        std::optional<bool> won;  // none: no level was settled
        bool idleGuideShown;
        bool offer;
    };
    // in order of the passed level, which only grows
    const Case cases[] = {
        {"below level six", 5, true, true, false},
        {"loss", 6, false, true, true},
        {"win", 6, true, true, true},
        {"nothing settled", 6, std::nullopt, true, false},
        {"idle guide not shown", 6, false, false, false},
    };
    // every score section offers at once
    GiftPushManager::Instance().ParseBaseData("0_100", "100_100", "100_100");
    UPlayerUtils::Save(PlayerPrefKey::UserBounceAbility, 20.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Passed(1, c.passed);
        UPlayerUtils::Save(GuideDataManager::AutoGuideKey(EnumManager::AutoGuideType(1)), c.idleGuideShown ? 1 : 0);
        // Asks whether a value is there, not whether the level was won: the loss holds false and
        // still enters the block. Reading *c.won is allowed only in here.
        if (c.won) {
            GameLevelMgr level;
            level.Init(c.passed);
            WinUI::Show(&level, 0, *c.won, nullptr);
            h.Frame();
            // WinUI was given the address of `level`, which ends with this block, so the window
            // has to be gone before that.
            UPanelManager::Instance()->HidePanel(WinUI::C_NAME, true);
        }
        // -1 means that no gift was chosen. It is set back before each opening, so a value of 0 or
        // more can only come from the Open that follows.
        TimeGiftWindows::curShowGift = -1;
        Open();
        EXPECT_EQ(TimeGiftWindows::curShowGift >= 0, c.offer);
        if (c.offer) {
            EXPECT_TRUE(TimeGiftWindows::isBounce);
        }
        EXPECT_EQ(PlayerDataManager::IsBounceGiftOneGame(), c.offer);
        EXPECT_FALSE(PlayerDataManager::isGameWin);
        UPanelManager::Instance()->HidePanel(TimeGiftWindows::kPanelName, true);
        Hide();

        TimeGiftWindows::curShowGift = -1;
        // The same progress again, but no newly settled level: the first opening has used up the
        // result, so coming back to the map must not bring the offer a second time.
        Open();
        EXPECT_EQ(TimeGiftWindows::curShowGift, -1) << "one offer per settled level";
        Hide();
    }
}

}  // namespace
