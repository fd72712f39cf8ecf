// The account SDK's messages to "JavaCallback11" and "SDKLinkUI", the game's callback object and
// the synchronous query proxy Java calls from its own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/LogApiStandIn.h"
#include "engine/java/PaymentStandIn.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPanelManager.h"
#include "level/LevelInfoManager.h"
#include "sdk/KVXSDK.h"
#include "sdk/KVXSDKCallbackImpl.h"
#include "sdk/SDKCallbackInf.h"
#include "sdk/SDKGetterInf.h"
#include "sdk/SDKLinkUI.h"
#include "sdk/SDKSupport.h"
#include "sdk/UPellary.h"
#include "sdk/URank.h"
#include "sdk/pay/IPayment.h"
#include "tests/sdk/SdkFakes.h"

namespace {

using sdktest::RecordingCallback;

// A device start without the account class: the receiver gets the core's callback object.
class SDKCallbacksTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    // The test keeps its own pointer to the object it hands to Init, so it can read what arrived
    // and change what the callback answers.
    std::shared_ptr<RecordingCallback> callback = std::make_shared<RecordingCallback>();

    void SetUp() override {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        KVXSDK::Init(callback);
    }
    // The result tells that the message found its receiver, not that its content was accepted: the
    // reward test asserts true even for "not json".
    bool Send(const std::string& method, const std::string& text) {
        return engine::Messages::SendNow(SDKCallbackInf::kObjectName, method, text);
    }
};

// The arguments follow the order of a message entry, type_item_count, while GRewardItem takes the
// item, the count and then the type. "1_2_3" is therefore Item(1, 2, 3, ...) here and {2, 3, 1,
// ...} in the struct.
GRewardItem Item(int typeId, int itemId, int count, GRewardType type) { return GRewardItem{itemId, count, typeId, type}; }

