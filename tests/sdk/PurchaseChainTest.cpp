// The purchase chain from price rows to the store and back: the shipped prices against the
// content, the facade's outcomes, the desktop store with its confirmation box, the device store
// against the stand-in Java side, and the logs the purchases and levels send.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "data/DataManager.h"
#include "data/DataSuport.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/JavaSide.h"
#include "engine/java/LogApiStandIn.h"
#include "engine/java/PaymentStandIn.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"
#include "sdk/KVXSDK.h"
#include "sdk/PayTestSupport.h"
#include "sdk/SDKSupport.h"
#include "sdk/UChannelID.h"
#include "sdk/ULogPageManager.h"
#include "sdk/ULogSender.h"
#include "sdk/UPay.h"
#include "sdk/USDKLinker.h"
#include "sdk/pay/IPayment.h"
#include "sdk/pay/UPayOrders.h"
#include "sdk/pay/SkuDetails.h"
#include "sdk/pay/UPayContentCheck.h"
#include "sdk/pay/UTestPayConfirm.h"

namespace {

using engine::LogApiStandIn;
using engine::PaymentStandIn;
using USDKUtils::UChannelID;
using USDKUtils::UPay;
using USDKUtils::UPaymentConfigManager;
using USDKUtils::UPayResult;

// Follows purchases from price rows through UPay to a store and back to the player's counts, pay
// totals and logs. FacadeTest builds the payment objects by hand and calls UPay directly, with the
// desktop confirmation box as the store. DeviceRoadTest loads the boot scene as an Android device
// and mostly buys through DataManager::dealPay, whose store answers arrive over the following
// frames. Prices must be loaded before a purchase, either the shipped ones or a few rows through
// paytest::Load. Counts and pay keys are shared state, so tests set the counts they rely on first.
constexpr int kDiamond = 1, kChapterCoins = 20;  // chapter 1's currency is what item 2 spends

// What a purchase callback heard. In these tests code 1 is a success, 2 means another purchase is
// under way, 3 an unusable or missing row, 4 a failure and 6 too few diamonds. The payType of a
// success is 0 for free, 1 for coins, 2 for diamonds, 3 for materials and 4 for money; with money
// the amount is the charge point's number.
struct Answer {
    int code = 0, amount = 0, payType = 0;
    std::string message = {};
    // The message is left out, so expected answers can be written as three numbers; a test that
    // cares about the text looks at it separately.
    bool operator==(const Answer& o) const { return code == o.code && amount == o.amount && payType == o.payType; }
};

// gtest prints a value through this operator when a comparison fails, and finds it because it
// stands in the same namespace as Answer.
std::ostream& operator<<(std::ostream& out, const Answer& a) {
    return out << "(" << a.code << ", " << a.amount << ", " << a.payType << ", " << a.message << ")";
}

struct Answers {
    std::vector<Answer> list;
    // The callback keeps a pointer to this object, so the object must stay where it is and outlive
    // the purchase, including one that is answered frames later.
    UPay::Callback Record() {
        return [this](UPayResult r, int amount, int payType) { list.push_back({r.code, amount, payType, r.message}); };
    }
};

// Puts the lines into one text, so a single find can look for a fault whichever line reports it.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(PurchaseChainTest, TheShippedPricesCoverEveryPurchaseAndTheCheckSeesFaults) {
    engine::testkit::Harness h;
    DataManager::Init();
    UPaymentConfigManager::Initialize();
    EXPECT_TRUE(USDKUtils::UPayContentCheck::Run().empty()) << Join(USDKUtils::UPayContentCheck::Run());
    // The same 14 charge points turn up again as the store's product list on the device and as the
    // editor's details further down.
    EXPECT_EQ(USDKUtils::UPayContentCheck::BootChargePoints().size(), 14u);
    ASSERT_NE(UPaymentConfigManager::GetCharge(9), nullptr);
    // Charge points do not follow the item numbers: 20003 has point 10 and 20002 has point 11.
    // Item 3 is priced in diamonds.
    EXPECT_EQ(UPay::GetPayConfigItem(20001, 1, UDealPayReason::购买, true)->chargeId, 9);
    EXPECT_EQ(UPay::GetPayConfigItem(20003, 1, UDealPayReason::购买, true)->chargeId, 10);
    EXPECT_EQ(UPay::GetPayConfigItem(20002, 1, UDealPayReason::购买, true)->chargeId, 11);
    EXPECT_EQ(UPay::GetPayConfigItem(3, 1, UDealPayReason::购买, true)->priceInDiamond, 200);

    // A pack whose charge point moved price, a reward of an unknown item, a missing station level.
    paytest::Load({{20001, "1_1_0_0__0_0_9_1$99999$1$$"}, {10002, "0_2_60_0__0_0_0_2$10002$2$$"}}, {{9, 1.0f}});
    // Three faults in two rows. Charge point 9 is loaded at 1.0 while its other price differs,
    // item 99999 does not exist, and station 10002 has a row for level 2 but none for level 3.
    const std::string faults = Join(USDKUtils::UPayContentCheck::Run());
    EXPECT_NE(faults.find("计费点9的价格在两处不同"), std::string::npos) << faults;
    EXPECT_NE(faults.find("奖励物品99999不存在"), std::string::npos) << faults;
    EXPECT_NE(faults.find("(10002, 升级 3)"), std::string::npos) << faults;

