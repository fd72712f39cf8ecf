// The account SDK's smaller user services: mail, the game archive, sharing and friend requests,
// the rank through the account SDK, the store and channel switches and the gift-box rules; in
// the editor and on the stand-in device.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/JavaSide.h"
#include "engine/java/PaymentStandIn.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "data/DataManager.h"
#include "framework/UConstants.h"
#include "sdk/KVXSDK.h"
#include "sdk/RequestReceivers.h"
#include "sdk/UCommon.h"
#include "sdk/UMail.h"
#include "sdk/UPellary.h"
#include "sdk/URank.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKUtils.h"
#include "sdk/UServerData.h"
#include "sdk/UShare.h"
#include "sdk/UShowGiftsBoxManager.h"
#include "sdk/pay/UPayment.h"
#include "tests/sdk/PayTestSupport.h"

namespace {

using engine::AccountStandIn;
using engine::JavaSide;
using USDKUtils::UCommon;
using USDKUtils::UServerData;

using Answer = std::pair<bool, std::string>;

class EditorServicesTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::testkit::LoopbackHttpServer server;
    // Messages are addressed by object name, so the bridge must sit on an object called SDKLinkUI
    // for the posts below to arrive. The harness is declared first and is therefore constructed
    // before this object is created.
    UPellary* bridge = engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>();

    void SetUp() override {
        USDKLinker::Instance().testInternetPC = true;
        engine::BuildSettings::Set("sdk_rank_host", server.url(""));
    }
    // The settings are static, so the host and any channel set by a test would otherwise carry
    // over into the next one.
    void TearDown() override { engine::BuildSettings::Clear(); }
};

TEST_F(EditorServicesTest, TheArchiveIsJudgedByItsStatus) {
    // Only an object whose status is 1, as text or as a number, counts as saved. Another status, a
    // missing one, plain text or an array all count as a failure.
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {R"({"status":"1"})", true}, {R"({"status":1,"data":"x"})", true}, {R"({"status":"0"})", false},
        {R"({"code":"1"})", false}, {"saved", false}, {R"(["1"])", false},
    };
    for (const auto& [reply, saved] : cases) {
        SCOPED_TRACE(reply);
        server.Serve("/Newgame/gameArchive", reply, "application/json");
        std::vector<Answer> answers;
        UCommon::GameArchive("lv=3&c=\"x\"", [&](bool ok, const std::string& data) { answers.emplace_back(ok, data); });
        // Two waits are needed: first for the request itself to finish, then frames for the
        // callback to be run.
        ASSERT_TRUE(engine::WebRequest::WaitIdle());
        h.Frames(2);
        // The callback is given the raw reply in either case, and exactly once.
        EXPECT_EQ(answers, (std::vector<Answer>{{saved, reply}}));
        const std::string body = server.lastBody("/Newgame/gameArchive");
        // The data holds = and &, which would split the form into further fields if it were posted
        // unescaped.
        EXPECT_NE(body.find("&data=" + engine::WebRequest::Escape("lv=3&c=\"x\"")), std::string::npos) << body;
    }

    // No host: "" at once, nothing posted.
    engine::BuildSettings::Clear();
    std::vector<Answer> answers;
    UCommon::GameArchive("d", [&](bool ok, const std::string& data) { answers.emplace_back(ok, data); });
    EXPECT_EQ(answers, (std::vector<Answer>{{false, ""}}));
    // The count is still one request per case, so the call without a host did not reach the
    // server.
    EXPECT_EQ(server.hits("/Newgame/gameArchive"), int(std::size(cases)));
}

TEST_F(EditorServicesTest, MailIsAPhoneServiceAndItsAnswersReachTheKeptCallbacks) {
    std::vector<std::string> lists, deletions;
    USDKUtils::UMail::getMailList([&](const std::string& s) { lists.push_back(s); });
    USDKUtils::UMail::delMailList("1,2", [&](const std::string& s) { deletions.push_back(s); });
    EXPECT_TRUE(h.log.Contains("getMailList 该接口需要在手机上可用！"));
    EXPECT_TRUE(h.log.Contains("delMail 该接口需要在手机上可用！"));
    engine::Messages::Post("SDKLinkUI", "OnGetMailResult", "list");
    h.Frame();
    EXPECT_TRUE(lists.empty());  // the editor keeps no callback

    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    USDKUtils::UMail::getMailList([&](const std::string& s) { lists.push_back(s); });
    USDKUtils::UMail::delMailList("1,2", [&](const std::string& s) { deletions.push_back(s); });
    EXPECT_TRUE(h.log.Contains("DARIV没有getMailList方法"));
    EXPECT_TRUE(h.log.Contains("DARIV没有delMail方法"));
    engine::Messages::Post("SDKLinkUI", "OnGetMailResult", "list");
    engine::Messages::Post("SDKLinkUI", "OnDelMailResultCallback", "gone");
    h.Frame();
    // One entry each: the posted text goes through unchanged, and the list and deletion callbacks
    // are kept apart.
    EXPECT_EQ(lists, std::vector<std::string>{"list"});
    EXPECT_EQ(deletions, std::vector<std::string>{"gone"});
}

