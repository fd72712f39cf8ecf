// The shared helpers: the short number text, the digit count, the first purchase, the out-of-stock
// offers by player class and the grid filler.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/FakeAdvertWrapper.h"
#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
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

// The cases show where each form begins: 100000 takes five divisions by ten and stays plain, while
// 100001 takes six and becomes 0.100m. Exactly a million prints without decimals as 1m, but 1e9
// keeps three.
TEST(UIManagerFormatTest, ShortTextOfLargeNumbers) {
    struct Case {
        double value;
        const char* text;
    };
    for (Case c : {Case{99999, "99999"}, Case{100000, "100000"}, Case{100001, "0.100m"}, Case{123456, "0.123m"},
                   Case{1000000, "1m"}, Case{1e9, "1.000b"}, Case{0.5, "0.500"}, Case{1e12, "1.000t"},
                   Case{1e18, "1.000aa"}, Case{1e21, "1.000bb"}, Case{1e96, "1.000AA"}, Case{1e174, "1.000aaa"},
                   Case{5e302, "0.500RRR"}, Case{5e305, "0.500SSS"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UIManager::FormatAutoData(c.value), c.text);
    }
    // 308 or more divisions: "Max"
    EXPECT_EQ(UIManager::FormatAutoData(5e307), "Max");
}

// A value of exactly one needs no division, so 10 gives 1. 11 gives 2, since 1.1 is still above
// one and is divided again. A fraction such as 0.2 starts below one and gives 0.
TEST(UIManagerFormatTest, DigitCount) {
    EXPECT_EQ(UIManager::GetNumCount(1), 0);
    EXPECT_EQ(UIManager::GetNumCount(10), 1);
    EXPECT_EQ(UIManager::GetNumCount(11), 2);
    EXPECT_EQ(UIManager::GetNumCount(0.2), 0);
}

// The random source is not seeded in this fixture. Its tests repeat an offer many times instead,
// so they check which packs may come and not at which draw.
class UIManagerOfferTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    KitLinks::Scoped links;
    FakeAdvertWrapper* ads = nullptr;
    struct Pack {
        int pack, item;
        bool operator==(const Pack&) const = default;
    };
    std::vector<Pack> packs;
    std::vector<int> shopTabs;
    int userType = 0;
    bool videoBuild = false, bought = false;

    void SetUp() override {
        auto wrapper = std::make_unique<FakeAdvertWrapper>();
        ads = wrapper.get();
        KVXSDK::SetPush(std::move(wrapper));
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        KitLinks::Links& l = KitLinks::Get();
        l.getUserType = [this] { return userType; };
        l.isVideoVersion = [this] { return videoBuild; };
        // The pack number is ignored: with bought set, every pack counts as owned.
        l.isBuySuccess = [this](int) { return bought; };
        l.timeGiftShowPanel = [this](int pack, bool isBounce, bool first, int item) {
            EXPECT_TRUE(isBounce);
            EXPECT_FALSE(first);
            packs.push_back({pack, item});
        };
        l.shopShowUI = [this](std::function<void(bool)>, int tab) { shopTabs.push_back(tab); };
        UserJudgeManager::Instance().InitUser(false, 20, 15);
    }
};

TEST_F(UIManagerOfferTest, APayingPlayerOutOfDiamondsAlwaysGetsTheShop) {
    UserJudgeManager::Instance().InitUser(true, 20, 15);
    for (int i = 0; i < 20; ++i) UIManager::Instance()->DiamodEmptyBounce(nullptr);
    EXPECT_EQ(shopTabs, std::vector<int>(20, UIManager::kShopDiamondTab));
    EXPECT_TRUE(packs.empty());
}