    // An item-offer row that brings another item; the rescue offer's pack without a rescue item.
    paytest::Load({{16001, "1_1_0_50__0_0_0_1$150$1$$"}, {20002, "1_1_0_0__0_0_11_1$1$100$$"}}, {{11, 2.99f}});
    // Offer 16001 has to bring item 108, but its row brings 150. Pack 20002 brings 100 of item 1
    // and no rescue item.
    const std::string offers = Join(USDKUtils::UPayContentCheck::Run());
    EXPECT_NE(offers.find("关卡道具16001: 购买后得不到道具108"), std::string::npos) << offers;
    EXPECT_NE(offers.find("复活礼包20002: 不含复活道具"), std::string::npos) << offers;
    EXPECT_EQ(USDKUtils::UPayContentCheck::RevivePacks(), std::vector<int>{20002}) << "the shipped layout's list";
}

TEST(PurchaseChainTest, RowsReadAsWrittenAndMalformedOnesAreNotFree) {
    engine::testkit::Harness h;
    // Rows are parted by "|" and their fields by "_": 0 for an upgrade or 1 for a purchase, the
    // count or level, coins, diamonds, materials as id*count joined by "#", two fields not used
    // here, the charge point, and the rewards. In "1_1_0_0__0_0_77_1$1$5$$" the fifth field is
    // empty, so there are no materials, and the eighth is charge point 77.
    paytest::Load({{7, "0_3_1_0__0_0_0_|1_1_0_0_201*3#202*1#203_0_0_0_|0_2_0_0__0_0_0_"},
                   {8, "1_1_0_0__0_0_77_1$1$5$$"},  // charge point 77 is not configured
                   {9, "1_1_0_0_"}},                // too few fields
                  {});
    // The text lists upgrade 3, the buy row and upgrade 2 in that order; reading it sorts the
    // upgrades by level and puts the buy row last.
    const auto& rows = UPaymentConfigManager::GetPayConfig(7)->datas;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->count, 2);  // upgrades 2, 3, then the buy row
    EXPECT_EQ(rows[1]->count, 3);
    ASSERT_TRUE(rows[2]->priceInFragments);
    ASSERT_EQ(rows[2]->priceInFragments->size(), 2u);  // "203" alone has no count
    EXPECT_EQ((*rows[2]->priceInFragments)[1].itemId, 202);
    EXPECT_EQ(rows[2]->id, -2);
    // The row stays and is marked, so a buyer can be refused. Dropping the missing charge point
    // silently would leave a row whose prices are all 0, which looks free.
    EXPECT_TRUE(UPaymentConfigManager::GetPayConfigItem(8, 1, UDealPayReason::购买, true)->missingCharge);

    Answers answers;
    // Coins, diamonds and materials of this row are all 0, the same as in a free row. The answer
    // comes before Buy returns, so no frame is needed, and -1 stands for the amount and the way of
    // paying because neither was settled.
    UPay::Buy(nullptr, 8, 1, 6, true, answers.Record(), false);
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0], (Answer{3, -1, -1}));  // unusable, not free
}

TEST(PurchaseChainTest, WaitingOrdersLeaveInAnyOrderAndTheRestKeepTheirs) {
    engine::testkit::Harness h;
    // The waiting orders are one stored text joined by "|", oldest first. That is why an order
    // with "|" in it is refused: "d|e" would read back as two.
    const std::string key = UPayOrders::DynamicKey("pack");
    for (const char* order : {"a", "b", "c"}) ASSERT_TRUE(UPayOrders::Add(key, order));
    EXPECT_FALSE(UPayOrders::Add(key, "d|e"));
    UPayOrders::Remove(key, "b");
    // Taking "b" out of "a|b|c" leaves "a|c", so the others keep their order.
    EXPECT_EQ(UPlayerUtils::GetString(key, ""), "a|c");
    UPayOrders::Remove(key, "a");
    EXPECT_EQ(UPayOrders::Oldest(key), "c");
    UPayOrders::Remove(key, "c");
    // With the last order gone the key itself goes, instead of staying behind with an empty text.
    EXPECT_FALSE(UPlayerUtils::HasKey(key));
    EXPECT_EQ(UPayOrders::Oldest(key), std::nullopt);
}

// The payment objects without the boot scene. Members are built in the order written, so the
// harness is there before the game objects; DataManager::Init follows in SetUp, before a test sets
// counts.
class FacadeTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    DataSuport bridge;
    UPayment* payment = paytest::PaymentObjects();
    Answers answers;
    void SetUp() override { DataManager::Init(); }
};

