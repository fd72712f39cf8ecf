// Purchases through DataManager::dealPay on the shipped tables, through the pay facade and the
// desktop store: what the facade is asked for, that every caller hears about its own purchase
// once, and the payer bookkeeping that follows a store charge only.
#include <gtest/gtest.h>

#include <vector>

#include "CatalogTestSupport.h"
#include "data/DataManager.h"
#include "data/DataSuport.h"
#include "data/EnumManager.h"
#include "data/PlayerDataManager.h"
#include "data/UserJudgeManager.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"
#include "sdk/PayTestSupport.h"
#include "sdk/UCommon.h"
#include "sdk/USDKLinker.h"
#include "sdk/pay/UTestPayConfirm.h"

namespace {

using ItemID = EnumManager::ItemID;
// What the payment module reports of each money purchase: (kind 1 buy / 4 upgrade, item, count
// or level, page).
struct Asked {
    int type, item, amount, page;
    bool operator==(const Asked&) const = default;
};

class PurchaseEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Init();
        // The chef pack for money (charge point 9), the tasty pack (10), and a station upgrade (12).
        paytest::Load({{20001, "1_5_0_0__0_0_9_1$20001$1$$"},
                       {20003, "1_1_0_0__0_0_10_1$20003$1$$"},
                       {10002, "0_4_0_0__0_0_12_2$10002$4$$"}},
                      {{9, 6.0f}, {10, 12.0f}, {12, 3.0f}});
        payment->onPayEvent.AddListener([this](bool, int, float, const std::optional<ULogData>& data) {
            if (data) asked.push_back({data->type, data->forItemId, data->itemCountOrLevel, data->pageName});
        });
    }
    engine::testkit::Harness h;
    DataSuport bridge;  // the SDK's view of the game's data
    UPayment* payment = paytest::PaymentObjects();
    std::vector<Asked> asked;
    const UDataBase* chefPack = UDataManager::GetValueById(20001);
    const UDataBase* tastyPack = UDataManager::GetValueById(20003);
    const UDataBase* station = UDataManager::GetValueById(10002);
    std::vector<bool> answers;
    DataManager::PayAction Record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
    static float Score() { return UserJudgeManager::Instance().BounceAbility(); }
    static bool FirstGiftCounted() { return UPlayerUtils::GetInt("IsFirstLevelFour", 0) == 1; }
};

TEST_F(PurchaseEntryTest, AsksTheFacadeForTheNextLevelOrTheQuantity) {
    ASSERT_NE(station, nullptr);
    DataManager::setLevel(10002, 3);
    DataManager::dealPay(station, UDealPayReason::升级, Record(), 8, 1);
    h.Frame();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (Asked{4, 10002, 4, 8}));
    EXPECT_EQ(DataManager::s_levelUp, 1);
    EXPECT_EQ(DataManager::getLevel(10002, 0), 4);

    DataManager::dealPay(chefPack, UDealPayReason::购买, Record(), -1, 5);
    h.Frame();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], (Asked{1, 20001, 5, USDKUtils::UCommon::TopChargePageId()}));

    DataManager::dealPayCustom(station, UDealPayReason::一键满级, 5, Record(), 3);
    EXPECT_EQ(UPlayerUtils::GetInt("SaveQickUpgradeId", 0), 10002);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));  // the last has no price entry
}

TEST_F(PurchaseEntryTest, AStoredLevelAtTheEndOfTheIntRangeSaturatesTheLevelStep) {
    DataManager::setLevel(10002, INT_MIN);
    DataManager::dealPayCustom(station, UDealPayReason::升级, INT_MAX, Record(), 8);
    EXPECT_EQ(DataManager::s_levelUp, INT_MAX);
}

TEST_F(PurchaseEntryTest, ChefPackChargeCountsTheFirstGiftOnce) {
    DataManager::dealPay(chefPack, UDealPayReason::购买, Record(), 5, 1);
    h.Frame();  // the desktop store answers (1, 9, 4)
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(Score(), 12);  // charge button +2, first gift pack +10
    EXPECT_TRUE(FirstGiftCounted());
    EXPECT_TRUE(PlayerDataManager::IsAlredyBuyCharge(ItemID::NULL_));
    EXPECT_TRUE(PlayerDataManager::IsAlredyBuyCharge(ItemID::厨师大礼包));

    DataManager::dealPay(chefPack, UDealPayReason::购买, Record(), 5, 1);
    h.Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(Score(), 19);  // +2, then paid +5
}

TEST(PurchaseEntryPayerTest, OnlyAStoreChargeMarksAPayer) {
    // Every row has a charge point (the charge button counts); only the first is paid for money.
    struct Case {
        const char* what;
        const char* row;
        bool answer;
    };
    const Case cases[] = {
        {"failed charge", "1_1_0_0__0_0_10_", false},
        {"paid in coins, price 9", "1_1_9_0__0_0_10_", true},
        {"paid in diamonds, price 10", "1_1_0_10__0_0_10_", true},
        {"free", "1_1_0_0__0_0_13_", true},  // charge point 13 costs nothing
    };
    for (const Case& c : cases) {
        engine::testkit::Harness h;
        DataManager::Init();
        DataSuport bridge;
        paytest::PaymentObjects();
        USDKLinker::Instance().useTestPayConfirmPC = true;
        paytest::Load({{20003, c.row}}, {{10, 12.0f}, {13, 0.0f}});
        DataManager::setCount(20, 100);  // chapter 1's currency
        DataManager::setCount(1, 100);
        std::vector<bool> answers;
        DataManager::dealPay(UDataManager::GetValueById(20003), UDealPayReason::购买,
                             [&](bool ok) { answers.push_back(ok); }, 5, 1);
        if (UTestPayConfirm* box = UTestPayConfirm::instance()) box->Choose(false);
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.what;
        EXPECT_FALSE(PlayerDataManager::IsAlredyBuyCharge(ItemID::NULL_)) << c.what;
        EXPECT_FALSE(PlayerDataManager::IsAlredyBuyCharge(ItemID::美味大礼包)) << c.what;
        EXPECT_EQ(UPlayerUtils::GetInt("IsFirstLevelFour", 0), 0) << c.what;
        EXPECT_FLOAT_EQ(UserJudgeManager::Instance().BounceAbility(), 2) << c.what;  // the charge button only
    }
}

TEST_F(PurchaseEntryTest, OverlappingPurchasesAreEachAnsweredOnce) {
    USDKLinker::Instance().useTestPayConfirmPC = true;  // the store waits for the confirmation
    std::vector<bool> first, second;
    DataManager::dealPay(tastyPack, UDealPayReason::购买, [&](bool ok) { first.push_back(ok); }, 5, 1);
    DataManager::dealPay(chefPack, UDealPayReason::购买, [&](bool ok) { second.push_back(ok); }, 5, 1);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{false});  // the facade is busy with the first
    ASSERT_NE(UTestPayConfirm::instance(), nullptr);
    UTestPayConfirm::instance()->Choose(true);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_TRUE(PlayerDataManager::IsAlredyBuyCharge(ItemID::美味大礼包));
    EXPECT_FALSE(PlayerDataManager::IsAlredyBuyCharge(ItemID::厨师大礼包));
}

TEST_F(PurchaseEntryTest, ARowWithoutAPriceIsRefused) {
    DataManager::dealPay(UDataManager::GetValueById(20002), UDealPayReason::购买, Record(), 5, 1);
    DataManager::dealPay(nullptr, UDealPayReason::购买, Record(), 5, 1);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(PlayerDataManager::IsAlredyBuyCharge(ItemID::NULL_));
}

}  // namespace
