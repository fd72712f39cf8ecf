// Gift offers on the shipped pack table: look-ups, purchase limits, the popup cap, player classes
// by score section, the popup draw and its kind, and the automatic popup itself.
#include <gtest/gtest.h>

#include "framework/ULanguageManager.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "ads/SDKManager.h"
#include "data/UserJudgeManager.h"
#include "economy/GiftPushManager.h"
#include "economy/ServerSupUI.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;
using ItemID = EnumManager::ItemID;
using PushGiftType = EnumManager::PushGiftType;
using UserType = EnumManager::UserType;

// Follows gift offers from the pack table to the popup: look-ups and purchase limits first, then
// the draw that decides whether and what to offer. ParseBaseData supplies score sections, each
// with a popup chance and a paid-pack chance; GetPushType draws against them with the saved score,
// and PushGiftUI turns the resulting type into an eligible pack. The chosen pack is read from the
// static fields of TimeGiftWindows, and purchases and popups are counted in saved preferences.
// Tests that look at random results mostly fix the seed first, so their counts repeat.
constexpr const char* kDefaultSections = "0_20,21_40,41_60,61_80,81_100";

class GiftPushManagerTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    GiftPushManager& push = GiftPushManager::Instance();

    // Only the saved value is changed. GetUserType and GetPushType read it on the next call, so a
    // test can move the score between draws without parsing the sections again.
    static void SetScore(float score) { UPlayerUtils::Save("UserBounceAbility", score); }
    static int Bounced() { return UPlayerUtils::GetInt("BounceGiftCount", 0); }
    static int Id(ItemID id) { return static_cast<int>(id); }
    // Replaces the pack table with rows "id:limit:video" and reloads it.
    void UseTable(const std::vector<std::string>& rows) {
        std::string text = "[";
        for (const std::string& r : rows) {
            // The first and last colon cut the row in three: in "20003:0:1" they sit at 5 and 7,
            // giving id 20003, limit 0 and video 1.
            size_t a = r.find(':'), b = r.rfind(':');
            // At the first row the text is just "[", of length 1, so no comma is written before
            // it.
            if (text.size() > 1) text += ",";
            text += R"({"id": )" + r.substr(0, a) + R"(, "PushGiftBuyCount": )" + r.substr(a + 1, b - a - 1) +
                    R"(, "PushGiftAPrice": 1, "PushLocalKey": "k", "name": "n", "isVideoGift": )" + r.substr(b + 1) + "}";
        }
        // If parsing fails, the ASSERT leaves the helper before the reload, and the manager keeps
        // its earlier list.
        ASSERT_TRUE(UDataManager::ParseConfig("UDataPushGift", text + "]"));
        push.InitBaseData();
    }
    // The results of n calls of GetPushType, counted by type.
    std::array<int, 3> DrawTypes(int n) {
        // Starts at zero and is indexed by the type's own number: 0 is no popup, 1 a video pack, 2
        // a paid pack.
        std::array<int, 3> byType{};
        for (int i = 0; i < n; ++i) ++byType[static_cast<size_t>(push.GetPushType())];
        return byType;
    }
};

// ---- pack table

TEST_F(GiftPushManagerTest, ThePackTableIsLoadedSortedWithTheInstance) {
    ASSERT_EQ(push.basePushDataList.size(), 10u);
    for (size_t i = 0; i < push.basePushDataList.size(); ++i)
        EXPECT_EQ(push.basePushDataList[i]->id, GiftPushManager::FIRST_ID + static_cast<int>(i));
    EXPECT_EQ(push.GetPushDataByPushID(20008)->PushGiftBuyCount, 3);
    EXPECT_TRUE(push.GetPushDataByPushID(ItemID::视频道具礼包)->isVideoGift);
    // Places count from 0, so place 9 is the tenth pack: 20001 + 9 = 20010.
    EXPECT_EQ(push.GetPushDataByIndex(9)->id, 20010);
}

TEST_F(GiftPushManagerTest, LookUpsOutsideTheTableGiveNullAndALogLine) {
    struct Case { int value; bool byIndex; const char* log; };
    for (const Case& c : {Case{20011, false, "no gift pack with id 20011"}, Case{20000, false, "id 20000"},
                          Case{-5, false, "id -5"}, Case{10, true, "place 10 of 10"}, Case{-1, true, "place -1"}}) {
        // Cleared for each case, so a line logged by an earlier look-up cannot satisfy this one.
        h.log.Clear();
        EXPECT_EQ(c.byIndex ? push.GetPushDataByIndex(c.value) : push.GetPushDataByPushID(c.value), nullptr) << c.value;
        EXPECT_TRUE(h.log.Contains(LogType::Error, c.log)) << h.log.Text();
    }
}