TEST_F(EditorServicesTest, TheValidationWindowAndTheLottery) {
    paytest::PaymentObjects();
    USDKLinker::Instance().appId = 342;
    struct Case {
        const char* what;
        const char* channel;
        const char* showBtUI;  // null: the flag is absent
        bool special;
        bool plain, gift;  // UseValidateUI(), UseValidateUI(true)
    };
    // An absent flag opens the window for both forms. The value 0 closes both, except that a
    // special user still gets the gift form. The two forced channels open both whatever the flag
    // says.
    const Case cases[] = {
        {"no flag", "0000001", nullptr, false, true, true},
        {"flag off", "0000001", "0", false, false, false},
        {"flag off, special user", "0000001", "0", true, false, true},
        {"forced channel", "0002275", "0", false, true, true},
        {"forced 4399", "0001062", "0", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::BuildSettings::Set("channel", c.channel);
        // Absent and 0 are different cases, so a null entry has to remove the parameter that an
        // earlier case may have set.
        if (c.showBtUI) UServerData::SetServerParam("ShowBtUI", c.showBtUI);
        else UServerData::RemoveServerParam("ShowBtUI");
        USDKLinker::Instance().mIsSpecialUserPC = c.special;
        EXPECT_EQ(UCommon::UseValidateUI(), c.plain);
        // The explicit false must agree with the call that leaves the argument out.
        EXPECT_EQ(UCommon::UseValidateUI(false), c.plain);
        EXPECT_EQ(UCommon::UseValidateUI(true), c.gift);
    }

    // Without the RandomControl parameter the lottery stays hidden; the value 1 shows it.
    EXPECT_FALSE(UCommon::CanShowLottery());
    UServerData::SetServerParam("RandomControl", "1");
    EXPECT_TRUE(UCommon::CanShowLottery());
    EXPECT_EQ(UPellary::GetSignedDay(), -1);
}

TEST_F(EditorServicesTest, ChannelLoginsReachTheirListener) {
    std::vector<bool> logins;
    engine::Messages::Post("SDKLinkUI", "LoginQHSuccess", "");
    h.Frame();  // nobody listens: nothing happens
    int id = USDKUtils::UListeners::AddOnChannelLoginListener([&](bool ok) { logins.push_back(ok); });
    // Compared as a number with 1: the texts give true, false, false and true. The unreadable x
    // counts as a failed login and leaves a warning.
    for (const char* status : {"1", "0", "x", " 1"}) engine::Messages::Post("SDKLinkUI", "LeShiLoginStatus", status);
    engine::Messages::Post("SDKLinkUI", "LoginQHSuccess", "");
    engine::Messages::Post("SDKLinkUI", "LoginAZSuccess", "");
    h.Frame();
    // The first four entries are the statuses in posting order; the last two are the success
    // messages, which report true without looking at their empty text.
    EXPECT_EQ(logins, (std::vector<bool>{true, false, false, true, true, true}));  // blanks around a number are read
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "LeShiLoginStatus: \"x\" is no number"));
    // The listener refers to the local vector, so it has to be removed before the test returns.
    USDKUtils::UListeners::RemoveOnChannelLoginListener(id);
}