TEST_F(SDKCallbacksTest, RewardMessagesAndTheirEntries) {
    using T = GRewardType;
    // An items value of nullopt means the callback came without a list, which is different from an
    // empty list; called says whether it came at all.
    struct Case {
        std::string message;
        bool called;
        std::optional<std::vector<GRewardItem>> items;
    };
    // For type 3 the middle number picks the meaning: 1 unlocks up to a given level, 0 the levels
    // after, -1 all levels, and 5 counts as an added item. An unknown type 9 keeps its numbers,
    // "a_b_c" becomes three zeros of unknown type, and "1_7" gets the count 0. A bad entry does
    // not drop the others.
    const Case cases[] = {
        {R"({"status":0,"data":["1_2_3"]})", false, std::nullopt},
        {R"({"status":"0","data":["1_2_3"]})", false, std::nullopt},
        {R"({"status":"1"})", true, std::nullopt},  // no "data": one call without a list
        {R"({"status":1,"data":"1_2_3"})", true, std::nullopt},
        {R"({"status":1,"data":["1_2_3","2_4_5","3_1_9","3_0_9","3_-1_0","3_5_1","9_1_1","a_b_c"]})", true,
         std::vector<GRewardItem>{Item(1, 2, 3, T::添加物品), Item(2, 4, 5, T::升级物品), Item(3, 1, 9, T::解锁到指定关卡),
                                  Item(3, 0, 9, T::解锁后面关卡), Item(3, -1, 0, T::开启全关卡), Item(3, 5, 1, T::添加物品),
                                  Item(9, 1, 1, T::类型未知), Item(0, 0, 0, T::类型未知)}},
        {R"({"status":1,"data":["1_7"]})", true, std::vector<GRewardItem>{Item(1, 7, 0, T::添加物品)}},
        {"", false, std::nullopt},
        {"not json", false, std::nullopt},
        {"[1,2]", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared for each row, so a size of 0 or 1 speaks about this message alone.
        callback->serverData.clear();
        ASSERT_TRUE(Send("giveUserReward", c.message));
        ASSERT_EQ(callback->serverData.size(), c.called ? 1u : 0u);
        if (!c.called) continue;
        // The callback gets the raw message beside the parsed entries.
        EXPECT_EQ(callback->serverData[0].first, c.message);
        EXPECT_EQ(callback->serverData[0].second, c.items);
    }
    // Both lines are looked for among the errors. The first comes from a row refused for its
    // status, the second introduces the data that was parsed.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "SDKCallbackInf giveUserReward:{\"status\":0"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "解析出来的数据 = "));
}

// A reduction is not JSON but one "item_count" text. It names no type, so "1001_3" gives type id 0
// with item 1001 and count 3.
TEST_F(SDKCallbacksTest, ReductionsCountsModesPagesAndRedeemResults) {
    Send("reduceUserItems", "1001_3");
    Send("reduceUserItems", "");
    Send("reduceUserItems", "2_x");  // not a count: dropped
    ASSERT_EQ(callback->serverData.size(), 1u);
    EXPECT_EQ(callback->serverData[0].first, "1001_3");
    EXPECT_EQ(callback->serverData[0].second, std::vector<GRewardItem>{Item(0, 1001, 3, GRewardType::消耗物品)});

    Send("onMailCountChanged", "4");
    // A text that is no number is dropped, not read as 0, so a garbled message cannot wipe out the
    // count shown.
    Send("onMailCountChanged", "four");
    EXPECT_EQ(callback->mailCounts, std::vector<int>{4});
    Send("UseUIMode", "2");
    // An empty mode is dropped in the same way.
    Send("UseUIMode", "");
    EXPECT_EQ(callback->modes, std::vector<int>{2});
    Send("jumpPage", "shop");
    EXPECT_EQ(callback->pages, std::vector<std::string>{"shop"});
    Send("commonMethod", R"({"method":"m","param":"p"})");
    // There is nothing to check for this text beyond its being survived; the log line below
    // belongs to the message before it.
    Send("commonMethod", "junk");
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "SDKCallbackInf commonMethod:m,p"));

    // The reduction from above is still recorded, and the empty check below would fail on it.
    callback->serverData.clear();
    // Empty text, text that is no JSON, and a status of 0 as text or as number each give one tip
    // and no reward.
    for (const char* refused : {"", "oops", R"({"status":"0"})", R"({"status":0})"}) Send("onGotCDKey", refused);
    EXPECT_EQ(callback->tips, std::vector<std::string>(4, "Invalid Code"));
    EXPECT_TRUE(callback->serverData.empty());
    // A valid code takes the reward path, raw message included, and adds no tip, so the tips stay
    // at four.
    const std::string valid = R"({"status":1,"data":["1_1_10"]})";
    Send("onGotCDKey", valid);
    ASSERT_EQ(callback->serverData.size(), 1u);
    EXPECT_EQ(callback->serverData[0].first, valid);
    EXPECT_EQ(callback->tips.size(), 4u);
}

// The object is used directly here, without being handed to the SDK. Its answers do not depend on
// game state, so they can be compared with fixed values.
TEST_F(SDKCallbacksTest, TheDefaultCallbackLogsAndAnswersFixedValues) {
    DefaultSDKCallback fallback;
    fallback.OnMailCountChanged(2);
    fallback.ShowTips("hi");
    EXPECT_EQ(fallback.GetUserData(), "");
    EXPECT_EQ(fallback.GetMaxScore(), 1);
    EXPECT_EQ(fallback.GetGameLevel(true), 1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "OnMailCountChanged:2"));
    // Tips are logged as errors, the mail count as a plain log line.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "ShowTips:hi"));
}

