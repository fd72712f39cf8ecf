// The server's limited-time offer window on the stand-in device, driven by taps and drags: its
// cards paged by a drag (a single card stays put), a card bought through Java once however fast
// it is tapped and owned across a restart, rewards that name no item or no count left out, and
// the last card closing the window and ending the map's offer. A pack is shown bought only once
// its grant is stored: a refusal or a full disk grants and shows nothing, a paid order the store
// hands back at the next start is granted then, once, and two packs paid at once each grant their
// own, whichever answers first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/ServerDataManager.h"
#include "economy/EconomyLinks.h"
#include "economy/ServerGiftWindows.h"
#include "engine/core/Scene.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/JavaSide.h"
#include "engine/java/PaymentStandIn.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Sprite.h"
#include "framework/LocalizationManager.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "kit/TipsUIManager.h"
#include "sdk/SDKSupport.h"
#include "sdk/pay/UPayment.h"

namespace {

using engine::PaymentStandIn;
constexpr const char* kWindow = "UIScene/Canvas/_PopupRoot/ServerGiftWindows/Window/";

class ServerGiftWindowsTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::AccountStandIn::Scope account;
    engine::PaymentStandIn::Scope store;
    EconomyLinks::Scoped links;
    int offersEnded = 0;

    // The game booted on the stand-in device, then an offer of these packs with their pictures.
    void Start(std::vector<DynamicChargeItem> packs) {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::SceneManager::LoadScene(0);
        h.Frames(64);
        SDKSupport::initSDK([](int, int, int, float, const std::string&, std::function<void(bool)> answer) { answer(true); });
        DataManager::Init();
        EconomyLinks::Get().serverGiftBuySuccess = [this] { ++offersEnded; };
        DataClassManager::ServerGiftData& offer = ServerDataManager::Instance()->serverGiftData;
        offer = {};
        offer.giftVersion = "2026/1/31 23:59:59";
        UPlayerUtils::Save(PlayerPrefKey::ServerGiftVersion, offer.giftVersion);  // as the offer's answer does
        offer.giftCount = int(packs.size());
        offer.giftChargeList = packs;
        for (size_t i = 0; i < packs.size(); ++i)
            offer.giftBgTetureList.push_back(std::shared_ptr<const engine::Sprite>(engine::Sprite::Create("pack" + std::to_string(i), 818, 443)));
        ServerGiftWindows::Show();
        h.Frame();
    }
    static ServerGiftWindows* Window() { return UPanelBase<ServerGiftWindows>::Instance(); }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::testkit::FindByPath(kWindow + path);
        return go && go->activeInHierarchy();
    }
    static size_t JavaPurchases() { return engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy").size(); }
    bool Buy() {
        const bool hit = engine::testkit::Tap(std::string(kWindow) + "BuyBtn");
        h.Frames(2);
        return hit;
    }
    static bool Toasted(const std::string& key) {
        const std::string text = LocalizationManager::Instance().GetLocalizationText(key);
        for (auto& label : TipsUIManager::Instance().showList)
            if (label && label->text == text) return true;
        return false;
    }
    // The order the store was sent last, as it hands it back at a later start.
    static std::string LastOrder() { return PaymentStandIn::purchases().back().json; }
    // The next start up to the game loaded, the store handing back these orders.
    void HandBack(const std::vector<DynamicChargeItem>& packs, const std::vector<std::string>& orders) {
        h.Restart();
        Start(packs);
        for (const std::string& order : orders) engine::AccountStandIn::SendOrders(order);
        h.Frame();
        UPayment::Instance()->ListenForMissingOrders();
    }
    static bool Owned(const std::string& sku) {
        return UPlayerUtils::GetInt(ServerDataManager::OwnedKey("2026/1/31 23:59:59", sku), 0) != 0;
    }
    static int Bought() { return UPlayerUtils::GetInt(PlayerPrefKey::BuyServerGiftCount, 0); }
    static DynamicChargeItem Pack(const std::string& sku, std::vector<UDataReward> items) { return {sku, std::move(items), ""}; }
};

TEST_F(ServerGiftWindowsTest, TwoCardsArePagedByADragAndTheArrowsFollow) {
    Start({Pack("sku.a", {{1, 100}}), Pack("sku.b", {{107, 2}})});
    ServerGiftWindows* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->bgList.size(), 2u);
    EXPECT_FLOAT_EQ(window->dyGiftPar->sizeDelta().x, 2 * 818 + 10);
    EXPECT_FALSE(Shown("LeftArrow"));
    EXPECT_TRUE(Shown("RightArrow"));
    ASSERT_TRUE(engine::testkit::Drag(std::string(kWindow) + "Slider", {-600, 0}));
    h.Frames(4);
    EXPECT_EQ(window->curGiftIndex, 1);
    EXPECT_FLOAT_EQ(window->dyGiftPar->anchoredPosition().x, window->firstPosX - 828);
    EXPECT_TRUE(Shown("LeftArrow"));
    EXPECT_FALSE(Shown("RightArrow"));
    ASSERT_TRUE(engine::testkit::Drag(std::string(kWindow) + "Slider", {600, 0}));
    h.Frames(4);
    EXPECT_EQ(window->curGiftIndex, 0);
}

