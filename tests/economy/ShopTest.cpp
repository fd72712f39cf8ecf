// The shop on the game's content, driven by taps: each tab's cards and prices, the goods that
// change more than a counter (timed and permanent infinite energy, no adverts), the header
// following the counters, the item description; then the device store against the stand-in Java
// side: a diamond card bought through Java and kept across a restart, a refusal changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataShop.h"
#include "economy/ItemDescribeUI.h"
#include "economy/PowerTimeManager.h"
#include "economy/ShopIcon.h"
#include "economy/ShopUI.h"
#include "engine/core/Scene.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/JavaSide.h"
#include "engine/java/PaymentStandIn.h"
#include "engine/services/Device.h"
#include "engine/services/WallClock.h"
#include "framework/UPlayerUtils.h"
#include "sdk/SDKSupport.h"
#include "sdk/USDKLinker.h"
#include "sdk/pay/UTestPayConfirm.h"
#include "tests/economy/EconomyWindowsFixture.h"

namespace {

using engine::PaymentStandIn;
constexpr const char* kShop = "ShopUI/Window/";

// Drives the open shop through taps on its node paths and reads the results from the panel, the
// counters and the base fixture's records. `closes` collects what the shop hands its close
// callback: whether something was bought during the visit.
class ShopTest : public economykit::EconomyWindowsFixture {
protected:
    // The callback keeps `this`, so a shop opened here must not report its closing after the
    // fixture is gone. The frame lets the panel come up before its instance is read.
    ShopUI* Open(ShopUI::shopType tab) {
        ShopUI::ShowUI([this](bool bought) { closes.push_back(bought); }, tab);
        h.Frame();
        return UPanelBase<ShopUI>::Instance();
    }
    // The shown cards' rows, in order.
    static std::vector<int> Cards() {
        // Hidden cards are passed over because the list keeps cards from a longer tab: after the
        // seven items, the energy tab shows three of seven.
        std::vector<int> ids;
        for (auto& card : UPanelBase<ShopUI>::Instance()->iconList)
            if (card && card->gameObject()->activeSelf()) ids.push_back(card->shopDt->id);
        return ids;
    }
    // Indexes the whole list, hidden cards included; `at` throws on an index past the end instead
    // of reading beyond it.
    static ShopIcon* Card(int index) { return UPanelBase<ShopUI>::Instance()->iconList.at(size_t(index)).get(); }
    // The index is the card's place in the open tab, not a shop row id, so the same number buys
    // different goods on different tabs. The result tells whether the tap landed, not whether the
    // purchase went through.
    bool Buy(int index) { return TapPopup(std::string(kShop) + "Cards/Content/ShopIcon" + std::to_string(index) + "/BuyBtn"); }
    std::vector<bool> closes;
};

// Walks the tabs from the longest list to the shortest, so the later tabs have to hide cards as
// well as refill them.
TEST_F(ShopTest, EachTabShowsItsRowsAndTheTabButtonsSwitchBetweenThem) {
    ShopUI* shop = Open(ShopUI::shopType::eItem);
    EXPECT_EQ(Cards(), (std::vector<int>{5101, 5102, 5103, 5104, 5105, 5106, 5107}));
    EXPECT_TRUE(Shown(std::string(screenkit::kPopupRoot) + kShop + "Tabs/ItemTab/Select"));
    EXPECT_TRUE(Shown(std::string(screenkit::kPopupRoot) + kShop + "Cards/Content/ShopIcon0/Num")) << "owned counts";
    ASSERT_TRUE(TapPopup(std::string(kShop) + "Tabs/DiamondTab"));
    EXPECT_EQ(Cards(), (std::vector<int>{5001, 5002, 5003, 5004, 5301}));
    EXPECT_FALSE(Shown(std::string(screenkit::kPopupRoot) + kShop + "Tabs/ItemTab/Select"));
    // Owned counts belong to the item tab; the reused card 0 must drop its count when it shows a
    // diamond row.
    EXPECT_FALSE(Shown(std::string(screenkit::kPopupRoot) + kShop + "Cards/Content/ShopIcon0/Num"));
    EXPECT_TRUE(Shown(std::string(screenkit::kPopupRoot) + kShop + "Cards/Content/ShopIcon1/Tag1")) << "5002's hot tag";
    EXPECT_FALSE(Shown(std::string(screenkit::kPopupRoot) + kShop + "Cards/Content/ShopIcon1/Tag2"));
    ASSERT_TRUE(TapPopup(std::string(kShop) + "Tabs/PowerTab"));
    EXPECT_EQ(Cards(), (std::vector<int>{5201, 5202, 5203}));
    EXPECT_EQ(shop->iconList.size(), 7u) << "cards are reused";

    // a tab without rows leaves the cards as they were
    for (UDataShop* row : *DataManagerShop::GetShopList())
        if (row->tag == 1) row->tag = 9;
    // With each row of tag 1 moved to 9, the diamond tab finds nothing. The lookup logs its error
    // and the three energy cards stay on show.
    ASSERT_TRUE(TapPopup(std::string(kShop) + "Tabs/DiamondTab"));
    EXPECT_EQ(Cards(), (std::vector<int>{5201, 5202, 5203}));
    EXPECT_TRUE(h.log.Contains("数值查找失败"));
}

TEST_F(ShopTest, PricesReadInDollarsInEnglishAndInTheStorePriceOtherwise) {
    struct Case {
        engine::SystemLanguage language;
        const char* price;
    };
    // Both passes read the same row, 5001. The amount stays 0.99 and the currency sign changes
    // with the device language, which is set before the shop opens.
    for (const Case& c : {Case{engine::SystemLanguage::English, "$0.99"}, Case{engine::SystemLanguage::ChineseSimplified, "¥0.99"}}) {
        engine::Device::SetSystemLanguage(c.language);
        Open(ShopUI::shopType::eDiamond);
        EXPECT_EQ(Card(0)->priceTxt->text, c.price);
        EXPECT_EQ(Card(0)->iconNameTxt->text, LocalizationManager::Instance().GetLocalizationText("shop_name_5001"));
        // Closes the shop so that the next pass opens it anew and fills its texts in the other
        // language.
        UPanelManager::Instance()->HidePanel(ShopUI::C_NAME, false);
    }
}

// Buying inside a running period adds minutes to it and does not start a new one. Thirty minutes
// begin, ten pass, and two hours are bought: counter 8 holds 30 + 120 = 150 minutes, counted from
// the first start.
TEST_F(ShopTest, TimedInfiniteEnergyBoughtDuringAPeriodLengthensItAndTheHeaderShowsTheMark) {
    PowerTimeManager::AddTimedInfinitePower(30);
    // Read before the clock moves, so a purchase that rewrote the start time would show up as a
    // different text.
    const std::string start = UPlayerUtils::GetString(PlayerPrefKey::InfinitePowerStarTime, "");
    engine::WallClock::Advance(600);
    ShopUI* shop = Open(ShopUI::shopType::Power);
    EXPECT_TRUE(shop->powerObj->activeSelf());
    EXPECT_FALSE(shop->powerNumTxt->gameObject()->activeSelf());
    ASSERT_TRUE(Buy(1));  // 5202: two hours
    // `pages` gains an entry for a completed purchase, so a single 1 means one purchase went
    // through.
    EXPECT_EQ(pages, std::vector<int>{1});
    EXPECT_TRUE(Toasted("BuySuccess"));
    EXPECT_EQ(DataManager::getCount(8), 150);
    EXPECT_EQ(UPlayerUtils::GetString(PlayerPrefKey::InfinitePowerStarTime, ""), start);
    // 150 minutes are 9000 seconds; less the 600 already gone, 8400 remain.
    EXPECT_EQ(PowerTimeManager::TimedInfinitePowerLeft(), 150 * 60 - 600);
}

// The permanent mark is checked before anything is granted: no page is logged, no minutes reach
// counter 8, and the energy stays at 1 instead of being filled.
TEST_F(ShopTest, WithPermanentInfiniteEnergyTheEnergyGoodsOnlyToast) {
    PowerTimeManager::SetPermanentInfinitePower();
    PlayerDataManager::SetGamePower(1);
    Open(ShopUI::shopType::Power);
    for (int card : {0, 1, 2}) {
        SCOPED_TRACE(card);
        ASSERT_TRUE(Buy(card));
        EXPECT_TRUE(Toasted("menuui_powertips"));
    }
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(DataManager::getCount(8), 0);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 1);
}