TEST_F(EditorServicesTest, GiftBoxesShowByTheirRulesOnce) {
    // The fields of a rule are gift type, page, rate and number of shows: 1_10_100_2 shows gift 1
    // on page 10 at rate 100, at most twice. The empty entry between the two commas is skipped.
    UServerData::SetServerParam("ShowGiftsbox", "1_10_100_2,2_10_0_5,3_20_0_1,,x_30_y_2,4_40,5_50_100_1_9");
    std::vector<int> shown;
    auto record = [&](int32_t giftType) { shown.push_back(giftType); };

    UCommon::TryShowPushGift(99, record);  // no rule
    // A page without a rule answers -1, unlike a page whose rules merely show nothing this time,
    // where the callback is not called.
    EXPECT_EQ(shown, std::vector<int>{-1});
    UServerData::SetServerParam("ShowGiftsbox", "");  // read once: later values change nothing
    UShowGiftsBoxManager& boxes = UShowGiftsBoxManager::Instance();
    // Rules are keyed by type and page in the order of the text; the unreadable type x becomes 0,
    // giving 0_30.
    EXPECT_EQ(boxes.configs, (std::vector<std::string>{"1_10", "2_10", "3_20", "0_30", "4_40", "5_50"}));
    EXPECT_EQ(boxes.serverData["0_30"].showTimes, 2);  // fields that are no number read 0
    EXPECT_EQ(boxes.serverData["0_30"].showRate, 0);
    EXPECT_EQ(boxes.serverData["4_40"].showTimes, 0);  // missing fields read 0, logged
    EXPECT_EQ(boxes.serverData["5_50"].showTimes, 1);  // a fifth field is not read
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "\"4_40\" has 2 fields"));

    shown.clear();
    // The third try finds gift 1 used up and falls to gift 2 of the same page, whose rate is 0, so
    // only two shows are recorded.
    for (int i = 0; i < 3; ++i) UCommon::TryShowPushGift(10, record);
    EXPECT_EQ(shown, (std::vector<int>{1, 1}));  // the page's first rule, twice a run
    EXPECT_TRUE(UCommon::HasGiftToShow(10));     // its second rule has shows left
    // Many tries, so that a rate of 0 showing by chance now and then would be noticed.
    for (int i = 0; i < 200; ++i) {
        UCommon::TryShowPushGift(20, record);  // a rate of 0 never shows
        UCommon::TryShowPushGift(30, record);
    }
    EXPECT_EQ(shown.size(), 2u);
    // Failed tries use up no shows: the single show of gift 3 is still left after 200 of them.
    EXPECT_TRUE(UCommon::HasGiftToShow(20));
    EXPECT_FALSE(UCommon::HasGiftToShow(40));  // no shows at all
    EXPECT_FALSE(UCommon::HasGiftToShow(99));
    UCommon::TryShowPushGift(50, record);
    // The rule of page 50 allowed one show, and the call before used it.
    EXPECT_FALSE(UCommon::HasGiftToShow(50));
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 5}));
}

TEST_F(EditorServicesTest, ThePaidTotalAndTheEditorAnswers) {
    std::vector<std::string> totals;
    UCommon::GetTotelPriceFromServer({}, {}, [&](const std::string& s) { totals.push_back(s); });
    // The editor answers with a fixed 10 before the call returns, so no frame is run.
    EXPECT_EQ(totals, std::vector<std::string>{"10"});
    // A null callback must be accepted; the call passes if it merely returns.
    UCommon::GetTotelPriceFromServer({}, {}, nullptr);

    std::vector<std::string> invites;
    USDKUtils::UShare::getInviteInfo([&](const std::string& s) { invites.push_back("info" + s); });
    USDKUtils::UShare::submitShareResult("c0de", [&](const std::string& s) { invites.push_back("submit" + s); });
    USDKUtils::UShare::shareToQQ("a", "t", "m", "s", "i");
    // Both invite calls answer at once with an empty text, so only the prefixes added here remain.
    // The share call takes no callback.
    EXPECT_EQ(invites, (std::vector<std::string>{"info", "submit"}));

    // Without the user wrapper the social calls do nothing and answer false.
    bool called = false;
    KVXSDK::ShareFacebook([&](bool) { called = true; }, "p.png");
    KVXSDK::sendGameRequest("hi", [&](int32_t) { called = true; });
    KVXSDK::getRankData([&](const std::string&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(KVXSDK::isInstallFB());

    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    UCommon::GetTotelPriceFromServer({}, {}, [&](const std::string& s) { totals.push_back(s); });
    // On the phone platform the fixed editor answer is no longer given, so the list does not grow.
    EXPECT_EQ(totals.size(), 1u);
}

TEST_F(EditorServicesTest, ThePaidTotalReply) {
    // A textual sum is passed on as it stands. A sum that is a number or null gives no value, a
    // missing sum or a differently shaped reply gives an empty text, and a reply cut off in the
    // middle of the JSON gives 0.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"", ""},
        {R"({"data":{"sum_pay":"12.5"}})", "12.5"},
        {R"({"data":{"sum_pay":12}})", std::nullopt},
        {R"({"data":{"sum_pay":null}})", std::nullopt},
        {R"({"data":{}})", ""},
        {R"({"data":"12"})", ""},
        {R"(["12"])", ""},
        {R"({"data":{"sum_pay":)", "0"},
    };
    std::vector<std::optional<std::string>> heard;
    // The callback must hear the same value that the method returns, including the case of no
    // value.
    bridge->mOnGotTotelPriceFromServerCB = [&](const std::optional<std::string>& s) { heard.push_back(s); };
    for (const auto& [reply, answer] : cases) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(bridge->OnGotTotelPriceFromServer(reply), answer);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), answer);
    }
    // One callback per reply, also for those that could not be read.
    EXPECT_EQ(heard.size(), std::size(cases));

    for (const auto& v : engine::testkit::HostileJsonVariants(R"({"data":{"sum_pay":"12.5"}})")) {
        SCOPED_TRACE(v.name);
        std::optional<std::string> answer;
        EXPECT_NO_THROW(answer = bridge->OnGotTotelPriceFromServer(v.text));
        // Variants marked as refused must read as 0 like the cut-off reply; for the others it is
        // enough that no exception escapes.
        if (v.refused()) { EXPECT_EQ(answer, "0"); }
    }
}