TEST_F(GiftPushManagerTest, ATableWithAGapIsLoggedAndLooksUpByID) {
    // Given out of order and without 20002. Sorting puts 20001 at place 0 and 20003 at place 1,
    // while 20003 - 20001 points to place 2, so the look-up has to search by id.
    UseTable({"20003:0:0", "20001:1:0"});
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "not contiguous"));
    EXPECT_EQ(push.basePushDataList.front()->id, 20001);
    const UDataPushGift* third = push.GetPushDataByPushID(20003);  // place 2 lies past the list
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->id, 20003);
    EXPECT_EQ(push.GetPushDataByPushID(20002), nullptr);
}

TEST_F(GiftPushManagerTest, RandomPacksComeFromTheGivenIdsOrFromAll) {
    // The fixed seed makes the draws repeatable, and 400 of them are enough for all ten packs to
    // turn up.
    engine::Random::InitState(7);
    const std::vector<ItemID> area{ItemID::香辣大礼包, ItemID::优惠钻石礼包};
    std::set<int> fromArea, fromAll;
    for (int i = 0; i < 400; ++i) {
        fromArea.insert(push.RandomPushGift(area)->id);
        fromAll.insert(push.RandomPushGift()->id);
    }
    EXPECT_EQ(fromArea, (std::set<int>{20002, 20004}));
    EXPECT_EQ(fromAll.size(), 10u);

    // An id the table lacks gives null as well as a log line, so a caller passing its own ids must
    // check the result.
    const std::vector<ItemID> unknown{static_cast<ItemID>(20050)};
    EXPECT_EQ(push.RandomPushGift(unknown), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "20050"));
}

// ---- purchase limits

TEST_F(GiftPushManagerTest, PurchaseLimitsByPack) {
    struct Case { ItemID pack; int purchases; bool bought; int stored; };
    for (const Case& c : {Case{ItemID::厨师大礼包, 0, false, 0}, Case{ItemID::厨师大礼包, 1, true, 1},
                          Case{ItemID::优惠钻石礼包, 2, false, 2}, Case{ItemID::优惠钻石礼包, 3, true, 3},
                          Case{ItemID::视频钻石礼包, 4, true, 0},  // no limit: never counted, always reads true
                          Case{ItemID::视频厨师礼包, 0, false, 0}, Case{ItemID::视频厨师礼包, 1, true, 1}}) {
        // The counts are saved and some packs appear in several cases, so each case has to start
        // from zero.
        push.ResetPushGiftCount(c.pack);
        for (int i = 0; i < c.purchases; ++i) push.AddPushGiftBuyCount(c.pack);
        EXPECT_EQ(push.IsBuySuccess(c.pack), c.bought) << Id(c.pack) << " x" << c.purchases;
        // The default of -1 tells a stored 0 from a missing key: after a reset, the pack without a
        // limit still holds 0 despite four purchases.
        EXPECT_EQ(UPlayerUtils::GetInt(GiftPushManager::BuyCountKey(c.pack), -1), c.stored) << Id(c.pack);
    }
    EXPECT_EQ(GiftPushManager::BuyCountKey(ItemID::厨师大礼包), "BuyLocakGiftCount厨师大礼包");
    push.ResetPushGiftCount(ItemID::厨师大礼包);
    EXPECT_FALSE(push.IsBuySuccess(ItemID::厨师大礼包));
}

TEST_F(GiftPushManagerTest, TheChefVideoPackCountsAsBoughtAfterOnePurchaseWhateverItsLimit) {
    // The last row gives the chef video pack a limit of 3, yet one purchase is enough for it to
    // read as bought. The mismatch is logged.
    UseTable({"20001:1:0", "20002:1:0", "20003:1:0", "20004:1:0", "20005:1:0", "20006:0:1", "20007:0:1",
              "20008:1:0", "20009:0:1", "20010:3:1"});
    push.AddPushGiftBuyCount(ItemID::视频厨师礼包);
    EXPECT_TRUE(push.IsBuySuccess(ItemID::视频厨师礼包));
    EXPECT_TRUE(h.log.Contains("购买次数"));
}