// The counters are changed from outside while the shop is open, so the header can follow them just
// through its listeners. Closing must then take those listeners off.
TEST_F(ShopTest, PermanentInfiniteEnergyIsStoredAndTheHeaderFollowsEveryCounter) {
    PlayerDataManager::SetGamePower(2);
    ShopUI* shop = Open(ShopUI::shopType::Power);
    // The energy text is the current amount over the full amount, here 2 of 5.
    EXPECT_EQ(shop->powerNumTxt->text, "2/5");
    DataManager::setCount(1, 77);
    EXPECT_EQ(shop->dimonCountText->text, "77");
    DataManager::addCount(20, 15);  // the current chapter's coins
    EXPECT_EQ(shop->goldNumTxt->text, "15");
    ASSERT_TRUE(Buy(2));  // 5203
    EXPECT_TRUE(PowerTimeManager::IsPermanentInfinitePower());
    // The infinite mark and the energy number exclude each other, so the purchase has to switch
    // both.
    EXPECT_TRUE(shop->powerObj->activeSelf());
    EXPECT_FALSE(shop->powerNumTxt->gameObject()->activeSelf());

    engine::testkit::Back();
    // Gives the closing time to finish; the callback and the panel lookup are checked after it.
    Seconds(0.4);
    // True because 5203 was bought during this visit.
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(Panel(ShopUI::C_NAME), nullptr);
    DataManager::setCount(1, 5);
    EXPECT_EQ(shop->dimonCountText->text, "77") << "no listener while hidden";
}