TEST_F(SDKCallbacksTest, TheGamesCallbackReadsTheGameAndShowsTips) {
    // The fake game data has to stay alive while the callback is asked, since it supplies the two
    // level numbers below.
    sdktest::FakeGameData data;
    data.passed = 12;
    data.current = 13;
    std::vector<std::string> tips;
    // Tips travel through the panel manager's event, so the manager and its subscriber must be
    // there before ShowTips is called.
    auto* panels = engine::GameObject::Create("Panels")->AddComponent<UPanelManager>();
    panels->SubscribeShowTipEvent([&](const std::string& tip) { tips.push_back(tip); });
    KVXSDKCallbackImpl game;
    // The flag picks the level: true asks for the passed one, 12, and false for the current one,
    // 13.
    EXPECT_EQ(game.GetGameLevel(true), 12);
    EXPECT_EQ(game.GetGameLevel(false), 13);
    EXPECT_EQ(game.GetUserData(), "");
    // Compared with the rank's own value instead of a number, so the check follows whatever
    // distance is stored.
    EXPECT_EQ(game.GetMaxScore(), URank::highestDistance());
    game.ShowTips("Invalid Code");
    EXPECT_EQ(tips, std::vector<std::string>{"Invalid Code"});
}

// On a device the receiver object "SDKLinkUI" comes after the bridge component's object of the same
// name: each message reaches the one that takes its method.
TEST_F(SDKCallbacksTest, SDKLinkUIReceivesWhatTheBridgeComponentDoesNot) {
    SDKLinkUI* link = SDKLinkUI::Instance();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->gameObject()->name(), "SDKLinkUI");
    // The link object works on the same interface as the SDK's user, which is why its direct calls
    // further down end in the callback this fixture passed to Init.
    EXPECT_EQ(link->inf(), KVXSDK::user()->getInf());

    std::vector<std::string> uploads, ranks;
    link->uploadRankCB = [&](const std::string& s) { uploads.push_back(s); };
    link->getRanksDataCB = [&](const std::string& s) { ranks.push_back(s); };
    engine::Messages::SendNow("SDKLinkUI", "OnUploadRankScoreResultReceiver", "u1");
    engine::Messages::SendNow("SDKLinkUI", "OnUploadRankScoreResultReceiver", "u2");  // the action stays
    engine::Messages::SendNow("SDKLinkUI", "OnGetRankDataResultReceiver", "r");
    EXPECT_EQ(uploads, (std::vector<std::string>{"u1", "u2"}));
    EXPECT_EQ(ranks, std::vector<std::string>{"r"});

    // Called as methods this time, not by message. The second has a good status but no data, and
    // still counts as one call, so two are expected.
    link->reduceUserItems("5_1");
    link->AddItem(R"({"status":"1"})");
    ASSERT_EQ(callback->serverData.size(), 2u);
    // The text sent along plays no part in the number passed on.
    engine::Messages::SendNow("SDKLinkUI", "getNeverReadMailNum", "ignored");
    EXPECT_EQ(callback->mailCounts, std::vector<int>{0});  // no account class: 0

    std::vector<std::string> orders;
    // An empty order must not be stored: the list below holds order-1 alone.
    engine::Messages::SendNow("SDKLinkUI", "KVXMissionOrders", "");  // only logged
    engine::Messages::SendNow("SDKLinkUI", "KVXMissionOrders", "order-1");
    EXPECT_EQ(KVXSDK::missOrdersBeforeEventReg(), std::vector<std::string>{"order-1"});
    // An order that came before anyone listened is kept and handed over on subscribing. The new
    // listener thus gets order-1 first and order-2 when it arrives.
    KVXSDK::AddOnKVXMissOrderEvent([&](const std::string& o) { orders.push_back(o); });
    engine::Messages::SendNow("SDKLinkUI", "KVXMissionOrders", "order-2");
    EXPECT_EQ(orders, (std::vector<std::string>{"order-1", "order-2"}));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "KVXMissionOrders>>>>order-2"));

    int heard = 0;
    engine::Messages::SendNow("SDKLinkUI", "RefuseStoragePermission", "");
    // The refusal is remembered although nobody was listening, and the listener added next depends
    // on that.
    EXPECT_TRUE(KVXSDK::isAlreadyRefuseStoragePermission());
    KVXSDK::AddOnRefuseStoragePermissionEvent([&] { ++heard; });
    EXPECT_EQ(heard, 1);  // a listener that subscribes after the refusal hears it at once
    engine::Messages::SendNow("SDKLinkUI", "RefuseStoragePermission", "");
    EXPECT_EQ(heard, 2);
}