TEST_F(FacadeTest, OutcomesOfThePriceRows) {
    // One price row with the counts before and after. An item missing from "after" is not checked,
    // so list those that must stay the same as well.
    struct Case {
        const char* what;
        const char* rows;  // of item 108
        std::vector<std::pair<int, int>> owned, after;
        Answer answer;
    };
    // Materials win over coins when both are priced and enough materials are owned, so the 100
    // coins stay. With one of item 150 instead of two, the price falls back to coins: 100 - 30 =
    // 70, and no material is taken. With 49 diamonds against a price of 50 the answer is 6 with
    // the price as its amount, and nothing is spent.
    const Case cases[] = {
        {"diamonds", "1_1_0_50__0_0_0_1$108$1$$", {{kDiamond, 100}}, {{kDiamond, 50}, {108, 1}}, {1, 50, 2}},
        {"materials first", "1_1_30_0_150*2#151*1_0_0_0_1$108$1$$", {{150, 2}, {151, 1}, {kChapterCoins, 100}},
         {{150, 0}, {151, 0}, {kChapterCoins, 100}, {108, 1}}, {1, 0, 3}},
        {"a material short: coins", "1_1_30_0_150*2#151*1_0_0_0_1$108$1$$", {{150, 1}, {151, 1}, {kChapterCoins, 100}},
         {{150, 1}, {151, 1}, {kChapterCoins, 70}, {108, 1}}, {1, 30, 1}},
        {"free", "1_1_0_0__0_0_0_1$108$1$$", {}, {{108, 1}}, {1, 0, 0}},
        {"too few diamonds", "1_1_0_50__0_0_0_1$108$1$$", {{kDiamond, 49}}, {{kDiamond, 49}, {108, 0}}, {6, 50, 0}},
        {"materials not owned", "1_1_0_0_150*2_0_0_0_1$108$1$$", {{150, 1}}, {{150, 1}, {108, 0}}, {4, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paytest::Load({{108, c.rows}}, {});
        // The fixture lives through the whole loop, so counts left by the case before must be
        // cleared first.
        for (int id : {kDiamond, kChapterCoins, 108, 150, 151}) DataManager::setCount(id, 0);
        for (auto [id, n] : c.owned) DataManager::setCount(id, n);
        answers.list.clear();
        // With false as the last argument a shortfall is answered straight away; the top-up test
        // below passes true and is offered a coin pack instead.
        UPay::Buy(nullptr, 108, 1, 6, true, answers.Record(), false);
        ASSERT_EQ(answers.list.size(), 1u);
        EXPECT_EQ(answers.list[0], c.answer) << answers.list[0];
        for (auto [id, n] : c.after) EXPECT_EQ(DataManager::getCount(id), n) << id;
    }

    answers.list.clear();
    // No row exists for item 4242, so the answer is 3, and its message names the level asked for.
    UPay::Upgrade(nullptr, 4242, 3, 8, answers.Record(), true);
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0], (Answer{3, -1, -1}));
    EXPECT_EQ(answers.list[0].message.rfind("未找到升级"), 0u) << answers.list[0].message;
    EXPECT_NE(answers.list[0].message.find("到3级的价格配置信息"), std::string::npos);
}

// On a full disk a price paid in diamonds or materials is a failure that changed nothing.
TEST_F(FacadeTest, APriceSettledOnAFullDiskIsAFailureThatChangesNothing) {
    for (const char* row : {"1_1_0_50__0_0_0_1$108$1$$", "1_1_0_0_150*2_0_0_0_1$108$1$$"}) {
        SCOPED_TRACE(row);
        paytest::Load({{108, row}}, {});
        for (int id : {kDiamond, 150}) DataManager::setCount(id, 100);
        DataManager::setCount(108, 0);
        answers.list.clear();
        // Full just for the purchase: the counts above must still be stored, and the next row must
        // be able to set its own.
        engine::Settings::SetFullForTest(true);
        UPay::Buy(nullptr, 108, 1, 6, true, answers.Record(), false);
        engine::Settings::SetFullForTest(false);
        ASSERT_EQ(answers.list.size(), 1u);
        EXPECT_EQ(answers.list[0].code, 4) << answers.list[0];
        // Price and reward stand or fall together: still 100 here and 0 below means neither half
        // was kept.
        for (int id : {kDiamond, 150}) EXPECT_EQ(DataManager::getCount(id), 100) << id;
        EXPECT_EQ(DataManager::getCount(108), 0);
    }
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "could not be stored; the purchase is answered as failed"));
}

// A price that does not read or is negative makes the row unusable, never free nor a payment to
// the player; the content check names it.
TEST_F(FacadeTest, RowsWithUnreadableOrNegativePricesCannotBeBought) {
    const char* rows[] = {
        "1_1_0_5O__0_0_0_1$108$1$$",        // a diamond price that is no number
        "1_1_-50_0__0_0_0_1$108$1$$",       // negative coins
        "1_1_0_-50__0_0_0_1$108$1$$",       // negative diamonds
        "1_1_0_0_150*-5_0_0_0_1$108$1$$",   // a negative material count
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        paytest::Load({{108, row}}, {});
        for (int id : {kDiamond, kChapterCoins, 150}) DataManager::setCount(id, 100);
        DataManager::setCount(108, 0);
        answers.list.clear();
        UPay::Buy(nullptr, 108, 1, 6, true, answers.Record(), false);
        ASSERT_EQ(answers.list.size(), 1u);
        EXPECT_EQ(answers.list[0], (Answer{3, -1, -1}));
        // A negative price taken literally would pay the player, since 100 - (-50) is 150; the
        // counts must still be 100.
        for (int id : {kDiamond, kChapterCoins, 150}) EXPECT_EQ(DataManager::getCount(id), 100) << id;
        EXPECT_EQ(DataManager::getCount(108), 0);
        EXPECT_NE(Join(USDKUtils::UPayContentCheck::Run()).find("价格行无法读取"), std::string::npos);
    }
}

