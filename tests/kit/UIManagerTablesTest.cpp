// The shared UI helpers by table: the short number text at every suffix step and past the last,
// the three out-of-stock offers by paying flag, class, bought pack, build and draw, the lowest
// class's videos, the activity's stage row and the grid filler over several rows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/FakeAdvertWrapper.h"
#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/UserJudgeManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "engine/testing/Harness.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/KitLinks.h"
#include "kit/UIManager.h"
#include "sdk/KVXSDK.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// ---- numbers

TEST(UIManagerFormat, ShortTextsAtEverySuffixStep) {
    struct Case {
        double value;
        const char* text;
    };
    // The suffix depends on how many divisions by ten bring the value to one or less, rounded down
    // to a multiple of three. 5e19 takes 20 steps, rounds to 18 and shows 50.000aa; 5e20 takes 21
    // and shows 0.500bb, so a text can start below one.
    for (const Case& c : {Case{0, "0"}, Case{2.5e18, "2.500aa"}, Case{5e19, "50.000aa"}, Case{5e20, "0.500bb"},
                          Case{5e173, "0.500aaa"}, Case{5e251, "0.500AAA"},
                          // 303..307 steps: the multiple of three at or below the step count
                          Case{5e303, "5.000RRR"}, Case{5e304, "50.000RRR"}, Case{5e306, "5.000SSS"},
                          // 308 steps and more are beyond every suffix
                          Case{1.7e308, "Max"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UIManager::FormatAutoData(c.value), c.text);
    }
}

// Divisions are counted while the value is above one, so this is not the number of digits: 100000
// gives exactly 5, and 123456 needs a sixth to get from 1.23456 to 0.123456. A negative value is
// never above one and counts 0.
TEST(UIManagerFormat, DivisionStepsAtTheMillionStep) {
    EXPECT_EQ(UIManager::GetNumCount(-5), 0);
    EXPECT_EQ(UIManager::GetNumCount(100000), 5);
    EXPECT_EQ(UIManager::GetNumCount(123456), 6);
}

// ---- offers

class UIManagerOffers : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    KitLinks::Scoped links;
    FakeAdvertWrapper* ads = nullptr;
    UIManager* ui = nullptr;
    std::vector<std::string> opened;   // "pack P/I", "shop T"
    // The callbacks set in SetUp capture the fixture and read these fields when called, so a test
    // changes the next offer just by assigning them.
    int userType = 0;
    bool bought = false, videoBuild = false;

    void SetUp() override {
        auto wrapper = std::make_unique<FakeAdvertWrapper>();
        ads = wrapper.get();
        KVXSDK::SetPush(std::move(wrapper));
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
        h.Frame();
        ChapterDataManager::Instance().SetChapter(1);
        KitLinks::Links& l = KitLinks::Get();
        l.getUserType = [this] { return userType; };
        // Only kFoodPack1 can count as bought; a question about another pack gets false whatever
        // the flag says.
        l.isBuySuccess = [this](int pack) { return pack == UIManager::kFoodPack1 && bought; };
        l.isVideoVersion = [this] { return videoBuild; };
        // Packs, shop tabs and videos all end up as strings in one list, so a single comparison
        // covers whatever opened.
        l.timeGiftShowPanel = [this](int pack, bool isBounce, bool, int item) {
            EXPECT_TRUE(isBounce);
            opened.push_back("pack " + std::to_string(pack) + "/" + std::to_string(item));
        };
        l.shopShowUI = [this](std::function<void(bool)>, int tab) { opened.push_back("shop " + std::to_string(tab)); };
    }

    // Seeds the game's random source so that the offer's draw (0..100) comes out as r.
    static void DrawNext(int r) {
        // The source cannot be told a result, so seeds are tried until the first draw equals r.
        // The seed is then set again, because the trial has used up that draw. The offer must draw
        // from the same range, 0 to 100.
        for (std::int64_t seed = 1; seed < 100000; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, 101) == r) {
                engine::Random::InitState(seed);
                return;
            }
        }
        FAIL() << "no seed draws " << r;
    }
};