// The stand-in device: the boot scene on the Android platform against the stand-in account class.
class DeviceServicesTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    AccountStandIn::Scope standIn;
    engine::PaymentStandIn::Scope store;

    void SetUp() override {
        // The platform has to be set before the scene loads, because the boot starts the SDK for
        // the platform it finds.
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::SceneManager::LoadScene(0);
        h.Frames(3);
        // Tests below call through this pointer; a fatal failure here keeps their bodies from
        // running.
        ASSERT_NE(KVXSDK::user(), nullptr);
    }
};

TEST_F(DeviceServicesTest, SharesAndGameRequestsAnswerThroughTheirReceivers) {
    // The answer is compared as a number with 1, so 01 counts as shared, while other words and an
    // empty answer do not.
    const std::pair<std::string, bool> shares[] = {{"1", true}, {"0", false}, {"yes", false}, {"", false}, {"01", true}};
    for (const auto& [answer, shared] : shares) {
        SCOPED_TRACE(answer);
        AccountStandIn::SetShareAnswer(answer);
        std::vector<bool> heard;
        KVXSDK::ShareFacebook([&](bool ok) { heard.push_back(ok); }, "shot.png");
        h.Frames(2);
        EXPECT_EQ(heard, std::vector<bool>{shared});
        EXPECT_EQ(engine::GameObject::Find("Share_Facebook_Callback_"), nullptr);  // the receiver went
    }
    KVXSDK::ShareFacebookDynmic(nullptr);
    auto calls = JavaSide::CallsTo(AccountStandIn::kClass, "shareFBWithCallback");
    // One call per share above, plus the one made without an action.
    ASSERT_EQ(calls.size(), std::size(shares) + 1);
    EXPECT_EQ(calls[0].Describe(), R"(com.games.gp.sdks.account.DARIV.shareFBWithCallback("Share_Facebook_Callback_", false, "shot.png"))");
    EXPECT_EQ(calls.back().args[2].As<std::string>("test"), "dynmic");
    h.Frames(2);  // an answer without an action is only logged

    // Any readable number is passed on, negative ones too; an unreadable or empty answer becomes
    // -1.
    const std::pair<std::string, int> requests[] = {{"3", 3}, {"-2", -2}, {"many", -1}, {"", -1}};
    for (const auto& [answer, value] : requests) {
        SCOPED_TRACE(answer);
        AccountStandIn::SetGameRequestAnswer(answer);
        std::vector<int> heard;
        KVXSDK::sendGameRequest("来玩", [&](int32_t n) { heard.push_back(n); });
        h.Frames(2);
        EXPECT_EQ(heard, std::vector<int>{value});
    }
    EXPECT_EQ(JavaSide::CallsTo(AccountStandIn::kClass, "sendGameRequest")[0].args[1].As<std::string>("test"), "来玩");

    KVXSDK::jumpToFBPage("https://fb.example/page");
    EXPECT_EQ(JavaSide::CallsTo(AccountStandIn::kClass, "jumpToFBPage").size(), 1u);
    // Still false with the wrapper present, so here the answer comes from the device side and not
    // from a missing wrapper.
    EXPECT_FALSE(KVXSDK::isInstallFB());
}