// Stored coins far below 0 (a damaged store): the coins a top-up lacks saturate, so it offers the
// largest coin pack rather than a count that wrapped round.
TEST_F(FacadeTest, ATopUpForCoinsFarBelowZeroOffersTheLargestPack) {
    // Item 2 has two coin packs: 500 coins through charge point 8 and 3000 through charge point 5.
    paytest::Load({{108, "1_1_50_0__0_0_0_1$108$1$$"}, {2, "1_500_0_0__0_0_8_1$2$500$$|1_3000_0_0__0_0_5_1$2$3000$$"}},
                  {{8, 0.99f}, {5, 1.99f}});
    USDKLinker::Instance().useTestPayConfirmPC = true;
    // For a price of 50 the player now lacks 50 + 2147483000 = 2147483050 coins. Neither pack
    // covers that, so the offer is the 3000 pack, which is charge point 5.
    DataManager::setCount(kChapterCoins, -2147483000);
    UPay::Buy(nullptr, 108, 1, 6, true, answers.Record(), true);
    ASSERT_NE(UTestPayConfirm::instance(), nullptr);
    EXPECT_EQ(UTestPayConfirm::instance()->title, "是否确认购买计费点:5");
}

TEST_F(FacadeTest, AMoneyPurchaseMakesTheOthersWaitAndARefusalChargesNothing) {
    UPaymentConfigManager::Initialize();
    USDKLinker::Instance().useTestPayConfirmPC = true;
    DataManager::setCount(kDiamond, 0);
    UPay::Buy(nullptr, 20001, 1, 42, true, answers.Record(), true);
    UTestPayConfirm* box = UTestPayConfirm::instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "是否确认购买计费点:9");

    // A separate list, so the refusals of these two do not mix with the chef pack's own answer.
    Answers others;  // a diamond purchase and a pack while the chef pack waits
    DataManager::setCount(kDiamond, 500);
    UPay::Buy(nullptr, 107, 1, 6, true, others.Record(), true);
    h.Frames(64);  // 1 s
    UPay::Buy(nullptr, 20003, 1, 42, true, others.Record(), true);
    // Both are refused at once instead of being queued, and the one priced in diamonds is refused
    // before it spends them.
    ASSERT_EQ(others.list.size(), 2u);
    EXPECT_EQ(others.list[0], (Answer{2, -1, -1}));
    EXPECT_EQ(others.list[1], (Answer{2, -1, -1}));
    EXPECT_EQ(DataManager::getCount(kDiamond), 500);
    // Back to 0, so the 200 checked below can come from the pack alone.
    DataManager::setCount(kDiamond, 0);

    UTestPayConfirm::instance()->Choose(true);
    // Choosing in the box answers the purchase directly, without a frame in between.
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0], (Answer{1, 9, 4}));
    EXPECT_EQ(DataManager::getCount(kDiamond), 200);  // the pack's rewards, once
    EXPECT_EQ(DataManager::getCount(150), 2);
    EXPECT_FLOAT_EQ(UPlayerUtils::GetFloat("L_Pay_TotalPay", 0), 4.99f);
    // The day's total has the date in its key, without leading zeros; 2026_1_5 is the day the
    // harness plays.
    EXPECT_FLOAT_EQ(UPlayerUtils::GetFloat("L_Pay_TodayPay_2026_1_5", 0), 4.99f);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_9", 0), 1);
    // A few more frames must neither answer nor grant the purchase a second time.
    h.Frames(4);
    EXPECT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(DataManager::getCount(kDiamond), 200);

    // The next one stays unanswered (its box open): 1 s later a third is refused, at 3.0 s it goes.
    UPay::Buy(nullptr, 20003, 1, 42, true, answers.Record(), true);
    h.Frames(64);
    UPay::Buy(nullptr, 20004, 1, 42, true, answers.Record(), true);
    ASSERT_EQ(answers.list.size(), 2u);
    EXPECT_EQ(answers.list[1], (Answer{2, -1, -1}));
    // 64 + 128 = 192 frames at 64 a second make exactly 3.0 s, when an unanswered purchase stops
    // blocking the next.
    h.Frames(128);
    UPay::Buy(nullptr, 20004, 1, 42, true, answers.Record(), true);
    ASSERT_NE(UTestPayConfirm::instance(), nullptr);
    EXPECT_EQ(UTestPayConfirm::instance()->title, "是否确认购买计费点:12");
    UTestPayConfirm::instance()->Choose(false);
    // Three answers for four purchases: 20003 was left open and never heard anything. The refusal
    // carries charge point 12 and adds nothing to the totals or the success count.
    ASSERT_EQ(answers.list.size(), 3u);
    EXPECT_EQ(answers.list[2], (Answer{4, 12, 4}));
    EXPECT_EQ(DataManager::getCount(kDiamond), 200);
    EXPECT_FLOAT_EQ(UPlayerUtils::GetFloat("L_Pay_TotalPay", 0), 4.99f);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_12", 0), 0);
}

TEST(PurchaseChainChannelTest, TheDesktopGameIsOnANormalChannel) {
    engine::testkit::Harness h;
    EXPECT_EQ(UChannelID::Current(), "0000000");
    for (bool test : {UChannelID::IsTestChannel(), UChannelID::IsQihoo(), UChannelID::IsBaidu(), UChannelID::IsOppo(),
                      UChannelID::IsCM(), UChannelID::IsCMMM(), UChannelID::IsCU(), UChannelID::IsCT(),
                      UChannelID::Is4399(), UChannelID::IsHuawei(), UChannelID::IsVIVO(), UChannelID::IsPPS(),
                      UChannelID::IsAliOS(), UChannelID::IsOperators()})
        EXPECT_FALSE(test);
    EXPECT_EQ(KVXSDK::user(), nullptr);
    // Off the device the channel is settled without a call to Java.
    EXPECT_TRUE(engine::JavaSide::Calls().empty());
    // The channel can also come from the build settings. They are cleared afterwards, so later
    // tests are back on the default.
    engine::BuildSettings::Set("channel", "9999999");
    EXPECT_TRUE(UChannelID::IsTestChannel());
    engine::BuildSettings::Clear();
}