TEST_F(GiftPushManagerTest, AnUnknownPackIsNeverOnSaleAndNeverCounted) {
    const ItemID unknown = static_cast<ItemID>(20077);
    // An unknown pack reads as bought, which keeps it off sale, and recording a purchase creates
    // no saved key for it.
    EXPECT_TRUE(push.IsBuySuccess(unknown));
    push.AddPushGiftBuyCount(unknown);
    EXPECT_FALSE(UPlayerUtils::HasKey(GiftPushManager::BuyCountKey(unknown)));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no gift pack with id 20077"));
}

// ---- popup cap

TEST_F(GiftPushManagerTest, PopupsStopForGoodAtFifty) {
    int shown = 0;
    // The bound of 100 ends the loop if the cap never takes effect, so the test fails instead of
    // hanging.
    while (push.IsCanBounce() && shown < 100) {
        push.PushGiftUI(PushGiftType::无);
        ++shown;
    }
    EXPECT_EQ(shown, 50);
    EXPECT_EQ(Bounced(), 50);
    // The count is saved, so the cap still holds after a restart. The instance is fetched again
    // from here on.
    h.Restart();
    EXPECT_FALSE(GiftPushManager::Instance().IsCanBounce());
    // One below the cap: the fiftieth popup is still allowed.
    UPlayerUtils::Save("BounceGiftCount", 49);
    EXPECT_TRUE(GiftPushManager::Instance().IsCanBounce());
}

// ---- player classes

TEST_F(GiftPushManagerTest, PlayerClassBySection) {
    SetScore(30);
    // Without sections every score falls back to the lowest class.
    EXPECT_EQ(push.GetUserType(), UserType::低端玩家);  // no sections yet
    push.ParseBaseData(kDefaultSections, "10_30,20_40,30_50,40_60,50_70", "0_10,10_20,20_40,40_60,60_80");
    struct Case { float score; UserType type; };
    // A section leaves out its lower end and includes its upper one: 20 belongs to 0_20, 21 to
    // neither neighbour, and 21.5 to 21_40. Scores outside all sections, such as 0 and 21, get the
    // lowest class.
    for (const Case& c : {Case{20, UserType::低端玩家}, Case{21, UserType::低端玩家},  // 21 is no section's
                          Case{21.5f, UserType::中低端玩家}, Case{0, UserType::低端玩家}, Case{40, UserType::中低端玩家},
                          Case{60, UserType::普通玩家}, Case{80, UserType::中高端玩家}, Case{100, UserType::高端玩家}}) {
        SetScore(c.score);
        EXPECT_EQ(push.GetUserType(), c.type) << c.score;
    }
}

TEST_F(GiftPushManagerTest, ASectionBeyondTheFifthCountsAsTheHighestClass) {
    // Six sections for five classes: 5.5 lies in the one at index 5, which has no class of its own
    // and takes the highest, with a warning.
    push.ParseBaseData("0_1,1_2,2_3,3_4,4_5,5_6", "0_0,0_0,0_0,0_0,0_0,0_0", "0_0,0_0,0_0,0_0,0_0,0_0");
    SetScore(5.5f);
    EXPECT_EQ(push.GetUserType(), UserType::高端玩家);
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "section 5"));
}

// ---- popup draw

TEST_F(GiftPushManagerTest, ScoresInNoSectionNeverPop) {
    SetScore(10);
    EXPECT_EQ(push.GetPushType(), PushGiftType::无);  // no sections yet
    // Every section pops at 100 percent, so a draw without a popup can only mean that the score
    // lies in no section.
    push.ParseBaseData(kDefaultSections, "100_100,100_100,100_100,100_100,100_100", "0_0,0_0,0_0,0_0,0_0");
    // 21 and 0 are lower ends, which are left out, and 40.5 falls in the gap between 40 and 41.
    for (float score : {21.0f, 0.0f, 40.5f}) {
        SetScore(score);
        EXPECT_EQ(DrawTypes(200)[0], 200) << score;
    }
    // The upper end belongs to the section, so at 20 every draw must pop.
    SetScore(20);
    EXPECT_EQ(DrawTypes(200)[0], 0);
}

