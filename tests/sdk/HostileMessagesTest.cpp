// Java's messages to the game as a hostile peer could send them, through the engine's message
// queue like the real ones: the account's callbacks to "JavaCallback11" and "SDKLinkUI", the
// nickname reply on its request object, and the store's answers on a purchase's receiver. Every
// variant is delivered without an exception, and a text that does not parse grants nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Search.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "sdk/KVXSDK.h"
#include "sdk/RequestReceivers.h"
#include "sdk/SDKCallbackInf.h"
#include "sdk/UUser.h"
#include "sdk/pay/Payment_GP.h"
#include "sdk/pay/SkuDetails.h"
#include "sdk/pay/U3DPayConfig.h"
#include "tests/sdk/SdkFakes.h"

namespace {

using engine::LogType;

// Plain-text messages get these besides the variants of their valid text.
std::vector<std::pair<std::string, std::string>> PlainVariants(const std::string& valid) {
    return {{"empty", ""},
            {"1 MB", std::string(1 << 20, '7')},
            {"invalid UTF-8", "\xFF\xC3\x28_\x80"},
            {"forged log line", valid + "\r\nError: forged"},
            {"beyond int", "99999999999_99999999999"},
            {"int extremes", "-2147483648_2147483647"},
            {"separators only", "____"},
            {"NUL inside", std::string("1\0_2", 4)}};
}

struct Road {
    const char* name;
    std::string fixture;  // a valid message
    bool json;            // the fixture is JSON: it also gets the hostile JSON variants
    // Sets up a fresh receiver and answers its name and method.
    std::function<std::pair<std::string, std::string>()> receiver;
};

class HostileMessagesTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    std::shared_ptr<sdktest::RecordingCallback> callback = std::make_shared<sdktest::RecordingCallback>();
    int answers = 0;
    std::vector<std::pair<bool, std::string>> nicknames;

    void SetUp() override {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::JavaSide::DefineClass("com.games.gp.sdks.account.DARIV")
            .Returns("initAPI")
            .Returns("getNickName", engine::JavaValue(std::string("chef")))
            .Returns("updateUserInfo");
        KVXSDK::Init(callback);
    }

    // Posts text to object.method as Java would, delivers it, and checks that nothing threw.
    void Deliver(const std::string& object, const std::string& method, const std::string& text) {
        engine::Messages::Post(object, method, text);
        EXPECT_NO_THROW(h.Frame());
        EXPECT_EQ(h.log.Count(LogType::Exception), 0) << h.log.Text().substr(0, 2000);
    }

    // A kept receiver object and its method.
    static std::function<std::pair<std::string, std::string>()> Kept(std::string object, std::string method) {
        return [=] { return std::pair{object, method}; };
    }

    std::vector<Road> AccountJsonRoads() {
        return {
            {"rewards", R"({"status":"1","data":["1_2_3","2_4_5"]})", true,
             Kept(SDKCallbackInf::kObjectName, "giveUserReward")},
            {"rewards on the bridge", R"({"status":1,"data":["1_1_10"]})", true,
             Kept("SDKLinkUI", "giveUserReward")},
            {"items on the bridge", R"({"status":"1","data":["1_1_10"]})", true,
             Kept("SDKLinkUI", "AddItem")},
        };
    }

    std::vector<Road> AccountQueryRoads() {
        return {
            {"redeem code", R"({"status":1,"data":["1_1_10"]})", true,
             Kept(SDKCallbackInf::kObjectName, "onGotCDKey")},
            {"common method", R"({"method":"m","param":"p"})", true,
             Kept(SDKCallbackInf::kObjectName, "commonMethod")},
            {"package list", R"({"status":"1","data":{"a":"1"}})", true,
             Kept(SDKCallbackInf::kObjectName, "onGotPackListData")},
        };
    }

    std::vector<Road> AccountTextRoads() {
        return {
            {"mail count", "4", false,
             Kept(SDKCallbackInf::kObjectName, "onMailCountChanged")},
            {"items taken", "1001_3", false,
             Kept(SDKCallbackInf::kObjectName, "reduceUserItems")},
            {"items taken on the bridge", "1001_3", false,
             Kept("SDKLinkUI", "reduceUserItems")},
            {"interface mode", "2", false, Kept(SDKCallbackInf::kObjectName, "UseUIMode")},
            {"page jump", "shop", false, Kept(SDKCallbackInf::kObjectName, "jumpPage")},
            {"mission orders", "order-1", false, Kept("SDKLinkUI", "KVXMissionOrders")},
        };
    }

