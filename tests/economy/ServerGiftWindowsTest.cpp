// The server's limited-time offer window on the stand-in device, driven by taps and drags: its
// cards paged by a drag (a single card stays put), a card bought through Java once however fast
// it is tapped and owned across a restart, rewards that name no item or no count left out, and
// the last card closing the window and ending the map's offer.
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
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Sprite.h"
#include "framework/LocalizationManager.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "kit/TipsUIManager.h"
#include "sdk/SDKSupport.h"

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

TEST_F(ServerGiftWindowsTest, AnOfferWithoutAPictureOrAProductOpensNoWindow) {
    Start({});
    EXPECT_EQ(UPanelManager::Instance()->GetPanel(ServerGiftWindows::C_NAME), nullptr);
    EXPECT_TRUE(h.log.Contains("动态礼包没有可显示的礼包"));
}

}  // namespace