// The game on the stand-in device: the boot scene, the game's confirmation answering yes.
class DeviceRoadTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::AccountStandIn::Scope account;
    engine::PaymentStandIn::Scope store;
    engine::LogApiStandIn::Scope logs;
    Answers answers;
    std::vector<bool> heard;

    // The platform is set before the boot scene loads, so the scene's objects see a device. Tests
    // also call this again after h.Restart() to play the next start of the game.
    void SetUp() override {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::SceneManager::LoadScene(0);
        h.Frame();
        SDKSupport::initSDK([](int, int, int, float, const std::string&, std::function<void(bool)> answer) {
            answer(true);
        });
        DataManager::Init();
    }
    // Buys the way the game does. The 42 comes back as setChargePath in the charge log, and heard
    // gets one entry for each answer.
    void Buy(int pack) {
        DataManager::dealPay(UDataManager::GetValueById(pack), UDealPayReason::购买,
                             [this](bool ok) { heard.push_back(ok); }, 42, 1);
    }
    // Copies the log records of one kind: 1 for levels played, 2 for diamonds spent and 3 for
    // charges.
    static std::vector<LogApiStandIn::Record> Records(int kind) {
        std::vector<LogApiStandIn::Record> out;
        for (auto& r : LogApiStandIn::records())
            if (r.kind == kind) out.push_back(r);
        return out;
    }
};

TEST_F(DeviceRoadTest, APackIsBoughtThroughJavaAndGrantedOnce) {
    EXPECT_EQ(UChannelID::Current(), engine::AccountStandIn::kChannelId);
    EXPECT_FALSE(UChannelID::IsTestChannel());
    ASSERT_EQ(PaymentStandIn::products().size(), 2u);
    EXPECT_EQ(PaymentStandIn::products()[0].size(), 14u);

    DataManager::setCount(kDiamond, 0);
    Buy(20001);
    auto calls = engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy");
    ASSERT_EQ(calls.size(), 1u);
    // The exact text matters because Java gets it as one string: the charge point and the price
    // are text, while month is a number.
    EXPECT_EQ(calls[0].args[0].As<std::string>("test"),
              R"({"cId":"9","month":0,"type":"gp","code":"kitchen.charge.9","price":"4.99","name":"厨师大礼包"})");
    EXPECT_EQ(calls[0].args[1].As<bool>("test"), false);
    // The name of the object Java answers to. Its last ten characters, "DoCharge_9", carry the
    // charge point.
    const std::string receiver = calls[0].args[2].As<std::string>("test");
    EXPECT_EQ(receiver.rfind("U3DPayCallback_", 0), 0u);
    EXPECT_EQ(receiver.substr(receiver.size() - 10), "DoCharge_9");
    // Nothing is heard inside the call itself; the answer arrives with the frames that follow.
    EXPECT_TRUE(heard.empty());

    h.Frames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(DataManager::getCount(kDiamond), 200);
    EXPECT_FLOAT_EQ(UPlayerUtils::GetFloat("L_Pay_TotalPay", 0), 4.99f);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_9", 0), 1);
    // The store layer keeps a total of its own, and it must agree with the stored one.
    EXPECT_FLOAT_EQ(KVXSDKPAY::IPayment::TotalPay(), 4.99f);
    auto charges = Records(3);
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].Field("setChargeId").As<int32_t>("test"), 9);
    EXPECT_EQ(charges[0].Field("setChargeHeroId").As<std::string>("test"), "1_20001");
    EXPECT_FLOAT_EQ(charges[0].Field("setChargeMoney").As<float>("test"), 4.99f);
    EXPECT_EQ(charges[0].Field("setChargePath").As<int32_t>("test"), 42);

    // Answered twice: granted once. Refused: nothing.
    PaymentStandIn::Script({PaymentStandIn::Answer::Twice, PaymentStandIn::Answer::Fail});
    Buy(20003);
    h.Frames(2);
    Buy(20002);
    h.Frames(2);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
    // 200 from the first pack and 50 from 20003; granting both of its answers would give 300.
    EXPECT_EQ(DataManager::getCount(kDiamond), 250);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_10", 0), 1);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_11", 0), 0);
    // One charge log for each of the two paid packs and none for the refusal.
    EXPECT_EQ(Records(3).size(), 2u);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "a second answer (OnSuccess"));

    // After a restart the values come from the store, so this shows that the grants were saved and
    // not merely held in memory.
    h.Restart();
    EXPECT_EQ(DataManager::getCount(kDiamond), 250);
    EXPECT_FLOAT_EQ(UPlayerUtils::GetFloat("L_Pay_TotalPay", 0), 4.99f + 1.99f);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_9", 0), 1);
}

