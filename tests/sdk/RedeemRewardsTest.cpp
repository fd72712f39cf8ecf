// Redeem codes and server rewards: the granting of reward entries, the redeem request on both
// platforms with its judging, the reply parser, reductions, and the unread-mail count.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "framework/UPanelManager.h"
#include "sdk/IUser.h"
#include "sdk/KVXSDK.h"
#include "sdk/UMail.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKUtils.h"
#include "tests/sdk/SdkFakes.h"

namespace {

using engine::JavaArgs;
using engine::JavaSide;
using Answer = std::pair<bool, std::optional<std::string>>;

// The fake Java class is defined under this name, so it must equal the class the account code
// calls, or the requests would not reach the fake.
constexpr const char* kAccount = "com.games.gp.sdks.account.DARIV";

// Reward entries are texts of the form kind_id_count: "1_2_100" adds 100 of item 2, "3_0_25" opens
// level 25. The tests feed replies to the bridge and then compare three things: the fake game data
// that was changed, the toasts in `tips`, and what the caller's action was told in `answers`.
class RedeemRewardsTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    UPellary* bridge = engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>();
    sdktest::FakeGameData data;
    std::vector<std::string> tips;
    std::vector<Answer> answers;
    const ULanguageInf& text = UPellary::getLangugae();

    void SetUp() override {
        auto* panels = engine::GameObject::Create("Panels")->AddComponent<UPanelManager>();
        panels->SubscribeShowTipEvent([this](const std::string& tip) { tips.push_back(tip); });
        // Only item 2 gets a name. Item 9 has none, which is how the test reaches a grant without
        // a tip.
        data.names[2] = "金币";
    }
    // The optional keeps "no reply" (nullopt) apart from an empty reply text; both occur below.
    UPellary::CDKeyAction Record() {
        return [this](bool ok, const std::optional<std::string>& reply) { answers.emplace_back(ok, reply); };
    }
    // Every granted entry adds its own line, newline included, and the lines are joined into one
    // toast.
    std::string AddTip(int count) { return text.getAddItemTip(2, "金币", count) + "\n"; }
};

TEST_F(RedeemRewardsTest, RepliesGrantTheirEntriesWithOneToast) {
    struct Case {
        std::string reply;
        int passed, held;
        int coinsAfter;
        std::vector<int> opened;
        std::optional<std::string> toast;  // the one toast ("-" the invalid-code tip); none: no toast
        bool accepted;
    };
    const std::string both = R"({"status":"1","data":["1_2_100","3_0_25"]})";
    // Level 25 opens when 10 levels are passed but not when 30 are. Taking 5 from 7 leaves 2; from
    // 3 it takes nothing, yet the toast is the same. Status "2" still grants its entry, although
    // the caller is told false: granting is ruled out by 0 or a missing status, acceptance needs
    // 1. An empty toast text means a toast was shown with nothing in it, unlike nullopt.
    const std::vector<Case> cases = {
        {both, 10, 0, 100, {25}, AddTip(100) + text.getOpenLevelTip(25) + "\n", true},
        {both, 30, 0, 100, {}, AddTip(100), true},
        {R"({"status":1,"data":["1_2_-5"]})", 0, 7, 2, {}, AddTip(-5), true},
        {R"({"status":1,"data":["1_2_-5"]})", 0, 3, 3, {}, AddTip(-5), true},  // too few held: nothing taken
        {R"({"status":1,"data":["1_2","",null,"7_2_1","1_9_4"]})", 0, 0, 0, {}, "", true},  // skipped or nameless
        {R"({"status":0,"data":["1_2_100"]})", 0, 0, 0, {}, "-", false},
        {R"({"status":"0","data":["1_2_100"]})", 0, 0, 0, {}, "-", false},
        {R"({"status":"2","data":["1_2_1"]})", 0, 0, 1, {}, AddTip(1), false},
        {R"({"data":["1_2_100"]})", 0, 0, 0, {}, std::nullopt, false},  // no status: nothing at all
        {"not json", 0, 0, 0, {}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply + " passed " + std::to_string(c.passed));
        // The game data outlives a row, so counts, passed levels and opened levels are set afresh
        // each time.
        data.counts.clear();
        data.counts[2] = c.held;
        data.passed = c.passed;
        data.opened.clear();
        tips.clear();
        answers.clear();
        // The action is put in place by hand, so the reply handler can run without a request.
        bridge->mGotCDKeyResult = Record();
        bridge->OnGotCDKeyData(c.reply);
        EXPECT_EQ(data.counts[2], c.coinsAfter);
        EXPECT_EQ(data.opened, c.opened);
        if (!c.toast) {
            EXPECT_TRUE(tips.empty());
        } else {
            EXPECT_EQ(tips, std::vector<std::string>{*c.toast == "-" ? text.getInvalidTip() : *c.toast});
        }
        // The caller gets the raw reply text even when it is refused or is no JSON.
        EXPECT_EQ(answers, (std::vector<Answer>{{c.accepted, c.reply}}));
        if (c.reply.find("1_9_4") != std::string::npos) { EXPECT_EQ(data.counts[9], 4); }  // granted without a tip
    }
}