TEST_F(GiftPushManagerTest, PopupChanceGrowsLinearlyAcrossTheSection) {
    push.ParseBaseData("0_20", "10_50", "0_0");
    // r is 0..100, so a chance of p percent fires in (floor(p) + 1) of 101 draws.
    struct Case { float score; double expected; };
    // The chance runs from 10 to 50 percent over scores 0 to 20. At 10 it is 10 + 40 * 10 / 20 =
    // 30, which fires for r = 0 to 30, or 31 of 101 draws.
    for (const Case& c : {Case{0.001f, 11 / 101.0}, Case{10, 31 / 101.0}, Case{20, 51 / 101.0}}) {
        engine::Random::InitState(42);
        SetScore(c.score);
        const int n = 20000;
        double share = 1 - DrawTypes(n)[0] / double(n);
        // Over 20000 draws the share has a standard deviation of at most about 0.0035, so 0.015
        // allows for chance and still tells the cases apart.
        EXPECT_NEAR(share, c.expected, 0.015) << c.score;
    }
}

TEST_F(GiftPushManagerTest, AZeroWidthSectionDrawsAtItsLowChance) {
    engine::Random::InitState(3);
    int hits = 0;
    const int n = 20000;
    // The section runs from 5 to 5, so scaling the chance by its width would divide by zero. The
    // low end, 40, is used instead and fires in 41 of 101 draws.
    for (int i = 0; i < n; ++i) hits += GiftPushManager::isCanBounce({40, 90}, {5, 5}, 5) ? 1 : 0;
    EXPECT_NEAR(hits / double(n), 41 / 101.0, 0.015);
}

TEST_F(GiftPushManagerTest, AFailedDrawMovesOnToTheNextSection) {
    engine::Random::InitState(5);
    // Both sections hold the score 30. The first rarely fires at 0 percent, and when it does not,
    // the second fires at 100, so each draw ends in a popup.
    push.ParseBaseData("0_40,0_40", "0_0,100_100", "0_0,0_0");
    SetScore(30);
    EXPECT_EQ(DrawTypes(500)[0], 0);
}

TEST_F(GiftPushManagerTest, TheKindOfADuePopup) {
    // The video-only flag set in the cases below lives on this component, so it has to exist
    // before the first draw.
    ServerSupUI* sup = engine::GameObject::Create("ServerSup")->AddComponent<ServerSupUI>();
    SetScore(30);
    struct Case {
        const char* name;
        bool videoOnly, videoAvailable, payUser;
        const char* charge;
        // Lower bounds, not exact counts. With a paid chance of 0 percent about 1000 / 101, or 10,
        // draws still turn out paid, so 970 video popups leaves some room.
        int minVideo, minPaid;  // of 1000 due popups
    };
    for (const Case& c : {
             Case{"paid draw fails", false, true, false, "0_0", 970, 0},  // r = 0 still meets 0 %
             Case{"paid draw succeeds", false, true, false, "100_100", 0, 1000},
             Case{"video-only build", true, true, false, "100_100", 1000, 0},
             Case{"video-only build, no video", true, false, true, "100_100", 1000, 0},
             Case{"no video for a payer past the limit", false, false, true, "0_0", 0, 1000},
             Case{"paying player", false, true, true, "0_0", 0, 1000},
         }) {
        engine::Random::InitState(11);
        // This flag outranks the rest: with it set, all 1000 popups are video packs, even at a
        // paid chance of 100 percent or for a payer without videos left.
        sup->isVideoVersion = c.videoOnly;
        UPlayerUtils::Save("RecordMaxVideoCount", c.videoAvailable ? 0 : 5);  // a payer's video cap
        UserJudgeManager::Instance().isPayUser = c.payUser;
        // Each case starts without sections, so the one parsed next is the only one the draw can
        // use.
        push.serverPushData = {};
        push.ParseBaseData("0_40", "100_100", c.charge);
        std::array<int, 3> byType = DrawTypes(1000);
        EXPECT_EQ(byType[0], 0) << c.name;
        EXPECT_GE(byType[1], c.minVideo) << c.name;
        EXPECT_GE(byType[2], c.minPaid) << c.name;
    }
}

// ---- automatic popup