TEST_F(ServerGiftWindowsTest, ASingleCardStaysFirstAndTheArrowsStayAsLaidOut) {
    Start({Pack("sku.a", {{1, 100}})});
    ServerGiftWindows* window = Window();
    ASSERT_EQ(window->bgList.size(), 1u);
    const bool left = Shown("LeftArrow"), right = Shown("RightArrow");
    ASSERT_TRUE(engine::testkit::Drag(std::string(kWindow) + "Slider", {-600, 0}));
    h.Frames(4);
    EXPECT_EQ(window->curGiftIndex, 0);
    EXPECT_EQ(Shown("LeftArrow"), left);
    EXPECT_EQ(Shown("RightArrow"), right);
}

TEST_F(ServerGiftWindowsTest, ACardIsBoughtOnceThroughJavaAndOwnedAfterARestart) {
    const std::vector<DynamicChargeItem> packs = {Pack("sku.a", {{1, 100}, {99999, 5}, {107, 0}}), Pack("sku.b", {{107, 2}})};
    Start(packs);
    PaymentStandIn::Script({PaymentStandIn::Answer::Held});
    ASSERT_TRUE(engine::testkit::Tap(std::string(kWindow) + "BuyBtn"));
    ASSERT_TRUE(engine::testkit::Tap(std::string(kWindow) + "BuyBtn"));  // while the first is pending
    ASSERT_EQ(JavaPurchases(), 1u);
    EXPECT_NE(engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy")[0].args[0].As<std::string>("test").find(R"("code":"sku.a")"),
              std::string::npos);
    EXPECT_EQ(PaymentStandIn::Release(), 1);
    h.Frames(2);
    EXPECT_TRUE(Toasted("BuySuccess"));
    EXPECT_EQ(DataManager::getCount(1), 100);
    EXPECT_EQ(DataManager::getCount(107), 0) << "a count of 0 grants nothing";
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "99999_5"));
    EXPECT_TRUE(Shown("Slider/Row/Card0/Owned"));
    EXPECT_EQ(UPlayerUtils::GetInt(PlayerPrefKey::BuyServerGiftCount, 0), 1);
    EXPECT_EQ(offersEnded, 0);

    h.Restart();
    Start(packs);
    EXPECT_TRUE(Shown("Slider/Row/Card0/Owned"));
    EXPECT_FALSE(Shown("Slider/Row/Card1/Owned"));
    ASSERT_TRUE(Buy());
    EXPECT_TRUE(Toasted("NoADSStr"));
    EXPECT_EQ(JavaPurchases(), 0u) << "owned: not bought again";
    EXPECT_EQ(DataManager::getCount(1), 100);
}

TEST_F(ServerGiftWindowsTest, TheLastCardClosesTheWindowAndEndsTheMapsOffer) {
    Start({Pack("sku.a", {{1, 100}}), Pack("sku.b", {{107, 2}})});
    ASSERT_TRUE(Buy());
    EXPECT_EQ(offersEnded, 0);
    ASSERT_TRUE(engine::testkit::Drag(std::string(kWindow) + "Slider", {-600, 0}));
    h.Frames(4);
    ASSERT_TRUE(Buy());
    EXPECT_EQ(DataManager::getCount(107), 2);
    EXPECT_EQ(offersEnded, 1);
    h.Frames(32);
    EXPECT_FALSE(engine::testkit::FindByPath("UIScene/Canvas/_PopupRoot/ServerGiftWindows")->activeInHierarchy());
    EXPECT_NE(UPanelManager::Instance()->GetPanel(ServerGiftWindows::C_NAME), nullptr) << "kept";
}

