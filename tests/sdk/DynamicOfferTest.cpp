// The server-defined offer: reward texts, the offer's JSON answer and the request on both
// platforms.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "sdk/GRewardItem.h"
#include "sdk/IUser.h"
#include "sdk/KVXSDK.h"

namespace {

using engine::JavaArgs;
using engine::JavaSide;
using engine::JavaValue;
using KVXSDKUSER::IUser;
using T = GRewardType;

// StartDevice registers a fake Java class under this name. Leaving it out is how a test gets a
// device whose Java side has no account class.
constexpr const char* kAccount = "com.games.gp.sdks.account.DARIV";

// An answer with the given products ({skuId, gift_content}) and "icon" unless leaveOutIcon.
std::string Answer(const std::vector<std::pair<std::string, std::string>>& products, bool leaveOutIcon = false) {
    // Products are joined with a comma before every one but the first, so no products gives an
    // empty array, which the "empty kac_pic" case relies on. Texts go in unescaped, so a quote in
    // a sku or gift would break the JSON.
    std::string list;
    for (const auto& [sku, gift] : products) {
        if (!list.empty()) list += ",";
        list += R"({"skuId": ")" + sku + R"(", "img_url": "http://x/)" + sku + R"(.png", "gift_content": ")" + gift +
                R"("})";
    }
    return R"({"data": {"countdown": "2026-12-20 23:59:59", "current_time": "2026-12-18 10:00:00", )" +
           std::string(leaveOutIcon ? "" : R"("icon": "http://x/icon.png", )") + R"("kac_pic": [)" + list + "]}}";
}

TEST(GRewardItemTest, RewardTexts) {
    struct Case {
        std::string text;
        // An empty optional means that ParseList refuses the whole text, not just one entry of it.
        std::optional<std::vector<GRewardItem>> items;  // {itemId, count, typeId, type}
    };
    // Entries are split at ";" and their fields at "_", in the order typeId, itemId, count:
    // "1_2_100" becomes item 2, count 100, typeId 1. For typeId 3 the item id also picks the type:
    // -1, 1 and 0 have their own, while 7 falls back to the one typeId 1 gets. An id that is no
    // number reads as 0. A trailing ";" leaves an empty entry, and that or an entry of two fields
    // refuses the list.
    const std::vector<Case> cases = {
        {"1_2_100;2_5_3", std::vector<GRewardItem>{{2, 100, 1, T::添加物品}, {5, 3, 2, T::升级物品}}},
        {"3_-1_0", std::vector<GRewardItem>{{-1, 0, 3, T::开启全关卡}}},
        {"3_1_30", std::vector<GRewardItem>{{1, 30, 3, T::解锁到指定关卡}}},
        {"3_0_5", std::vector<GRewardItem>{{0, 5, 3, T::解锁后面关卡}}},
        {"3_7_5", std::vector<GRewardItem>{{7, 5, 3, T::添加物品}}},
        {"4_2_1", std::vector<GRewardItem>{{2, 1, 4, T::类型未知}}},
        {"1_x_5", std::vector<GRewardItem>{{0, 5, 1, T::添加物品}}},
        {"1_2_100_9", std::vector<GRewardItem>{{2, 100, 1, T::添加物品}}},  // extra fields are ignored
        {"1_2_100;", std::nullopt},
        {"", std::nullopt},
        {"1_2", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::vector<GRewardItem>> items = GRewardItem::ParseList(c.text);
        ASSERT_EQ(items.has_value(), c.items.has_value()) << c.text;
        // The assertion above made both sides agree, so an empty result here was expected and
        // there is nothing to compare. Past this line both optionals can be dereferenced.
        if (!items) continue;
        ASSERT_EQ(items->size(), c.items->size()) << c.text;
        for (size_t i = 0; i < items->size(); ++i) {
            const GRewardItem& got = (*items)[i];
            const GRewardItem& want = (*c.items)[i];
            EXPECT_EQ(std::tie(got.itemId, got.count, got.typeId, got.type),
                      std::tie(want.itemId, want.count, want.typeId, want.type))
                << c.text << " #" << i;
        }
    }
}

// The harness is built anew for each test and holds the log that the parser's warnings and errors
// are checked in.
class DynamicOfferTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
};

