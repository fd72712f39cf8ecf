// The discount purchase described by a text from outside the game, the charge-point rule, and
// hostile discount texts. The desktop's test confirmation decides each purchase here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKUtils.h"
#include "sdk/pay/UPayment.h"
#include "sdk/pay/UTestPayConfirm.h"
#include "tests/sdk/PayTestSupport.h"
#include "tests/sdk/SdkFakes.h"

namespace {

// Records every grant in the order it came.
struct GrantLog : sdktest::FakeGameData {
    std::vector<std::string> grants;
    void AddItemCount(int itemId, int addCount) override {
        grants.push_back("add " + std::to_string(itemId) + " " + std::to_string(addCount));
        FakeGameData::AddItemCount(itemId, addCount);
    }
    void UpgradeItemLevel(int itemId, int levelUp) override {
        grants.push_back("level " + std::to_string(itemId) + " " + std::to_string(levelUp));
        FakeGameData::UpgradeItemLevel(itemId, levelUp);
    }
};

class DiscountTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    GrantLog game;
    UPayment* payment = paytest::PaymentObjects();
    UPellary* bridge = engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>();
    std::vector<std::pair<char, bool>> heard;  // (which caller, paid)

    void SetUp() override {
        paytest::Load({}, {{5, 0.99f}, {6, 1.99f}});
        USDKLinker::Instance().useTestPayConfirmPC = true;
    }
    auto Caller(char name) {
        return [this, name](bool paid) { heard.emplace_back(name, paid); };
    }
    // Answers the open confirmation box.
    void Decide(bool confirmed) {
        ASSERT_NE(UTestPayConfirm::instance(), nullptr);
        UTestPayConfirm::instance()->Choose(confirmed);
        h.Frame();
    }
};

TEST_F(DiscountTest, APaidDiscountGrantsItsEntriesInOrderAndAnswersTrue) {
    std::vector<std::string> notices;
    int id = USDKUtils::UListeners::AddOnGotServerRewardData([&](const std::string& s) { notices.push_back(s); });
    bridge->CallDiscount(R"({"chargeId":5,"data":"1_2_100,2_7_3","reqCode":9})", Caller('a'));
    ASSERT_NE(UTestPayConfirm::instance(), nullptr);
    EXPECT_EQ(UTestPayConfirm::instance()->title, "是否确认购买计费点:5");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(bridge->reqCode, 9);
    EXPECT_EQ(bridge->rewardItem, "1_2_100,2_7_3");
    Decide(true);
    EXPECT_EQ(game.grants, (std::vector<std::string>{"add 2 100", "level 7 3"}));
    EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'a', true}}));
    EXPECT_EQ(notices, std::vector<std::string>{"1_2_100,2_7_3"});
    EXPECT_EQ(UPayment::GetPaySuccessTimes(5), 1);

    // A refused one grants nothing and answers false; a text without rewards only buys.
    bridge->CallDiscount(R"({"chargeId":"6","data":"1_2_5"})", Caller('b'));
    Decide(false);
    bridge->CallDiscount(R"({"chargeId":6})", Caller('c'));
    Decide(true);
    EXPECT_EQ(game.grants.size(), 2u);
    EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'a', true}, {'b', false}, {'c', true}}));
    EXPECT_EQ(UPayment::GetPaySuccessTimes(6), 1);
    USDKUtils::UListeners::RemoveOnGotServerRewardData(id);
}

TEST_F(DiscountTest, ASecondTextWhilePendingAnswersItsOwnCallerAndNeverGrantsToTheFirst) {
    bridge->CallDiscount(R"({"chargeId":5,"data":"1_2_100"})", Caller('a'));
    bridge->CallDiscount(R"({"chargeId":6,"data":"1_3_50"})", Caller('b'));
    engine::Messages::Post("SDKLinkUI", "discount", R"({"chargeId":6,"data":"1_4_1"})");
    h.Frame();
    EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'b', false}}));  // code 2: another one is running
    EXPECT_EQ(bridge->rewardItem, "1_4_1");                                 // the last text taken
    Decide(true);
    EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'b', false}, {'a', true}}));
    EXPECT_EQ(game.grants, std::vector<std::string>{"add 2 100"});  // the first purchase's own rewards
    EXPECT_EQ(UPayment::GetPaySuccessTimes(6), 0);
    h.Frames(4);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(DiscountTest, TextsThatBuyNothingAnswerFalseWithoutAStoreCall) {
    const char* texts[] = {
        "", "abc", "[5]", R"({"data":"1_2_1"})", R"({"chargeId":"x"})", R"({"chargeId":5.5})", R"({"chargeId":null})",
        R"({"chargeId":99,"data":"1_2_1"})",        // no such charge point in the pay configuration
        R"({"chargeId":5,"data":["1_2_1"]})",       // rewards that are no text
        R"({"chargeId":5,"reqCode":"soon"})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        heard.clear();
        h.log.Clear();
        bridge->CallDiscount(text, Caller('x'));
        EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'x', false}}));
        EXPECT_EQ(UTestPayConfirm::instance(), nullptr);
        EXPECT_FALSE(payment->isPaying());
        EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "DealDiscount: ")) << h.log.Text();
        bridge->discount(text);  // without a caller: only logged
    }
    EXPECT_TRUE(game.grants.empty());
}

TEST_F(DiscountTest, HostileTextsBuyAtMostOnceAndAnswerOnce) {
    for (const auto& v : engine::testkit::HostileJsonVariants(R"({"chargeId":5,"data":"1_2_1","reqCode":3})")) {
        SCOPED_TRACE(v.name);
        heard.clear();
        EXPECT_NO_THROW(bridge->CallDiscount(v.text, Caller('v')));
        if (UTestPayConfirm::instance()) Decide(false);
        EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{{'v', false}}));
        if (v.refused()) { EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "DealDiscount: the text is no JSON object")); }
    }
    EXPECT_TRUE(game.grants.empty());
}

TEST_F(DiscountTest, WhetherAChargePointMayStillBeOffered) {
    game.counts[2] = 3;
    game.levels[7] = 3;
    UPayment::SetPaySuccessTimes(5);
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"0_0_0", true},
        {"1_8_0", true},           // item 8 not owned
        {"1_2_0", false},          // owned, nothing else decides
        {"1_2_0,3_5_0", false},    // charge point 5 paid once
        {"1_2_0,3_6_0", true},     // charge point 6 never paid
        {"3_5_0,0_0_0", false},    // a charge-point condition decides at once
        {"2_7_5", true},           // level 3 below 5
        {"2_7_3", false},
        {"9_1_1,1_2_0,0_1_1", true},  // an unknown type goes on
        {"1_8,2_7,1_2_0", false},  // short conditions are skipped
        {"x_2_0", true},           // a field that is no integer reads 0: type 0
        {"1_y_0", true},           // item 0 is not owned
        {",,", false},
    };
    for (const auto& [text, offered] : cases) EXPECT_EQ(UPellary::CheckChargeValidate(text), offered) << text;
}

}  // namespace