TEST_F(DeviceRoadTest, ALateSuccessSettlesItsOwnPurchaseOnly) {
    PaymentStandIn::Script({PaymentStandIn::Answer::Held, PaymentStandIn::Answer::Never});
    DataManager::setCount(kDiamond, 0);
    Buy(20002);  // held by the store
    // One frame more than 3 s, after which a waiting purchase no longer blocks a new one.
    h.Frames(3 * 64 + 1);
    Buy(20004);  // never answered
    ASSERT_EQ(engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy").size(), 2u);
    // One purchase was held, so one answer is let go, and it comes while 20004 is the current
    // purchase.
    EXPECT_EQ(PaymentStandIn::Release(), 1);
    h.Frames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(DataManager::getCount(kDiamond), 100);  // pack 20002, not 20004's 120
    EXPECT_EQ(DataManager::getCount(107), 2);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_11", 0), 1);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_12", 0), 0);
    // Settling the older purchase must not clear the newer one's waiting state.
    EXPECT_FALSE(UPay::IsCanPay());  // 20004 is still pending
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "late result"));
}

TEST_F(DeviceRoadTest, ACoinShortfallIsBoughtThenTheUpgradeIsPaid) {
    // 10 coins do not cover the upgrade, so dealPay first buys a coin pack, charge point 8, and
    // then pays the upgrade from it without being asked again.
    DataManager::setCount(kChapterCoins, 10);
    DataManager::setLevel(10002, 1);
    const int level = 1;
    DataManager::dealPay(UDataManager::GetValueById(10002), UDealPayReason::升级,
                         [this](bool ok) { heard.push_back(ok); }, 8, 1);
    auto calls = engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].args[0].As<std::string>("test").find(R"("cId":"8")"), std::string::npos);
    h.Frames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
    const auto row = UPay::GetPayConfigItem(10002, level + 1, UDealPayReason::升级, true);
    ASSERT_NE(row, nullptr);
    // The pack's 500 coins are added and the price taken within the same purchase: 10 + 500 less
    // the row's coins.
    EXPECT_EQ(DataManager::getCount(kChapterCoins), 10 + 500 - row->priceInCoin);
    EXPECT_EQ(DataManager::getLevel(10002, 0), level + 1);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_8", 0), 1);
}

TEST_F(DeviceRoadTest, AKillInTheMiddleOfAGrantLeavesAllOfItOrNone) {
    // The child needs a store on disk, because one in memory would vanish with the process and
    // leave the parent nothing to look at.
    const std::filesystem::path file = std::filesystem::path(h.dataDir()) / "grant.db";
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child leaves through _exit, so it runs neither the fixture's teardown nor gtest's own
    // reporting a second time.
    if (child == 0) {
        if (!engine::Settings::Open(file)) ::_exit(1);
        // The pack's second reward is never written: the process dies right after the first.
        DataManager::addListener(&file, [](int id) {
            // SIGKILL cannot be caught, so nothing gets a chance to be written or tidied up on the
            // way out.
            if (id == 150) ::kill(::getpid(), SIGKILL);
        });
        Buy(20001);
        h.Frames(2);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves that the kill took place. A child that could not open the file, or that finished the
    // grant, would have left through _exit, and the checks below would then mean nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(engine::Settings::Open(file));
    // The total, the success count and both rewards must agree: all there or all missing. At this
    // point of the grant it has to be missing.
    const bool paid = UPlayerUtils::HasKey("L_Pay_TotalPay");
    EXPECT_FALSE(paid);  // killed inside the grant's step
    EXPECT_EQ(UPlayerUtils::HasKey("pay_success_times_9"), paid);
    EXPECT_EQ(DataManager::getCount(kDiamond) > 0, paid);
    EXPECT_EQ(DataManager::getCount(150) > 0, paid);
    // Back to a store in memory, so the file is no longer in use when the test ends.
    engine::Settings::OpenInMemory();
}

// A full disk: a purchase that cannot even be recorded never reaches the store; one whose grant
// cannot be stored is answered as failed, and the paid order the store hands back at the next
// start is granted then, once, with its totals and count.
TEST_F(DeviceRoadTest, AGrantThatCannotBeStoredFailsAndTheHandedBackOrderIsGrantedOnce) {
    DataManager::setCount(kDiamond, 0);
    // Full before the purchase starts: its order has to be recorded first, and as that fails, Java
    // is never asked. The refusal also leaves no purchase pending, so the next one can start at
    // once.
    engine::Settings::SetFullForTest(true);
    Buy(20001);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_TRUE(engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy").empty());
    EXPECT_TRUE(UPay::IsCanPay());

    engine::Settings::SetFullForTest(false);
    // Held, so the purchase is recorded while there is still room and the answer can be let go
    // after the disk has filled.
    PaymentStandIn::Script({PaymentStandIn::Answer::Held});
    Buy(20001);
    engine::Settings::SetFullForTest(true);  // the disk fills while the store charges
    ASSERT_EQ(PaymentStandIn::Release(), 1);
    h.Frames(2);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "the grant of charge point 9 could not be stored")) << h.log.Text();
    // The store's own text of the paid order, kept here to be handed back after the restart.
    const std::string order = PaymentStandIn::purchases().back().json;
    engine::Settings::SetFullForTest(false);

    h.Restart();
    // Nothing of the failed grant was kept, neither the diamonds nor either of the totals.
    EXPECT_EQ(DataManager::getCount(kDiamond), 0);
    EXPECT_FALSE(UPlayerUtils::HasKey("L_Pay_TotalPay"));
    EXPECT_FLOAT_EQ(KVXSDKPAY::IPayment::TotalPay(), 0.f);
    SetUp();  // the next start, up to the game loaded
    engine::AccountStandIn::SendOrders(order);
    engine::AccountStandIn::SendOrders(order);  // handed back twice
    engine::AccountStandIn::SendOrders(R"({"cId":"10"})");  // never bought
    // The frame delivers the orders sent above, and ListenForMissingOrders then settles them.
    h.Frame();
    UPayment::Instance()->ListenForMissingOrders();
    // The first copy of the order uses up the waiting record, so the second finds none and is
    // refused with an error. Charge point 10 was not bought at all and is refused the same way.
    EXPECT_EQ(DataManager::getCount(kDiamond), 200);
    EXPECT_EQ(DataManager::getCount(150), 2);
    EXPECT_FLOAT_EQ(UPlayerUtils::GetFloat("L_Pay_TotalPay", 0), 4.99f);
    EXPECT_FLOAT_EQ(KVXSDKPAY::IPayment::TotalPay(), 4.99f);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_9", 0), 1);
    EXPECT_TRUE(PlayerDataManager::IsAlredyBuyCharge(EnumManager::ItemID::厨师大礼包));  // scored as bought
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "charge point 9, paid at an earlier start, is granted now"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "no purchase of charge point 9 waits for its grant"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "no purchase of charge point 10 waits for its grant"));

    // A further start must find the late grant saved, and must not grant it again.
    h.Restart();
    EXPECT_EQ(DataManager::getCount(kDiamond), 200);
    EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_9", 0), 1);
}