TEST_F(RedeemRewardsTest, ReductionsTakeWhatTheyName) {
    data.counts[2] = 10;
    struct Case {
        const char* value;
        int after;
        bool tip;
    };
    // The count carries over from row to row: 10 - 3 = 7, then 30 is more than is held and nothing
    // is taken, then minus -4 makes 11. The remaining values name no item or no usable amount and
    // leave 11 with no tip.
    for (Case c : {Case{"2_3", 7, true}, Case{"2_30", 7, false}, Case{"2_-4", 11, true}, Case{"0_5", 11, false},
                   Case{"2_x", 11, false}, Case{"2", 11, false}, Case{"", 11, false}}) {
        SCOPED_TRACE(c.value);
        tips.clear();
        // SendNow delivers during the call, so no frame has to pass before the checks.
        engine::Messages::SendNow("SDKLinkUI", "reduceUserItems", c.value);
        EXPECT_EQ(data.counts[2], c.after);
        EXPECT_EQ(tips.size(), c.tip ? 1u : 0u);
    }
    tips.clear();
    // The direct call checks the wording of the tip, which the loop only counts.
    bridge->reduceUserItems("2_3");
    EXPECT_EQ(tips, std::vector<std::string>{text.getCostItemTip(2, "金币", 3)});
}

TEST_F(RedeemRewardsTest, TheEditorRefusesEveryCodeAndOfflineNothingIsAsked) {
    int heard = 0;
    USDKUtils::UListeners::AddOnGotServerRewardData([&](const std::string&) { ++heard; });
    // In the editor the refusal comes within the call, with an empty text as the reply.
    bridge->GetCDKeyData("CODE", Record());
    EXPECT_EQ(answers, (std::vector<Answer>{{false, std::string()}}));
    EXPECT_EQ(tips, std::vector<std::string>{text.getInvalidTip()});

    answers.clear();
    tips.clear();
    USDKLinker::Instance().testInternetPC = false;
    bridge->GetCDKeyData("CODE", Record());
    // An absent action is allowed: the tip is shown a second time, but there is nobody to answer,
    // hence two tips and one answer.
    bridge->GetCDKeyData("CODE", nullptr);
    EXPECT_EQ(answers, (std::vector<Answer>{{false, std::string("网络异常")}}));
    EXPECT_EQ(tips, std::vector<std::string>(2, text.getNetErrorTip()));

    // Listeners are told once per reply that has entries. The network flag is still off here and
    // does not hold this back.
    bridge->giveUserReward(R"({"status":1,"data":["1_2_1"]})");
    EXPECT_EQ(heard, 1);
    bridge->giveUserReward(R"({"status":1})");  // no entries: no notification
    EXPECT_EQ(heard, 1);
}

// On a device the code goes to the account SDK and its reply comes back to a result object.
class DeviceRedeemTest : public RedeemRewardsTest {
protected:
    std::vector<std::pair<std::string, std::string>> asked;  // code, receiver
    std::string reply;

    // The base SetUp supplies the tips and the item name. The platform and the fake class are in
    // place before KVXSDK::Init, so it starts on the Android side with a class to call.
    void SetUp() override {
        RedeemRewardsTest::SetUp();
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        // The fake answers at once, but by a posted message, so the action hears it only in the
        // next frame. `reply` is read at the moment of the call and must be set before
        // GetCDKeyData.
        JavaSide::DefineClass(kAccount).Returns("initAPI").Static("getCDKeyWithCallback", [this](const JavaArgs& a) {
            asked.emplace_back(a.Text(0), a.Text(1));
            engine::Messages::Post(a.Text(1), "OnResult", reply);
        });
        KVXSDK::Init(nullptr);
    }
};