TEST_F(GiftPushManagerTest, APushOpensAnEligiblePackOfItsKindAsAPopup) {
    engine::Random::InitState(9);
    // Packs 20001 and 20010 are brought to their limits first, which is why neither appears in the
    // expected sets.
    push.AddPushGiftBuyCount(ItemID::厨师大礼包);
    push.AddPushGiftBuyCount(ItemID::视频厨师礼包);
    struct Case { PushGiftType type; std::set<int> packs; };
    for (const Case& c : {Case{PushGiftType::计费, {20002, 20003, 20004, 20005, 20008}},
                          Case{PushGiftType::视频, {20006, 20007, 20009}},
                          Case{PushGiftType::无, {20002, 20003, 20004, 20005, 20006, 20007, 20008, 20009}}}) {
        std::set<int> shown;
        // The count carries over between the cases, so only the difference is checked. It runs far
        // past fifty: PushGiftUI does not apply the cap itself, so a caller has to ask IsCanBounce
        // first.
        int before = Bounced();
        for (int i = 0; i < 300; ++i) {
            push.PushGiftUI(c.type);
            ASSERT_GE(TimeGiftWindows::curShowGift, 0);
            EXPECT_TRUE(TimeGiftWindows::isBounce && !TimeGiftWindows::isFirstNeedBounce &&
                        TimeGiftWindows::curItemID == ItemID::更多机会);
            // curShowGift is a place counted from 0, so adding 20001 gives the pack id. A value of
            // -1 means that no pack was chosen.
            shown.insert(TimeGiftWindows::curShowGift + 20001);
        }
        EXPECT_EQ(shown, c.packs) << static_cast<int>(c.type);
        EXPECT_EQ(Bounced() - before, 300);
    }
}

TEST_F(GiftPushManagerTest, WithEveryVideoPackAtItsLimitAVideoPushShowsNothingAndCountsSix) {
    // One paid pack and two video packs with limits 1 and 2. The three purchases below use up both
    // video packs and leave the paid one on sale.
    UseTable({"20001:1:0", "20002:1:1", "20003:2:1"});
    push.AddPushGiftBuyCount(ItemID::香辣大礼包);
    push.AddPushGiftBuyCount(ItemID::美味大礼包);
    push.AddPushGiftBuyCount(ItemID::美味大礼包);
    UPlayerUtils::Save("BounceGiftCount", 3);
    push.PushGiftUI(PushGiftType::视频);
    EXPECT_EQ(TimeGiftWindows::curShowGift, -1);
    EXPECT_TRUE(push.canPushGiftID.empty());
    // The count goes from 3 to 9 although no pack was shown, so a push without an eligible pack
    // also uses up the popup cap.
    EXPECT_EQ(Bounced(), 9);
    push.PushGiftUI(PushGiftType::计费);  // the paid pack is still there
    EXPECT_EQ(TimeGiftWindows::curShowGift + 20001, 20001);
    EXPECT_EQ(Bounced(), 10);
}

TEST_F(GiftPushManagerTest, AnUnknownPushTypeIsLoggedAndIgnored) {
    // The value 7 matches no type. It must choose no pack and leave the popup count alone.
    push.PushGiftUI(static_cast<PushGiftType>(7));
    EXPECT_EQ(TimeGiftWindows::curShowGift, -1);
    EXPECT_EQ(Bounced(), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "unknown push type 7"));
}

TEST_F(GiftPushManagerTest, ThePopupAsksThePanelManagerForTheGiftWindow) {
    // Without a panel manager the push is logged but still counted, which is the 1 checked at the
    // end.
    push.PushGiftUI(PushGiftType::无);
    EXPECT_TRUE(h.log.Contains("no panel manager"));
    ASSERT_NE(engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene")), nullptr);
    h.Frame();
    // The line about the missing manager is already in the log and would fail the last log check
    // if it stayed.
    h.log.Clear();
    TimeGiftWindows::ShowPanel(ItemID::金币大礼包, false, true, ItemID::更多机会);
    TimeGiftWindows* window = TimeGiftWindows::Instance();
    ASSERT_NE(window, nullptr) << h.log.Text();
    EXPECT_TRUE(window->gameObject()->activeInHierarchy());
    // Place 7 belongs to pack 20008, as 20008 - 20001 = 7.
    EXPECT_EQ(window->pushGiftUI.at(7).giftTitleUI->text, ULanguageManager::GetString("gift_title_20008"));
    EXPECT_FALSE(h.log.Contains("no panel manager"));
    EXPECT_EQ(Bounced(), 1);  // only the automatic popup counted
}

}  // namespace