TEST_F(DynamicOfferTest, AnAnswerBecomesTheOfferInItsOrder) {
    // The skus are given in reverse alphabetical order, so a parser that sorted them would fail.
    // Of each reward just the item id and count survive: "1_5_3" becomes {5, 3}.
    auto offer = IUser::parseDynamicChargeInfo(Answer({{"sku.b", "1_2_100;1_5_3"}, {"sku.a", "1_7_1"}}));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->icon, "http://x/icon.png");
    EXPECT_EQ(offer->endTime.ToString(), "2026-12-20 23:59:59");
    ASSERT_EQ(offer->skus.size(), 2u);
    EXPECT_EQ(offer->skus[0].skuId, "sku.b");
    EXPECT_EQ(offer->skus[0].imgUrl, "http://x/sku.b.png");
    EXPECT_EQ(offer->skus[0].items, (std::vector<UDataReward>{{2, 100}, {5, 3}}));
    EXPECT_EQ(offer->skus[1].skuId, "sku.a");
}

TEST_F(DynamicOfferTest, OnlyItemRewardsReachTheGameData) {
    // One reward for each of four type ids. The last three parse, but not as 添加物品, so they are
    // dropped with a warning while the offer and its first reward stay.
    auto offer = IUser::parseDynamicChargeInfo(Answer({{"sku", "1_2_100;2_5_3;3_-1_0;4_2_1"}}));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->skus[0].items, (std::vector<UDataReward>{{2, 100}}));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "is no item reward"));
}

TEST_F(DynamicOfferTest, NumbersAreTakenAsText) {
    // The skuId is a JSON number here and has to come out as the text "12". The dates have no time
    // of day, which is accepted too.
    std::string answer = R"({"data": {"countdown": "2026-12-20", "current_time": "2026-12-18", "icon": "i",
        "kac_pic": [{"skuId": 12, "img_url": "u", "gift_content": "1_2_3"}]}})";
    auto offer = IUser::parseDynamicChargeInfo(answer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->skus[0].skuId, "12");
}

TEST_F(DynamicOfferTest, UnreadableAnswersGiveNoOffer) {
    struct Case {
        const char* what;
        std::string answer;
        bool logged;  // "parse error:" then "null"
    };
    // The flag separates two ways to end without an offer. Text that is no JSON, a missing or
    // non-object "data" and an empty product list end silently, while a bad value further in is
    // logged. The "bad date" row also has an empty kac_pic yet expects the log, so the dates must
    // be read before the empty list ends the parse.
    const std::vector<Case> cases = {
        {"empty kac_pic", Answer({}), false},
        {"trailing separator", Answer({{"sku", "1_2_100;"}}), true},
        {"empty reward text", Answer({{"sku", ""}}), true},
        {"missing icon", Answer({{"sku", "1_2_100"}}, true), true},
        {"not JSON", "abc", false},
        {"data not an object", R"({"data": "x"})", false},
        {"no data", R"({"status": 1})", false},
        {"bad date", R"({"data": {"countdown": "soon", "current_time": "2026-12-18", "icon": "i", "kac_pic": []}})",
         true},
        {"product not an object", R"({"data": {"countdown": "2026-12-20", "current_time": "2026-12-18", "icon": "i",
            "kac_pic": [3]}})",
         true},
        {"missing skuId", R"({"data": {"countdown": "2026-12-20", "current_time": "2026-12-18", "icon": "i",
            "kac_pic": [{"img_url": "u", "gift_content": "1_2_3"}]}})",
         true},
    };
    for (const Case& c : cases) {
        // Without this, an error logged by an earlier case would still be found and spoil the rows
        // that expect silence.
        h.log.Clear();
        EXPECT_EQ(IUser::parseDynamicChargeInfo(c.answer), nullptr) << c.what;
        EXPECT_EQ(h.log.Contains(engine::LogType::Error, "parse error:"), c.logged) << c.what;
        EXPECT_EQ(h.log.Contains(engine::LogType::Error, "null"), c.logged) << c.what;
    }
}