// Java asks from its own thread while the main thread steps frames that change what it reads.
TEST_F(SDKCallbacksTest, QueriesFromJavasThreadAnswerWellFormedSnapshots) {
    SDKGetterInf getter;
    h.Frame();
    EXPECT_EQ(getter.getUserData(), "bag");
    // ordered_json keeps the keys in the order of the text, whereas plain json would sort them and
    // hide a change in their order.
    nlohmann::ordered_json first = nlohmann::ordered_json::parse(getter.GetActivityNeedDataJson());
    std::vector<std::string> keys;
    for (auto& [key, value] : first.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"score", "dropCount", "level", "dayCharge", "totalPrice"}));
    EXPECT_EQ(first["score"], 7);
    EXPECT_EQ(first["dropCount"], "bag");
    EXPECT_EQ(first["level"], 3);
    EXPECT_EQ(first["dayCharge"], 0);  // before any purchase
    EXPECT_EQ(first["totalPrice"], 0);
    KVXSDKPAY::IPayment::SetTodayPay(6.5f);
    KVXSDKPAY::IPayment::SetTotalPay(30);
    // The new sums are set first and a frame runs before the next query, so the answer has had its
    // chance to take them up.
    h.Frame();
    nlohmann::json paid = nlohmann::json::parse(getter.GetActivityNeedDataJson());
    // 6.5 has an exact float value, so it can be compared without a tolerance.
    EXPECT_EQ(paid["dayCharge"], 6.5);
    EXPECT_EQ(paid["totalPrice"], 30.0);

    std::atomic<bool> stop{false};
    // The thread just counts faults and queries; the main thread does the asserting. Both counters
    // are atomic because both threads use them.
    std::atomic<int> bad{0}, asked{0};
    std::thread java([&] {
        while (!stop) {
            // With exceptions turned off, a broken answer parses to a discarded value, which
            // is_object() then rejects. An exception leaving the thread's function would end the
            // whole process.
            nlohmann::json answer = nlohmann::json::parse(getter.Invoke<std::string>("GetActivityNeedDataJson"), nullptr, false);
            // The levels start at 3 and rise, so a smaller one is wrong. The order of the
            // conditions matters, since "level" may be looked up just in an object.
            if (!answer.is_object() || !answer["level"].is_number_integer() || answer["level"] < 3) ++bad;
            // rfind with position 0 tests for a prefix, so "bag" and "bag17" both pass.
            if (getter.Invoke<std::string>("getUserData").rfind("bag", 0) != 0) ++bad;
            ++asked;
        }
    });
    // The loop goes on until there have been 200 frames and 50 queries, so a thread that starts
    // late still overlaps with changing data.
    for (int frame = 0; frame < 200 || asked < 50; ++frame) {
        callback->passedLevel = 3 + frame;
        callback->userData = "bag" + std::to_string(frame);
        h.Frame();
    }
    // The flag must be set before the join, or the thread would never leave its loop.
    stop = true;
    java.join();
    EXPECT_EQ(bad, 0);
    // The last frame has at least the index 199, which makes the level at least 202, above the
    // bound of 200.
    EXPECT_GE(nlohmann::json::parse(getter.GetActivityNeedDataJson())["level"], 200);
}