// A second purchase of a charge point made once the first had waited past the busy time: however
// the second is answered, the first's order still waits, and handed back at the next start it
// grants the first's rewards, once.
TEST_F(DeviceRoadTest, ASecondPurchaseOfAChargePointKeepsTheFirstsOrder) {
    for (PaymentStandIn::Answer second : {PaymentStandIn::Answer::Success, PaymentStandIn::Answer::Fail}) {
        const bool paid = second == PaymentStandIn::Answer::Success;
        SCOPED_TRACE(paid ? "the second paid" : "the second refused");
        // Each pass needs a clean beginning: an empty store, and then the game started anew on it.
        h.Restart();
        engine::Settings::DeleteAll();
        SetUp();
        heard.clear();
        PaymentStandIn::Script({PaymentStandIn::Answer::Never, second});
        DataManager::setCount(kDiamond, 0);
        Buy(20001);
        // Just over 3 s, so the first purchase, which never gets an answer, stops blocking the
        // second.
        h.Frames(3 * 64 + 1);
        Buy(20001);
        h.Frames(2);
        ASSERT_EQ(engine::JavaSide::CallsTo(PaymentStandIn::kClass, "Buy").size(), 2u);
        // One entry, and it belongs to the second purchase; the first has still heard nothing.
        EXPECT_EQ(heard, std::vector<bool>{paid});
        EXPECT_EQ(DataManager::getCount(kDiamond), paid ? 200 : 0);

        // The front is the first purchase, the one left unanswered; the second may be paid already
        // and must not be granted again through this order.
        const std::string order = PaymentStandIn::purchases().front().json;
        h.Restart();
        SetUp();
        engine::AccountStandIn::SendOrders(order);
        engine::AccountStandIn::SendOrders(order);
        h.Frame();
        UPayment::Instance()->ListenForMissingOrders();
        // With the second paid, 200 + 200 = 400 and two successes; with it refused, 0 + 200 = 200
        // and one. Granting both copies of the order would add another 200.
        EXPECT_EQ(DataManager::getCount(kDiamond), paid ? 400 : 200);
        EXPECT_EQ(UPlayerUtils::GetInt("pay_success_times_9", 0), paid ? 2 : 1);
    }
}

TEST_F(DeviceRoadTest, LogsOfSpendingPagesAndLevels) {
    // The top page is -1 before a page was ever added, but 0 once the last one has been removed.
    EXPECT_EQ(ULogPageManager::Instance().TopPageId(), -1);
    ULogPageManager::Instance().Add(5);
    ULogPageManager::Instance().Add(7);
    ULogPageManager::Instance().Remove(7);
    EXPECT_EQ(ULogPageManager::Instance().TopPageId(), 5);
    ULogPageManager::Instance().Remove(5);
    EXPECT_EQ(ULogPageManager::Instance().TopPageId(), 0);

    // Enough for two purchases at 50, one online here and one offline below.
    DataManager::setCount(kDiamond, 100);  // the rescue offer's more customers, 50 diamonds
    UPay::Buy(nullptr, 16002, 1, 6, true, answers.Record(), true);
    auto consumes = Records(2);
    ASSERT_EQ(consumes.size(), 1u);
    const auto& c = consumes[0];
    EXPECT_EQ(c.Field("setConsumeHeroId").As<std::string>("test"), "1_16002");
    EXPECT_EQ(c.Field("setConsumeCardNum").As<int32_t>("test"), 1);
    EXPECT_EQ(c.Field("setConsumeItemId").As<int32_t>("test"), 16002);
    EXPECT_EQ(c.Field("setConsumeDiamondNum").As<int32_t>("test"), 50);
    EXPECT_EQ(c.Field("setConsumePath").As<int32_t>("test"), 6);
    EXPECT_EQ(c.Field("setConsumeMaxLevel").As<int32_t>("test"), KVXSDK::mInf()->GetGameLevel(true));

    engine::Device::SetNetworkReachability(engine::NetworkReachability::NotReachable);
    h.log.Clear();
    UPay::Buy(nullptr, 16002, 1, 6, true, answers.Record(), true);
    // Being offline does not stop the purchase: the second 50 are spent and the count reaches 0.
    EXPECT_EQ(DataManager::getCount(kDiamond), 0);
    EXPECT_EQ(Records(2).size(), 1u);  // offline: spent, not sent, nothing logged about it
    EXPECT_FALSE(h.log.Contains("日志数据不规范"));
    // Back online, or the level log below would not be sent either.
    engine::Device::SetNetworkReachability(engine::NetworkReachability::ViaLocalArea);

    USDKUtils::ULogSender::SendGameOverLog(true, 0, -0.5f, 2.9f, 61, 30);
    auto plays = Records(1);
    ASSERT_EQ(plays.size(), 1u);
    // 2.9 goes out as 2: the fraction is cut off, not rounded.
    EXPECT_EQ(plays[0].Field("setDeathScore").As<int32_t>("test"), 2);
    EXPECT_EQ(plays[0].Field("setDeathDistance").As<int32_t>("test"), 0);
    EXPECT_EQ(plays[0].Field("setDeathResult").As<int32_t>("test"), 1);
    EXPECT_EQ(plays[0].Field("setDeathGameTime").As<int32_t>("test"), 61);
    EXPECT_EQ(plays[0].Field("setDeathCoinCollection").As<int32_t>("test"), 30);
}