// The purchase has to reach two places, the advert side's flag and the player's stored state. The
// card then shows the owned text in place of its price.
TEST_F(ShopTest, NoAdvertsSwitchesInterstitialsOffOnceAndThenReadsOwned) {
    Open(ShopUI::shopType::eDiamond);
    ASSERT_TRUE(Buy(4));  // 5301
    EXPECT_TRUE(ads->vip);
    EXPECT_TRUE(PlayerDataManager::IsVip());
    EXPECT_EQ(Card(4)->priceTxt->text, LocalizationManager::Instance().GetLocalizationText("NoADSStr"));
    // The button still takes the tap on an owned card, so the proof that nothing was sold again is
    // that `pages` does not grow.
    ASSERT_TRUE(Buy(4));
    EXPECT_EQ(pages, std::vector<int>{1}) << "bought once";
}

TEST_F(ShopTest, ARefusedPurchaseToastsAndChangesNothingAndAPictureDescribesItsItem) {
    // Makes the purchase wait for the confirmation window, which lets the test answer no. It has
    // to be set before the buy button is tapped.
    USDKLinker::Instance().useTestPayConfirmPC = true;
    Open(ShopUI::shopType::eItem);
    ASSERT_TRUE(Buy(0));  // 5101
    ASSERT_NE(UTestPayConfirm::instance(), nullptr);
    UTestPayConfirm::instance()->Choose(false);
    // The refusal is handled and toasted by the following frame.
    h.Frame();
    EXPECT_TRUE(Toasted("PayFailStr"));
    EXPECT_EQ(DataManager::getCount(107), 0);

    // The picture is a tap target of its own beside the buy button. Row 5102 leads to the texts of
    // item 108, so the description goes by the item and not by the shop row.
    ASSERT_TRUE(TapPopup(std::string(kShop) + "Cards/Content/ShopIcon1/Icon"));  // 5102: more time
    ASSERT_NE(Panel(ItemDescribeUI::C_NAME), nullptr);
    ItemDescribeUI* describe = UPanelBase<ItemDescribeUI>::Instance();
    EXPECT_EQ(describe->itemNameTxt->text, LocalizationManager::Instance().GetLocalizationText("item_name_108"));
    EXPECT_EQ(describe->itemDesTxt->text, LocalizationManager::Instance().GetLocalizationText("item_desc_108"));
    engine::testkit::Back();
    Seconds(0.4);
    EXPECT_EQ(UPanelManager::Instance()->GetPanel(ItemDescribeUI::C_NAME), nullptr);
    EXPECT_NE(Panel(ShopUI::C_NAME), nullptr) << "the back key closed the description only";
}

