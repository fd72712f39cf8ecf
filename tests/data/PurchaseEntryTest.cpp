// Purchases through DataManager::dealPay on the shipped tables, with the pay facade scripted: what
// the facade is asked for, that every caller hears about its own purchase once, and the payer
// bookkeeping that follows a store charge only.
#include <gtest/gtest.h>

#include <vector>

#include "CatalogTestSupport.h"
#include "data/DataManager.h"
#include "data/EnumManager.h"
#include "data/PlayerDataManager.h"
#include "data/UserJudgeManager.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"
#include "sdk/UCommon.h"
#include "sdk/UPay.h"

namespace {

using ItemID = EnumManager::ItemID;
using USDKUtils::UPay;

class PurchaseEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Init();
        // The chef pack for money (charge point 9), the tasty pack (10), and a station upgrade.
        UPay::SetPayConfig(20001, {{1, 5, UDealPayReason::购买, 0, 0, 6.0f, 9}});
        UPay::SetPayConfig(20003, {{2, 1, UDealPayReason::购买, 0, 0, 12.0f, 10}});
        UPay::SetPayConfig(10002, {{3, 4, UDealPayReason::升级, 70}});
    }
    engine::testkit::Harness h;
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
    ASSERT_EQ(UPay::calls().size(), 1u);
    EXPECT_EQ(UPay::calls()[0].kind, "Upgrade");
    EXPECT_EQ(UPay::calls()[0].amount, 4);
    EXPECT_EQ(UPay::calls()[0].pageId, 8);
    EXPECT_EQ(DataManager::s_levelUp, 1);

    DataManager::dealPay(chefPack, UDealPayReason::购买, Record(), -1, 5);
    EXPECT_EQ(UPay::calls()[1].kind, "Buy");
    EXPECT_EQ(UPay::calls()[1].amount, 5);
    EXPECT_EQ(UPay::calls()[1].pageId, USDKUtils::UCommon::TopChargePageId);

    DataManager::dealPayCustom(station, UDealPayReason::一键满级, 5, Record(), 3);
    EXPECT_EQ(UPay::calls()[2].kind, "QuickUpgrade");
    EXPECT_EQ(UPlayerUtils::GetInt("SaveQickUpgradeId", 0), 10002);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));  // the last has no price entry
}

TEST_F(PurchaseEntryTest, ChefPackChargeCountsTheFirstGiftOnce) {
    UPay::SetNextResult({{1, ""}, 9, 4});
    DataManager::dealPay(chefPack, UDealPayReason::购买, Record(), 5, 1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(Score(), 12);  // charge button +2, first gift pack +10
    EXPECT_TRUE(FirstGiftCounted());
    EXPECT_TRUE(PlayerDataManager::IsAlredyBuyCharge(ItemID::NULL_));
    EXPECT_TRUE(PlayerDataManager::IsAlredyBuyCharge(ItemID::厨师大礼包));

    DataManager::dealPay(chefPack, UDealPayReason::购买, Record(), 5, 1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(Score(), 19);  // +2, then paid +5
}

TEST(PurchaseEntryPayerTest, OnlyAStoreChargeMarksAPayer) {
    struct Case {
        const char* what;
        UPay::Scripted result;
        bool answer;
    };
    const Case cases[] = {
        {"failed charge", {{4, "failed"}, 10, 4}, false},
        {"paid in coins, price 9", {{1, ""}, 9, 1}, true},
        {"paid in diamonds, price 10", {{1, ""}, 10, 2}, true},
        {"free", {{1, ""}, 0, 0}, true},
    };
    for (const Case& c : cases) {
        engine::testkit::Harness h;
        DataManager::Init();
        UPay::SetPayConfig(20003, {{2, 1, UDealPayReason::购买, 0, 0, 12.0f, 10}});
        UPay::SetNextResult(c.result);
        std::vector<bool> answers;
        DataManager::dealPay(UDataManager::GetValueById(20003), UDealPayReason::购买,
                             [&](bool ok) { answers.push_back(ok); }, 5, 1);
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.what;
        EXPECT_FALSE(PlayerDataManager::IsAlredyBuyCharge(ItemID::NULL_)) << c.what;
        EXPECT_FALSE(PlayerDataManager::IsAlredyBuyCharge(ItemID::美味大礼包)) << c.what;
        EXPECT_EQ(UPlayerUtils::GetInt("IsFirstLevelFour", 0), 0) << c.what;
        EXPECT_FLOAT_EQ(UserJudgeManager::Instance().BounceAbility(), 2) << c.what;  // the charge button only
    }
}

TEST_F(PurchaseEntryTest, OverlappingPurchasesAreEachAnsweredOnce) {
    UPay::HoldResults(true);
    UPay::SetNextResult({{1, ""}, 10, 4});
    std::vector<bool> first, second;
    DataManager::dealPay(tastyPack, UDealPayReason::购买, [&](bool ok) { first.push_back(ok); }, 5, 1);
    DataManager::dealPay(chefPack, UDealPayReason::购买, [&](bool ok) { second.push_back(ok); }, 5, 1);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{false});  // the facade is busy with the first
    ASSERT_TRUE(UPay::CompletePending());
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