enum class Offer { Item, Coins, Diamonds };

// Many rows sit in pairs on either side of a threshold. A paying player out of items gets 20001 at
// a draw of 39 and 20002 at 40; with the bought flag set, 49 gives 20002 and 50 gives 20003.
TEST_F(UIManagerOffers, EachOfferByPayingFlagUserTypeAndDraw) {
    struct Case {
        Offer offer;
        bool pay;
        int type;
        bool bought, videoBuild;
        int r;
        const char* result;   // what opened: a pack with its item, a shop tab, a video, or nothing
    };
    const Offer I = Offer::Item, C = Offer::Coins, D = Offer::Diamonds;
    // Pack 20009 carries the item that ran out, 150, while the other packs come with 109. Class 5
    // is outside the known classes, and its empty result means that nothing opened.
    const Case cases[] = {
        {I, true, 0, false, false, 39, "pack 20001/109"}, {I, true, 3, false, false, 40, "pack 20002/109"},
        {I, true, 0, false, false, 70, "pack 20003/109"}, {I, true, 0, true, false, 49, "pack 20002/109"},
        {I, true, 0, true, false, 50, "pack 20003/109"}, {I, false, 0, false, false, 0, "video -13"},
        {I, false, 1, true, false, 0, "pack 20009/150"}, {I, false, 2, true, false, 29, "pack 20002/109"},
        {I, false, 2, true, false, 30, "pack 20009/150"}, {I, false, 2, false, false, 19, "pack 20002/109"},
        {I, false, 2, false, false, 20, "pack 20001/109"}, {I, false, 2, false, false, 40, "pack 20009/150"},
        {I, false, 3, true, false, 69, "pack 20009/150"}, {I, false, 3, true, false, 70, "pack 20002/109"},
        {I, false, 3, false, false, 39, "pack 20001/109"}, {I, false, 4, false, false, 49, "pack 20002/109"},
        {I, false, 4, true, false, 50, "pack 20009/150"}, {I, false, 5, false, false, 0, ""},
        {C, true, 0, false, false, 29, "pack 20008/109"}, {C, true, 4, false, false, 30, "pack 20004/109"},
        {C, false, 0, false, false, 0, "video -13"}, {C, false, 0, false, true, 0, "video -13"},
        {C, false, 1, false, false, 0, "pack 20007/109"}, {C, false, 2, false, true, 99, "pack 20007/109"},
        {C, false, 3, false, false, 59, "pack 20007/109"}, {C, false, 3, false, false, 60, "pack 20008/109"},
        {C, false, 4, false, false, 49, "pack 20007/109"}, {C, false, 4, false, false, 50, "pack 20008/109"},
        {C, false, 5, false, false, 0, ""},
        // a paying player out of diamonds always gets the shop, never a pack
        {D, true, 1, false, false, 0, "shop 1"}, {D, true, 4, false, false, 100, "shop 1"},
        {D, false, 0, false, false, 0, "video -13"}, {D, false, 1, false, false, 0, "pack 20006/109"},
        {D, false, 2, false, true, 0, "pack 20006/109"}, {D, false, 3, false, false, 59, "pack 20006/109"},
        {D, false, 3, false, false, 60, "pack 20004/109"}, {D, false, 4, false, false, 49, "pack 20006/109"},
        {D, false, 4, false, false, 50, "pack 20005/109"}, {D, false, 5, false, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offer " << int(c.offer) << " pay " << c.pay << " type " << c.type
                                          << " bought " << c.bought << " video build " << c.videoBuild << " r " << c.r);
        UserJudgeManager::Instance().InitUser(c.pay, 20, 15);
        userType = c.type;
        bought = c.bought;
        videoBuild = c.videoBuild;
        opened.clear();
        ads->shown.clear();
        // Seeded last, right before the offer, so that no other random call can take the prepared
        // draw.
        DrawNext(c.r);
        switch (c.offer) {
            case Offer::Item: ui->ItemEmptyBounce(EnumManager::ItemID(150), nullptr); break;
            case Offer::Coins: ui->CurrencyEmptyBounce(); break;
            case Offer::Diamonds: ui->DiamodEmptyBounce(nullptr); break;
        }
        // Videos are recorded by the advert wrapper and not by a link, so they join the list here.
        // They stay unanswered, which keeps rewards and the fallback shop out of the row.
        for (const auto& s : ads->shown) opened.push_back("video " + std::to_string(s.position));
        ASSERT_LE(opened.size(), 1u);
        EXPECT_EQ(opened.empty() ? "" : opened[0], c.result);
    }
}