// The game on the stand-in device, the game's confirmation answering yes.
class ShopDeviceTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::AccountStandIn::Scope account;
    engine::PaymentStandIn::Scope store;

    // The order matters: the platform is chosen before the scene loads and the SDK starts, so that
    // purchases take the Android path through Java. The data is initialised last.
    void Start() {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::SceneManager::LoadScene(0);
        h.Frame();
        // The callback stands in for the game's confirmation window and answers yes at once, so a
        // purchase goes straight on to the store.
        SDKSupport::initSDK([](int, int, int, float, const std::string&, std::function<void(bool)> answer) { answer(true); });
        DataManager::Init();
    }
    // Used for both the accepted and the refused purchase; the store's scripted answer makes the
    // difference. The two frames after the tap let that answer come back.
    void BuyFirstDiamondCard() {
        ShopUI::ShowUI(nullptr, ShopUI::shopType::eDiamond);
        h.Frame();
        ASSERT_TRUE(engine::testkit::Tap(std::string(screenkit::kPopupRoot) + kShop + "Cards/Content/ShopIcon0/BuyBtn"));
        h.Frames(2);
    }
};

TEST_F(ShopDeviceTest, ADiamondCardIsBoughtThroughJavaAndKeptAcrossARestart) {
    Start();
    BuyFirstDiamondCard();
    auto calls = engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy");
    ASSERT_EQ(calls.size(), 1u);
    // The request is a JSON text in the first argument, and the search looks for the card's id
    // inside it, leaving the other fields open.
    EXPECT_NE(calls[0].args[0].As<std::string>("test").find(R"("cId":"1")"), std::string::npos);
    EXPECT_EQ(DataManager::getCount(1), 60);

    // Scripted ahead of the tap, since the store answers as soon as it is asked.
    PaymentStandIn::Script({PaymentStandIn::Answer::Fail});
    h.Frames(4 * 64);  // past the pay module's wait between purchases
    BuyFirstDiamondCard();
    // A second call shows that the refusal came from Java. Had the wait between purchases still
    // been running, the count would have stayed at 1 and the unchanged 60 would prove nothing.
    EXPECT_EQ(engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy").size(), 2u);
    EXPECT_EQ(DataManager::getCount(1), 60);
    // Other toasts may be on show as well, so the whole list is searched for the refusal text and
    // empty entries are skipped.
    bool refused = false;
    const std::string text = LocalizationManager::Instance().GetLocalizationText("PayFailStr");
    for (auto& label : TipsUIManager::Instance().showList) refused = refused || (label && label->text == text);
    EXPECT_TRUE(refused) << "the refusal is toasted";

    // The restart drops what is held in memory, so the 60 read afterwards comes from the store.
    h.Restart();
    EXPECT_EQ(DataManager::getCount(1), 60);
}

}  // namespace