// The same from the game's own callback on the device's boot against the stand-in Java side: the
// main thread buys packs and passes levels; every answer is whole and nothing it reads goes backwards.
TEST(SDKGetterGameTest, JavasThreadSeesTheGameBuyAndPassLevelsInOrder) {
    engine::testkit::Harness h;
    engine::AccountStandIn::Scope account;
    engine::PaymentStandIn::Scope store;
    engine::LogApiStandIn::Scope logs;
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    engine::SceneManager::LoadScene(0);
    h.Frame();
    // The function passed in stands for the payment step and answers true at once.
    SDKSupport::initSDK([](int, int, int, float, const std::string&, std::function<void(bool)> answer) { answer(true); });
    DataManager::Init();
    // No callback was handed over here, so the test first makes sure the SDK holds the game's own
    // one. With another object the levels and sums below would not come from the game.
    ASSERT_NE(dynamic_cast<KVXSDKCallbackImpl*>(KVXSDK::mInf()), nullptr);
    SDKGetterInf getter;

    struct Seen {
        int level = 0;
        double dayCharge = 0, totalPrice = 0;
    };
    std::atomic<bool> stop{false};
    std::atomic<int> asked{0};
    std::vector<std::string> bad;  // read by the main thread after the join only
    // All fields start at 0, so the first answer passes the comparison. After that the Java thread
    // alone reads and writes this object.
    Seen last;
    std::thread java([&] {
        const std::vector<std::string> order{"score", "dropCount", "level", "dayCharge", "totalPrice"};
        while (!stop) {
            const std::string text = getter.Invoke<std::string>("GetActivityNeedDataJson");
            getter.Invoke<std::string>("getUserData");
            nlohmann::ordered_json answer = nlohmann::ordered_json::parse(text, nullptr, false);
            std::vector<std::string> keys;
            if (answer.is_object())
                for (auto& [key, value] : answer.items()) keys.push_back(key);
            // If the answer is no object, keys stays empty and differs from order, and the
            // condition ends before a field is looked up.
            if (keys != order || !answer["level"].is_number_integer() || !answer["dayCharge"].is_number() ||
                !answer["totalPrice"].is_number()) {
                bad.push_back(text);
            } else {
                Seen now{answer["level"].get<int>(), answer["dayCharge"].get<double>(), answer["totalPrice"].get<double>()};
                // Equal values are fine, because the thread may ask several times between two
                // changes.
                if (now.level < last.level || now.dayCharge < last.dayCharge || now.totalPrice < last.totalPrice)
                    bad.push_back(text);
                // Updated even after a step backwards, so one drop is reported once and not again
                // for each later answer.
                last = now;
            }
            ++asked;
        }
    });
    int paid = 0;
    // After level 30 the loop may run on until 100 queries are through. The level is then held at
    // 30, so the extra rounds repeat the last state.
    for (int level = 1; level <= 30 || asked < 100; ++level) {
        const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(std::min(level, 30));
        if (row) LevelDataSup::SetPassLevelStar(row, 3, false);
        LevelInfoManager::Instance().levelId(std::min(level, 30) + 1);  // the next level chosen
        // Packs are bought at levels 5, 10, 15, 20, 25 and 30. The upper limit keeps that at six
        // purchases however long the loop runs, and each success adds 1 to paid.
        if (level % 5 == 0 && level <= 30)
            DataManager::dealPay(UDataManager::GetValueById(20003), UDealPayReason::购买, [&](bool ok) { paid += ok; }, 42, 1);
        h.Frames(2);
    }
    stop = true;
    java.join();
    EXPECT_EQ(paid, 6);
    // The text after the check is built just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad answers, the first: " << bad.front();
    nlohmann::json end = nlohmann::json::parse(getter.GetActivityNeedDataJson());
    // The number last given to levelId is 30 + 1 = 31.
    EXPECT_EQ(end["level"], 31);
    // Just the sign is checked, so a changed price does not break the test.
    EXPECT_GT(end["totalPrice"].get<double>(), 0);
}

}  // namespace