// The first argument of Answer is the video's place in the order of requests. Nothing clears the
// requests here, so the five are answered as 0 to 4, and an offer added in between would shift the
// later numbers.
TEST_F(UIManagerOffers, TheLowestClassesVideosPayAndAFailedOneOpensTheDiamondShop) {
    UserJudgeManager::Instance().InitUser(false, 20, 15);
    userType = 0;
    ui->ItemEmptyBounce(EnumManager::ItemID(150), nullptr);
    // Read after the request and before the answer, so the difference is what the successful video
    // paid and not something given for asking.
    const int before = DataManager::getCount(150);
    ads->Answer(0, AdPlayResultCode::成功);
    EXPECT_EQ(DataManager::getCount(150), before + 1);
    ASSERT_NE(AwardDisPlayUI::Instance(), nullptr);
    EXPECT_EQ(AwardDisPlayUI::Instance()->awardStr, "150_1");

    const int diamonds = DataManager::getCount(1);
    ui->DiamodEmptyBounce(nullptr);
    ads->Answer(1, AdPlayResultCode::成功);
    EXPECT_EQ(DataManager::getCount(1), diamonds + 20);
    EXPECT_EQ(AwardDisPlayUI::Instance()->awardStr, "1_20");

    ChapterDataManager& chapters = ChapterDataManager::Instance();
    const int coins = chapters.GetChapterMoney();
    ui->CurrencyEmptyBounce();
    ads->Answer(2, AdPlayResultCode::成功);
    // The amount is not fixed, so it is measured as a difference, held to 100..299 and then used
    // to build the expected window text.
    const int gained = chapters.GetChapterMoney() - coins;
    EXPECT_GE(gained, 100);
    EXPECT_LT(gained, 300);   // fewer than ten levels passed: no multiple
    EXPECT_EQ(AwardDisPlayUI::Instance()->awardStr,
              std::to_string(chapters.GetChapterMoneyType()) + "_" + std::to_string(gained));
    EXPECT_TRUE(opened.empty());

    ui->DiamodEmptyBounce(nullptr);
    ads->Answer(3, AdPlayResultCode::无数据);
    EXPECT_EQ(opened, std::vector<std::string>{"shop 1"});
    // the video build's video has no fallback
    videoBuild = true;
    ui->CurrencyEmptyBounce();
    // The list still holds the shop from the failed diamond video. Finding the same single entry
    // afterwards shows that this failure added nothing.
    ads->Answer(4, AdPlayResultCode::无数据);
    EXPECT_EQ(opened, std::vector<std::string>{"shop 1"});
}

TEST_F(UIManagerOffers, WithoutTheEconomyNoOfferOpens) {
    // Empties the links that SetUp filled, so no function is left to tell the player's class or to
    // open a pack or shop. Nothing records packs any more either, which is why the video list is
    // what gets checked.
    KitLinks::Get() = KitLinks::Links{};
    UserJudgeManager::Instance().InitUser(false, 20, 15);
    ui->ItemEmptyBounce(EnumManager::ItemID(150), nullptr);
    ui->CurrencyEmptyBounce();
    ui->DiamodEmptyBounce(nullptr);
    EXPECT_TRUE(ads->shown.empty());
}

// ---- the activity's stage row