TEST_F(DeviceRedeemTest, TheReplyIsParsedJudgedAndAnswersTheLatestCaller) {
    data.passed = 10;
    reply = R"({"status":"1","data":["1_2_100","3_0_25"]})";
    bridge->GetCDKeyData("GIFT", Record());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "GIFT");
    // The receiver's name is this prefix plus a part that varies by request, so only the start is
    // compared.
    EXPECT_EQ(asked[0].second.rfind("SDK_CDKEY_RESULT__", 0), 0u);
    EXPECT_TRUE(answers.empty());
    h.Frame();
    EXPECT_EQ(answers, (std::vector<Answer>{{true, reply}}));
    EXPECT_EQ(data.counts[2], 100);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "getCDKeyWithCallback>>> " + reply));

    // A refused code: the parser hands on nothing, the judge refuses it.
    answers.clear();
    reply = R"({"status":0})";
    bridge->GetCDKeyData("USED", Record());
    h.Frame();
    EXPECT_EQ(answers, (std::vector<Answer>{{false, std::nullopt}}));
    EXPECT_EQ(data.counts[2], 100);

    // Two requests before either reply: the second callback hears both.
    answers.clear();
    std::vector<Answer> first;
    reply = R"({"status":1,"data":["1_2_1"]})";
    // The bridge holds one action at a time, so B's replaces A's while both replies are still
    // queued. Both replies grant their coin: 100 + 1 + 1 = 102.
    bridge->GetCDKeyData("A", [&](bool ok, const std::optional<std::string>& r) { first.emplace_back(ok, r); });
    bridge->GetCDKeyData("B", Record());
    h.Frame();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(data.counts[2], 102);
}

// This parser stands apart from the bridge, so the test needs just a harness and no game data. It
// returns items without granting them.
TEST(RedeemReplyParserTest, RepliesAndWhatTheCallerHears) {
    engine::testkit::Harness h;
    using Items = std::vector<GRewardItem>;
    struct Case {
        std::string reply;
        bool withText;
        std::optional<Items> items;
    };
    // The parser is stricter than the bridge's own reader: an entry such as "1_2" refuses the
    // whole reply here, while there it is skipped. An unreadable kind is tolerated: "1_2_3"
    // becomes id 2, count 3, kind 1, and "x_3_4" becomes id 3, count 4, kind 0 of unknown type.
    const std::vector<Case> cases = {
        {"", false, std::nullopt},
        {"{", false, std::nullopt},
        {R"({"status":"0","data":["1_2_3"]})", false, std::nullopt},
        {R"({"status":1})", false, std::nullopt},  // no "data"
        {R"({"status":1,"data":["1_2_3","x_3_4"]})", true,
         Items{{2, 3, 1, GRewardType::添加物品}, {3, 4, 0, GRewardType::类型未知}}},
        {R"({"data":["1_2_3"]})", false, std::nullopt},            // no status: refused, not left waiting
        {R"({"status":1,"data":["1_2"]})", false, std::nullopt},    // an entry too short: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Counting the calls catches a refusal that stays silent as well as one reported twice;
        // the optionals alone could not tell.
        int calls = 0;
        std::optional<std::string> text;
        std::optional<Items> items;
        KVXSDKUSER::IUser::callCDKeyCallback(c.reply, [&](const std::optional<std::string>& t, const std::optional<Items>& i) {
            ++calls, text = t, items = i;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(text.has_value(), c.withText);
        EXPECT_EQ(items, c.items);
    }
    KVXSDKUSER::IUser::callCDKeyCallback("{}", nullptr);  // no callback: nothing
}

TEST_F(RedeemRewardsTest, TheMailCountReachesItsListener) {
    std::vector<int> counts;
    USDKUtils::UMail::SetMailCountListener([&](int32_t n) { counts.push_back(n); });
    EXPECT_EQ(counts, std::vector<int>{0});  // reported at once; no account SDK yet: none
    KVXSDK::Init(nullptr);                    // the editor's account SDK: one unread mail
    // The count is asked for explicitly. The listener has heard exactly one more value by now, so
    // Init and this call together report once.
    USDKUtils::UMail::GetNeverReadMailNum();
    EXPECT_EQ(counts, (std::vector<int>{0, 1}));
    EXPECT_EQ(USDKUtils::UMail::GetUnReadMailNum(), 1);
}

}  // namespace