TEST(PurchaseChainDetailsTest, RequestTextsAndProductDetails) {
    engine::testkit::Harness h;
    GP_ChargeItem item;
    item.chargeIndex = 12;
    item.chargeAmount = 0.99f;
    item.chargeName = "p.12";
    item.chargeDesc = "十二";
    EXPECT_EQ(KVXSDKPAY::IPayment::getPayData(item),
              R"({"cId":"12","month":0,"type":"gp","code":"p.12","price":"0.99","name":"十二"})");
    // 9 is not a store the request knows, so its type becomes an empty text instead of a wrong
    // name.
    item.mType = static_cast<EnumChargeType>(9);
    EXPECT_EQ(KVXSDKPAY::IPayment::getPayDic(item)["type"], "");

    // Without a cIndex the charge index is -1. The micros come as text and are millionths of the
    // price, so 1000000 shows as "USD 1" without decimals and 1230000 as "USD 1.23".
    SkuDetails detail(nlohmann::json{{"productId", "p"}, {"price_amount_micros", "1000000"}, {"price_currency_code", "USD"}});
    EXPECT_EQ(detail.mChargeIndex, -1);
    EXPECT_EQ(detail.getDisplayPrice(), "USD 1");
    detail.mPriceAmountMicros = 1230000;
    EXPECT_EQ(detail.getDisplayPrice(), "USD 1.23");
    // The charge index is read ahead of the price and the title after it, so the unreadable price
    // keeps the 7 and loses the title.
    SkuDetails broken(nlohmann::json{{"cIndex", "7"}, {"price_amount_micros", "lots"}, {"title", "t"}});
    EXPECT_EQ(broken.mChargeIndex, 7);  // read before the bad number; the rest stays unset
    EXPECT_EQ(broken.mTitle, "");
}

TEST_F(DeviceRoadTest, DetailsAndTheAccountServicesOfTheStoreLayer) {
    const SkuDetails* got = nullptr;
    SkuDetails kept;
    KVXSDK::GetChargeDetail(9, [&](const SkuDetails* d) {
        // The details are copied inside the callback, so the checks below do not lean on the
        // pointer staying valid; a null one leaves got unset and fails the ASSERT.
        if (d) kept = *d, got = &kept;
    });
    h.Frames(2);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(kept.mChargeIndex, 9);
    EXPECT_EQ(kept.mChargeId, "kitchen.charge.9");
    EXPECT_EQ(kept.getDisplayPrice(), "USD 4.99");
    // Answers in the call itself, without frames, now that the store's details have come in. A
    // charge point that does not exist gives no value.
    auto immediate = KVXSDK::getChargeDetailImmediate(9);
    ASSERT_TRUE(immediate.has_value());
    EXPECT_EQ(immediate->mPrice, "4.99");  // the store gave none: the table's amount
    EXPECT_FALSE(KVXSDK::getChargeDetailImmediate(99).has_value());

    UPaymentSDK* paySDK = UPayment::Instance()->paySDK.get();
    ASSERT_NE(paySDK, nullptr);
    EXPECT_FALSE(paySDK->GetHelp().empty());
    EXPECT_FALSE(paySDK->GetAbout().empty());
    // Leaving the game does two things: Java is told once, and the app itself is asked to quit.
    paySDK->exitGame();
    EXPECT_EQ(engine::JavaSide::CallsTo(engine::AccountStandIn::kClass, "exitGame").size(), 1u);
    EXPECT_TRUE(engine::Device::QuitRequested());
}

// No platform is set here, so the details come from the game's own table and arrive without
// waiting for frames.
TEST(PurchaseChainDetailsTest, TheEditorBuildsDetailsFromTheChargePointTable) {
    engine::testkit::Harness h;
    engine::SceneManager::LoadScene(0);
    h.Frame();
    std::map<int, SkuDetails> details;
    KVXSDK::GetChargesDetail([&](const std::map<int, SkuDetails>* d) {
        if (d) details = *d;
    });
    ASSERT_EQ(details.size(), 14u);
    EXPECT_EQ(details[9].mPrice, "US$4.99");
    // Has to be exact: 4.99f is a little below 4.99, and cutting off its product with a million in
    // double precision would give 4989999.
    EXPECT_EQ(details[9].mPriceAmountMicros, 4990000);
    EXPECT_EQ(details[9].mDescription, "厨师大礼包");
}

}  // namespace