TEST_F(ServerGiftWindowsTest, APackRefusedOrAnsweredTwiceIsGrantedAsPaid) {
    struct Case {
        const char* what;
        PaymentStandIn::Answer answer;
        bool paid;
    };
    for (const Case& c : {Case{"refused", PaymentStandIn::Answer::Fail, false}, Case{"answered twice", PaymentStandIn::Answer::Twice, true}}) {
        SCOPED_TRACE(c.what);
        h.Restart();
        engine::Settings::DeleteAll();
        Start({Pack("sku.a", {{1, 100}}), Pack("sku.b", {{107, 2}})});
        PaymentStandIn::Script({c.answer});
        ASSERT_TRUE(Buy());
        h.Frames(2);
        EXPECT_EQ(DataManager::getCount(1), c.paid ? 100 : 0);
        EXPECT_EQ(Toasted("BuySuccess"), c.paid);
        EXPECT_EQ(Shown("Slider/Row/Card0/Owned"), c.paid);
        EXPECT_EQ(Owned("sku.a"), c.paid);
        EXPECT_EQ(Bought(), c.paid ? 1 : 0);
        EXPECT_TRUE(Shown("Slider")) << "the window stays open";
    }
}

// A full disk: a purchase that cannot even be recorded never reaches the store; a pack whose grant
// cannot be stored is shown as not bought, and its paid order, handed back at the next start, is
// granted then, once.
TEST_F(ServerGiftWindowsTest, OnAFullDiskAPaidPackIsGrantedOnceItsOrderIsHandedBack) {
    const std::vector<DynamicChargeItem> packs = {Pack("sku.a", {{1, 100}, {107, 2}}), Pack("sku.b", {{108, 1}})};
    Start(packs);
    engine::Settings::SetFullForTest(true);
    ASSERT_TRUE(Buy());
    EXPECT_EQ(JavaPurchases(), 0u);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "pack sku.a cannot be stored"));

    engine::Settings::SetFullForTest(false);
    PaymentStandIn::Script({PaymentStandIn::Answer::Held});
    ASSERT_TRUE(Buy());
    engine::Settings::SetFullForTest(true);  // the disk fills while the store charges
    ASSERT_EQ(PaymentStandIn::Release(), 1);
    h.Frames(2);
    engine::Settings::SetFullForTest(false);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "the grant of pack sku.a could not be stored"));
    EXPECT_FALSE(Toasted("BuySuccess"));
    EXPECT_FALSE(Shown("Slider/Row/Card0/Owned"));
    EXPECT_EQ(DataManager::getCount(1), 0);

    const std::string order = LastOrder();
    HandBack(packs, {order, order});  // handed back twice
    EXPECT_EQ(DataManager::getCount(1), 100);
    EXPECT_EQ(DataManager::getCount(107), 2);
    EXPECT_TRUE(Owned("sku.a"));
    EXPECT_EQ(Bought(), 1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "no purchase of pack sku.a waits for its grant"));
    EXPECT_EQ(offersEnded, 0);

    h.Restart();
    Start(packs);
    EXPECT_TRUE(Shown("Slider/Row/Card0/Owned"));
    EXPECT_EQ(DataManager::getCount(1), 100);
}

// The first pack waits for the store while the second is bought: the first, answered late or
// handed back at the next start, grants its own rewards beside the second's.
TEST_F(ServerGiftWindowsTest, TwoPacksPaidAtOnceEachGrantTheirOwn) {
    const std::vector<DynamicChargeItem> packs = {Pack("sku.a", {{1, 100}}), Pack("sku.b", {{107, 2}})};
    for (bool handedBack : {false, true}) {
        SCOPED_TRACE(handedBack ? "handed back" : "answered late");
        h.Restart();
        engine::Settings::DeleteAll();
        Start(packs);
        offersEnded = 0;
        PaymentStandIn::Script({PaymentStandIn::Answer::Held});
        ASSERT_TRUE(Buy());
        const std::string first = LastOrder();
        ASSERT_TRUE(engine::testkit::Drag(std::string(kWindow) + "Slider", {-600, 0}));
        h.Frames(4);
        ASSERT_TRUE(Buy());
        EXPECT_EQ(DataManager::getCount(107), 2);
        EXPECT_EQ(DataManager::getCount(1), 0);
        if (handedBack) {
            HandBack(packs, {first});
        } else {
            ASSERT_EQ(PaymentStandIn::Release(), 1);
            h.Frames(2);
        }
        EXPECT_EQ(DataManager::getCount(1), 100);
        EXPECT_EQ(DataManager::getCount(107), 2);
        EXPECT_TRUE(Owned("sku.a"));
        EXPECT_TRUE(Owned("sku.b"));
        EXPECT_EQ(Bought(), 2);
        EXPECT_EQ(offersEnded, handedBack ? 0 : 1) << "a hand-back at the start leaves the map to read the count";
    }
}

TEST_F(ServerGiftWindowsTest, AnOfferWithoutAPictureOrAProductOpensNoWindow) {
    Start({});
    EXPECT_EQ(UPanelManager::Instance()->GetPanel(ServerGiftWindows::C_NAME), nullptr);
    EXPECT_TRUE(h.log.Contains("动态礼包没有可显示的礼包"));
}

}  // namespace