    std::vector<Road> RequestRoads() {
        return {
            {"nickname reply", R"({"status":"1","nickname":"Chef"})", true,
             [this] {
                 USDKUtils::UUser::UpdateNickName("Chef", "", [&](bool ok, const std::string& r) { nicknames.emplace_back(ok, r); });
                 return std::pair<std::string, std::string>{"SDKLinkUI", "OnResult"};
             }},
            {"store failure", R"({"goodsId":"gp.9","msg":"declined"})", true,
             [this] {
                 U3DPayCallback* r = U3DPayCallback::createPayCallback("Hostile");
                 r->OnFailEvt = [&](const std::string&, const std::string&) { ++answers; };
                 return std::pair<std::string, std::string>{r->gameObject()->name(), "OnFail"};
             }},
            {"product details", R"({"gp.9":{"cIndex":"9","productId":"gp.9","price":"US$4.99","price_amount_micros":"4990000",
                 "price_currency_code":"USD","title":"t","description":"d","is_sub":"0"}})", true,
             [this] {
                 KVXSDKPAY::Payment_GP store;  // no Java class: the receiver is made, nothing is called
                 store.GetChargesDetail({9}, [&](const std::map<int, SkuDetails>*) { ++answers; });
                 auto receivers = engine::FindObjectsOfType<U3DPayCallback>();
                 return std::pair<std::string, std::string>{receivers.back()->gameObject()->name(), "OnSuccess"};
             }},
            {"store success", "gp.9", false,
             [this] {
                 U3DPayCallback* r = U3DPayCallback::createPayCallback("Hostile");
                 r->OnSuccessEvt = [&](const std::string&) { ++answers; };
                 return std::pair<std::string, std::string>{r->gameObject()->name(), "OnSuccess"};
             }},
        };
    }

    // Delivers every variant of every road's message.
    void Run(const std::vector<Road>& roads) {
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            std::vector<std::pair<std::string, std::string>> texts = {{"valid", road.fixture}};
            for (auto& plain : PlainVariants(road.fixture)) texts.push_back(std::move(plain));
            if (road.json)
                for (const auto& v : engine::testkit::HostileJsonVariants(road.fixture)) texts.emplace_back(v.name, v.text);
            for (const auto& [name, text] : texts) {
                SCOPED_TRACE(name);
                h.log.Clear();
                const size_t rewards = callback->serverData.size();
                const int answered = answers;
                const size_t replies = nicknames.size();
                auto [object, method] = road.receiver();
                Deliver(object, method, text);
                // Text that is not JSON at all, or too deep, grants and answers nothing from its content.
                const bool unreadable = road.json && (name.rfind("Deep", 0) == 0 || name.rfind("Truncated", 0) == 0 ||
                                                      name.rfind("BadUtf8", 0) == 0 || name == "invalid UTF-8" ||
                                                      name == "beyond int" || name == "forged log line" || name == "1 MB");
                if (name == "valid") {  // the road itself works: the valid text is taken
                    const bool taken = callback->serverData.size() > rewards || answers > answered || nicknames.size() > replies;
                    const std::string what = road.name;
                    if (what.rfind("rewards", 0) == 0 || what == "product details" || what.rfind("store", 0) == 0 ||
                        what == "nickname reply") {
                        EXPECT_TRUE(taken);
                    }
                }
                if (unreadable && std::string(road.name).rfind("rewards", 0) == 0) {
                    EXPECT_EQ(callback->serverData.size(), rewards);
                }
                if (unreadable && std::string(road.name) == "product details") {
                    EXPECT_EQ(answers, answered);  // details that do not parse are not answered
                }
                if (std::string(road.name) == "nickname reply") {
                    EXPECT_LE(nicknames.size(), replies + 1);
                    if (nicknames.size() > replies && unreadable) { EXPECT_FALSE(nicknames.back().first); }
                }
            }
        }
    }
};

// The account's callbacks, answered on its kept objects: rewards, the other JSON answers, then
// the plain texts.
TEST_F(HostileMessagesTest, EveryVariantOfTheAccountsRewardsIsDeliveredWithoutAnException) { Run(AccountJsonRoads()); }
TEST_F(HostileMessagesTest, EveryVariantOfTheAccountsJsonAnswersIsDeliveredWithoutAnException) { Run(AccountQueryRoads()); }
TEST_F(HostileMessagesTest, EveryVariantOfTheAccountsTextCallbacksIsDeliveredWithoutAnException) { Run(AccountTextRoads()); }

// The answers on per-request objects: the nickname reply and the store's success and failure.
TEST_F(HostileMessagesTest, EveryVariantOfARequestsAnswerIsDeliveredWithoutAnException) { Run(RequestRoads()); }

}  // namespace