// Plays the Java side of a request: StartDevice, then Ask, which records the object name Java was
// given. A test answers by posting to that name and running a frame, and the result lands in
// offers.
class DynamicOfferRequestTest : public DynamicOfferTest {
protected:
    std::vector<std::string> requests;  // the names handed to Java
    std::vector<std::shared_ptr<const DynamicCharge>> offers;

    void StartDevice(bool withClass = true) {
        // The platform has to be set before Init: without this line the same calls take the
        // editor's path, as the last test shows.
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        if (withClass) {
            JavaSide::DefineClass(kAccount).Returns("initAPI").Static("getDynamicChargeConfig", [this](const JavaArgs& a) {
                // The first argument names the object that awaits the answer. The fake returns an
                // empty value, as the real answer comes later as a message.
                requests.push_back(a.Text(0));
                return JavaValue();
            });
        }
        KVXSDK::Init(nullptr);
    }
    void Ask() {
        // Null offers are stored as well, so the size of offers counts the answers and not the
        // usable ones.
        KVXSDK::getDynamicChargeConfig([this](std::shared_ptr<const DynamicCharge> offer) { offers.push_back(offer); });
    }
};

TEST_F(DynamicOfferRequestTest, TheDeviceAnswerArrivesOnItsResultObject) {
    StartDevice();
    Ask();
    ASSERT_EQ(requests.size(), 1u);
    // rfind with position 0 can match just at the start, so this is a prefix test that leaves the
    // rest of the name open.
    EXPECT_EQ(requests[0].rfind("getDynamicChargeConfig_Result_", 0), 0u);
    ASSERT_NE(engine::GameObject::Find(requests[0]), nullptr);
    EXPECT_TRUE(offers.empty());

    // Post merely queues the message; the frame after it delivers it and runs the callback.
    engine::Messages::Post(requests[0], "OnResult", Answer({{"sku", "1_2_100"}}));
    h.Frame();
    ASSERT_EQ(offers.size(), 1u);
    ASSERT_NE(offers[0], nullptr);
    EXPECT_EQ(offers[0]->skus[0].skuId, "sku");
    // The result object serves one answer. It is checked for removal a frame after the delivery.
    h.Frame();
    EXPECT_EQ(engine::GameObject::Find(requests[0]), nullptr);

    Ask();  // an unreadable answer still reaches the caller, as null
    engine::Messages::Post(requests[1], "OnResult", "abc");
    h.Frame();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1], nullptr);
}

TEST_F(DynamicOfferRequestTest, WithoutACallbackTheRequestIsStillSent) {
    StartDevice();
    KVXSDK::getDynamicChargeConfig(nullptr);
    // With no callback there is nobody to answer, so Java gets an empty object name instead of a
    // result object's.
    EXPECT_EQ(requests, std::vector<std::string>{""});
}

TEST_F(DynamicOfferRequestTest, WithoutTheJavaClassOrTheWrapperTheCallerIsNeverAnswered) {
    Ask();  // before the start: no user wrapper
    EXPECT_EQ(KVXSDK::dynamicChargeRequests(), 0);
    StartDevice(false);
    Ask();
    // Gives a late answer two frames to show up before its absence is checked.
    h.Frames(2);
    EXPECT_TRUE(offers.empty());
}

TEST_F(DynamicOfferRequestTest, TheEditorAnswersNoOfferAtOnce) {
    KVXSDK::Init(nullptr);
    Ask();
    // No frame has run since Ask, so the null answer must have come inside the call itself. The
    // request is counted all the same, unlike one made before Init.
    EXPECT_EQ(offers, (std::vector<std::shared_ptr<const DynamicCharge>>{nullptr}));
    EXPECT_EQ(KVXSDK::dynamicChargeRequests(), 1);
}

}  // namespace