TEST_F(UIManagerOffers, TheStageRowMarksLevelsDoneAndFillsTheSliderInFractions) {
    // The five items stand for levels 6 to 10, the group that holds the current count of 8, so
    // item i is level 6 + i.
    std::vector<UIManager::ActivityProgressUI> row(5);
    for (auto& item : row) {
        GameObject* icon = GameObject::Create("icon");
        item.progressIcon = icon->AddComponent<engine::Image>();
        item.progressLevelName = GameObject::Create("name")->AddComponent<engine::Text>();
    }
    auto* slider = GameObject::Create("slider")->AddComponent<engine::Image>();
    // levels 1..7 passed (reached 308), checkpoint at level 5 (305)
    ACChapterDataManager::RecordPassLevel(21001, 308, false);
    ACChapterDataManager::RecordPassLevel(21001, 305, true);
    ui->ShowBrithACProgress(row, slider, 8);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(row[size_t(i)].progressLevelName->text, std::to_string(6 + i));
    // level 6..8 done (k − 1 ≤ 7), 9 and 10 ahead
    EXPECT_EQ(row[2].progressIcon->sprite ? row[2].progressIcon->sprite->name() : "", "ac_lvlock");
    // Item 3 is level 9, and 9 − 1 = 8 is above 7, which makes it the first level ahead. Levels
    // done use the sprite ac_lvlock and levels ahead ac_lvUnLock. An icon without a sprite gives
    // an empty name and fails the comparison instead of crashing.
    EXPECT_EQ(row[3].progressIcon->sprite ? row[3].progressIcon->sprite->name() : "", "ac_lvUnLock");
    // count 8, base 4 + 2 = 6: (8 − 6) / 5 + 0.17, not the integer quotient 0
    EXPECT_NEAR(slider->fillAmount, 0.4f + 0.17f, 1e-5);
}

// ---- the grid filler

TEST_F(UIManagerOffers, TheGridFillerOverSeveralRowsGrowsAndShrinksToN) {
    GameObject* parent = GameObject::Create("view");
    parent->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
    GameObject* grid = GameObject::Create("grid");
    auto* gridRect = grid->AddComponent<RectTransform>();
    grid->transform()->SetParent(parent->transform(), false);
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {100, 80};
    layout->spacing = {10, 20};
    layout->padding.top = 5;
    GameObject* child = GameObject::Create("Cell");
    child->AddComponent<RectTransform>();
    std::vector<int> made;
    // The two numbers are the copies wanted and the columns. The callback runs once a copy has its
    // name, so it can already rely on it.
    ui->CreatPackage(child->transform(), grid->transform(), 5, 5, [&](int i, engine::Transform* copy) {
        made.push_back(i);
        EXPECT_EQ(copy->gameObject()->name(), "Cell_" + std::to_string(i));
    });
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(grid->transform()->childCount(), 5);
    // 5 × 100 + 4 × 10 = 540 wide in a 400 wide parent: 70 to the right
    EXPECT_FLOAT_EQ(gridRect->sizeDelta().x, 540);
    EXPECT_FLOAT_EQ(grid->transform()->localPosition().x, 70);

    // several rows: 7 in 3 columns is 3 rows: 3 × 80 + 2 × 20 + 5 = 285, fits in 300
    made.clear();
    // Five copies are there already, so only 5 and 6 are made and reported; the existing ones are
    // kept and get no callback.
    ui->CreatPackage(child->transform(), grid->transform(), 7, 3, [&](int i, engine::Transform*) { made.push_back(i); });
    EXPECT_EQ(made, (std::vector<int>{5, 6}));
    EXPECT_FLOAT_EQ(gridRect->sizeDelta().y, 285);
    h.Frame();
    ui->CreatPackage(child->transform(), grid->transform(), 2, 3, nullptr);
    // The count is read a frame later, to give the removal of the surplus copies time to take
    // effect.
    h.Frame();
    EXPECT_EQ(grid->transform()->childCount(), 2);
}

}  // namespace