TEST_F(DeviceServicesTest, TheAccountSdksRankAndMailAnswer) {
    std::vector<std::string> uploads, ranks;
    KVXSDK::uploadRankScore(120, [&](const std::string& s) { uploads.push_back(s); });
    KVXSDK::getRankData([&](const std::string& s) { ranks.push_back(s); });
    h.Frames(2);
    EXPECT_EQ(AccountStandIn::UploadedScores(), std::vector<int32_t>{120});
    // The upload callback gets the reply text as it came, not a parsed result.
    EXPECT_EQ(uploads, std::vector<std::string>{R"({"status":"1"})"});
    ASSERT_EQ(ranks.size(), 1u);
    // The account SDK's answer reads as a rank answer.
    std::vector<URankData> read;
    URank::OnGotRankDataCB() = [&](const URankData& d) { read.push_back(d); };
    // The raw text is fed to the rank parser by hand, which ties the format of the one to what the
    // other can read.
    URank::OnGotRankData(ranks[0]);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].overTime, "0天1时1分");
    EXPECT_EQ(read[0].mSelf.rank, 2);
    ASSERT_EQ(read[0].rankUsers.size(), 1u);
    EXPECT_EQ(read[0].rankUsers[0].nickName, "大厨");

    // The wrapper's mail list and deletion reach the account SDK; the facade's do not.
    std::vector<std::string> lists;
    std::vector<Answer> deletions;
    KVXSDK::user()->getMailList([&](const std::string& s) { lists.push_back(s); });
    h.Frames(2);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_NE(lists[0].find(R"({"id":"2","title":"每日礼物"})"), std::string::npos) << lists[0];
    KVXSDK::user()->delMails("2,7", [&](bool ok, const std::string& s) { deletions.emplace_back(ok, s); });
    KVXSDK::user()->delMails("7", [&](bool ok, const std::string& s) { deletions.emplace_back(ok, s); });
    h.Frames(2);
    // The first deletion removes mail 2 and succeeds; the second finds no mail 7 to remove and
    // reports failure together with the raw reply.
    EXPECT_EQ(deletions, (std::vector<Answer>{{true, R"({"status":"1"})"}, {false, R"({"status":"0"})"}}));
    EXPECT_EQ(AccountStandIn::MailIds(), std::vector<std::string>{"1"});

    // Forgets the calls made by the wrapper above, so that the empty check below speaks of the
    // facade alone.
    JavaSide::ClearCalls();
    USDKUtils::UMail::getMailList([&](const std::string& s) { lists.push_back(s); });
    USDKUtils::UMail::ShowMailDialog("any");
    h.Frames(2);
    // Still only the list fetched through the wrapper: the facade call brought no answer.
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_TRUE(JavaSide::CallsTo(AccountStandIn::kClass, "getAllMailListT").empty());
    auto calls = JavaSide::CallsTo(AccountStandIn::kClass);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "setPlayerScore");  // the player statistics first
    EXPECT_EQ(calls.back().method, "showMailDialog");
}

TEST_F(DeviceServicesTest, TheDiscountMessageComesFromTheJavaSide) {
    // The stand-in store pays; the text's rewards are granted once it is paid.
    DataManager::Init();
    // Rewards are checked against this starting count, so the test does not depend on what the
    // player begins with.
    const int diamonds = DataManager::getCount(UConstants::DIAMOND_ID);
    std::vector<std::string> rewards;
    int id = USDKUtils::UListeners::AddOnGotServerRewardData([&](const std::string& s) { rewards.push_back(s); });
    AccountStandIn::SendDiscount(R"({"chargeId":"5","data":"1_1_7","reqCode":4})");
    // The purchase runs over several frames, so the test waits for the reward message, up to a
    // limit of 64.
    ASSERT_TRUE(h.Until([&] { return !rewards.empty(); }, 64));
    EXPECT_EQ(rewards, std::vector<std::string>{"1_1_7"});
    EXPECT_EQ(DataManager::getCount(UConstants::DIAMOND_ID), diamonds + 7);
    EXPECT_EQ(engine::PaymentStandIn::purchases().size(), 1u);
    // The request code of the message is kept on the bridge, and the payment is counted under its
    // charge 5.
    EXPECT_EQ(UPellary::Instance()->reqCode, 4);
    EXPECT_EQ(UPayment::GetPaySuccessTimes(5), 1);
    // Further frames must not grant the same 7 diamonds a second time.
    h.Frames(8);
    EXPECT_EQ(DataManager::getCount(UConstants::DIAMOND_ID), diamonds + 7);
    USDKUtils::UListeners::RemoveOnGotServerRewardData(id);
}

}  // namespace