TEST_F(UIManagerOfferTest, AnItemRunsOutPacksByClassAndTheLowestClassWatchesAVideo) {
    struct Case {
        int userType;
        bool bought;
        std::vector<int> allowed;  // packs the roll may give
    };
    // Each row lists what the draw may give. Having bought takes 20001 out of class 2's choice,
    // while class 1 gets 20009 either way.
    const Case cases[] = {
        {1, false, {20009}},           {1, true, {20009}},
        {2, false, {20002, 20001, 20009}}, {2, true, {20002, 20009}},
        {3, true, {20002, 20009}},     {4, false, {20002, 20009}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userType);
        userType = c.userType;
        bought = c.bought;
        packs.clear();
        // The forty draws of a row are checked for membership only. A listed pack that never comes
        // up does not fail the test, so the lists are upper bounds.
        for (int i = 0; i < 40; ++i) UIManager::Instance()->ItemEmptyBounce(EnumManager::ItemID(150), nullptr);
        ASSERT_EQ(packs.size(), 40u);
        for (const Pack& p : packs) {
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), p.pack), c.allowed.end()) << p.pack;
            EXPECT_EQ(p.item, p.pack == 20009 ? 150 : 109);
        }
    }
    // class 0: a video at -13, and on success one item and the reward window
    userType = 0;
    packs.clear();
    const int before = DataManager::getCount(150);
    UIManager::Instance()->ItemEmptyBounce(EnumManager::ItemID(150), nullptr);
    // The requests have not been cleared since SetUp, so a size of one also proves that the 6 × 40
    // = 240 offers above asked for no video.
    ASSERT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(ads->shown[0].position, -13);
    ads->Answer(0, AdPlayResultCode::成功);
    EXPECT_EQ(DataManager::getCount(150), before + 1);
    ASSERT_NE(AwardDisPlayUI::Instance(), nullptr);
    EXPECT_EQ(AwardDisPlayUI::Instance()->awardStr, "150_1");
    // a class outside 0..4 gets nothing
    userType = KitLinks::kNoUserType;
    // The video from class 0 stays in the list, so a size of one at the end means that these two
    // calls added none.
    UIManager::Instance()->ItemEmptyBounce(EnumManager::ItemID(150), nullptr);
    UIManager::Instance()->CurrencyEmptyBounce();
    EXPECT_TRUE(packs.empty());
    EXPECT_EQ(ads->shown.size(), 1u);
}

TEST_F(UIManagerOfferTest, TheFirstPurchaseCountsInTheVideoBuildAlways) {
    EXPECT_FALSE(UIManager::IsFirstCharge());
    videoBuild = true;
    EXPECT_TRUE(UIManager::IsFirstCharge());
    // Turned off again before the purchase is recorded, so that the last check can only be true
    // because of SetFirstCharge.
    videoBuild = false;
    PlayerDataManager::SetFirstCharge();
    EXPECT_TRUE(UIManager::IsFirstCharge());
}

TEST_F(UIManagerOfferTest, TheGridFillerMakesExactlyNCopiesAndShiftsANarrowRow) {
    auto* parentGo = engine::GameObject::Create("Parent");
    auto* parentRect = parentGo->AddComponent<engine::RectTransform>();
    parentRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 300);
    parentRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 200);
    auto* gridGo = engine::GameObject::Create("Grid");
    gridGo->AddComponent<engine::RectTransform>();
    gridGo->transform()->SetParent(parentGo->transform(), false);
    auto* grid = gridGo->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    auto* item = engine::GameObject::Create("Item");
    item->AddComponent<engine::RectTransform>();
    std::vector<int> made;
    // Five items in five columns make a single row. Copies take the template's name plus their
    // index, and the callback runs in index order.
    UIManager::Instance()->CreatPackage(item->transform(), gridGo->transform(), 5, 5,
                                        [&](int i, engine::Transform*) { made.push_back(i); });
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(gridGo->transform()->childCount(), 5);
    EXPECT_EQ(gridGo->transform()->GetChild(3)->gameObject()->name(), "Item_3");
    // width 5 x 100 + 4 x 10 = 540 in a parent 300 wide: shifted right by half the overflow
    EXPECT_FLOAT_EQ(gridGo->transform()->localPosition().x, 120.f);
    // The count is already met, so a repeated call must not add copies, and the null callback does
    // no harm.
    UIManager::Instance()->CreatPackage(item->transform(), gridGo->transform(), 5, 5, nullptr);
    EXPECT_EQ(gridGo->transform()->childCount(), 5);  // already full: nothing happens
}

}  // namespace

namespace {

TEST(KitLinksTest, WithoutTheRoomsAboveNothingOpensTheBuildIsPaidAndNoOfferIsMade) {
    engine::testkit::Harness h;
    KitLinks::Scoped keep;
    // With every link empty, each getter must fall back to a default instead of calling an empty
    // function: false for the video build and the bought pack, kNoUserType for the class.
    KitLinks::Get() = {};
    DataManager::Init();
    EXPECT_FALSE(KitLinks::IsVideoVersion());
    EXPECT_FALSE(KitLinks::IsBuySuccess(20001));
    EXPECT_EQ(KitLinks::GetUserType(), KitLinks::kNoUserType);
    EXPECT_FALSE(UIManager::IsFirstCharge());
    // No advert wrapper is set up in this test, so the offers have to end at the unknown class,
    // before a video is asked for.
    UIManager::Instance()->ItemEmptyBounce(EnumManager::ItemID(150), nullptr);
    UIManager::Instance()->CurrencyEmptyBounce();
    // An action whose link is empty does nothing except write a log entry that names the link,
    // which the last check looks for.
    KitLinks::EnterCookGame(1, true);
    EXPECT_TRUE(h.log.Contains("KitLinks.getUserType"));
    EXPECT_TRUE(h.log.Contains("KitLinks.enterCookGame"));
}

}  // namespace
