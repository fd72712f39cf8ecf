// The account's user layer: the start of the account SDK, the platform choice, identity and the
// nickname change on both platforms, with the replies the account service may give.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDK.h"
#include "sdk/RequestReceivers.h"
#include "sdk/SDKCallbackInf.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/UUser.h"
#include "sdk/TestHelper.h"
#include "sdk/User_Editor.h"
#include "sdk/User_GP.h"

namespace {

using engine::JavaArgs;
using engine::JavaSide;
using engine::JavaValue;
using KVXSDKUSER::User_Editor;
using UCommonModule::TestHelper;
using USDKUtils::UUser;

// The tests reach the device side by defining a fake Java class under this name; a test that
// leaves the definition out runs as a device without the account class.
constexpr const char* kAccount = "com.games.gp.sdks.account.DARIV";
// The stored flag behind UUser::IsNicknameMofifed; deleting it makes the nickname count as never
// changed.
constexpr const char* kModified = "is_user_nickname_has_modify___-1111";

// Members are built in declaration order, so the harness is up before the bridge object is created
// in it. Every test gets a new fixture and so starts with empty lists.
class UserServiceTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    // The object's name is an address: the device's reply is posted to "SDKLinkUI" by name.
    UPellary* bridge = engine::GameObject::Create("SDKLinkUI")->AddComponent<UPellary>();
    std::vector<std::string> tips;
    std::vector<std::pair<bool, std::string>> answers;
    // Three texts in the order of the Java call: phone, nickname, then the method name the reply
    // comes back on.
    std::vector<std::string> sentPhoneNickname;  // the device's "updateUserInfo" arguments

    void SetUp() override {
        auto* panels = engine::GameObject::Create("Panels")->AddComponent<UPanelManager>();
        panels->SubscribeShowTipEvent([this](const std::string& tip) { tips.push_back(tip); });
        // Without this the editor counts as offline and a nickname change ends at the network tip
        // before any request is sent.
        USDKLinker::Instance().testInternetPC = true;
    }

    // A device whose account class records the nickname requests; the SDK then starts on it.
    void StartDevice() {
        // Platform and class must both be in place before KVXSDK::Init, which calls the class's
        // initAPI.
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        JavaSide::DefineClass(kAccount)
            .Returns("initAPI")
            .Returns("getNickName", JavaValue(std::string("小厨")))
            .Returns("getUid", JavaValue(std::string("u-42")))
            .Static("updateUserInfo", [this](const JavaArgs& args) {
                // The call itself returns nothing useful; the result comes later as a message, so
                // a test must post it.
                sentPhoneNickname = {args.Text(0), args.Text(1), args.Text(2)};
                return JavaValue();
            });
        KVXSDK::Init(nullptr);
    }
    // Appends instead of overwriting, so a callback that runs twice shows as two entries and one
    // that never runs leaves the list empty.
    void Change(const std::string& name, const std::string& phone = "") {
        UUser::UpdateNickName(name, phone, [this](bool ok, const std::string& reply) { answers.emplace_back(ok, reply); });
    }
    // The editor's test module answering every request with `reply`.
    void EditorReplies(std::string reply) {
        // The module is loaded once and reads editorReply at the moment of each request, so later
        // calls only swap the text.
        if (!editorModule) {
            editorModule = true;
            TestHelper::Load(TestHelper::ServerTestModule(
                "Tests.UTestHelper", [this](const std::string&, const std::string&, const TestHelper::Fields*,
                                            TestHelper::Reply answer) { answer(editorReply); }));
        }
        editorReply = std::move(reply);
    }
    bool editorModule = false;
    std::string editorReply;
};

TEST_F(UserServiceTest, TheImplementationIsChosenOnceByPlatform) {
    auto* editor = KVXSDKControl::KVXControl::getUserImpl();
    EXPECT_NE(dynamic_cast<User_Editor*>(editor), nullptr);
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    // Switching the platform after the first call does not change the choice; only setting the
    // implementation to null, as below, makes the next call look at the platform again.
    EXPECT_EQ(KVXSDKControl::KVXControl::getUserImpl(), editor);  // kept

    KVXSDKControl::KVXControl::SetUserImpl(nullptr);  // chosen anew
    EXPECT_NE(dynamic_cast<KVXSDKUSER::User_GP*>(KVXSDKControl::KVXControl::getUserImpl()), nullptr);
}

TEST_F(UserServiceTest, TheStartMakesTheKeptReceiverAndStartsTheAccountSdk) {
    // Filled only when initAPI runs, so the size check further down also proves that the call was
    // made.
    std::vector<JavaValue> init;
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    // Wider than high, which is what makes the second initAPI argument true. It has to be set
    // before the start.
    engine::Device::SetScreenSize(1920, 1080);
    JavaSide::DefineClass(kAccount).Static("initAPI", [&](const JavaArgs& args) {
        init = args.values();
        return JavaValue();
    });
    KVXSDK::Init(nullptr);

    // The same name goes to Java as the fourth argument, so the object and that argument must
    // change together.
    engine::GameObject* receiver = engine::GameObject::Find("JavaCallback11");
    ASSERT_NE(receiver, nullptr);
    auto* inf = receiver->GetComponent<SDKCallbackInf>();
    ASSERT_NE(inf, nullptr);
    EXPECT_EQ(KVXSDK::user()->getInf(), inf);
    EXPECT_EQ(inf->callback, KVXSDK::mInf());
    ASSERT_EQ(init.size(), 4u);
    EXPECT_EQ(init[1], JavaValue(true));  // landscape
    auto proxy = init[2].As<std::shared_ptr<engine::JavaProxy>>("initAPI");
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->interfaceName(), "com.games.gp.sdks.account.SDKGetterInf");
    EXPECT_EQ(init[3], JavaValue(std::string("JavaCallback11")));
    // The orientation trace is written at Error level, so a search among plain log entries would
    // not match it.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "isHorizontal=True"));
}

TEST_F(UserServiceTest, IdentityByPlatform) {
    USDKLinker::Instance().testUIDPC = "pc-7";
    engine::Device::SetDeviceName("desk");
    // In the editor the id is the linker's test value as it stands, and the nickname is "PC_" plus
    // the device name: "desk" gives "PC_desk".
    EXPECT_EQ(UUser::UID(), "pc-7");
    EXPECT_EQ(UUser::NickName(), "PC_desk");

    StartDevice();
    EXPECT_EQ(UUser::UID(), "u-42");
    EXPECT_EQ(UUser::NickName(), "小厨");
}

TEST_F(UserServiceTest, WithoutTheJavaClassTheDeviceAnswersFallbacksAndSendsNothing) {
    // No class is defined here, so the start finds the platform but nothing to call.
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    KVXSDK::Init(nullptr);
    EXPECT_EQ(UUser::UID(), "");
    EXPECT_EQ(UUser::NickName(), "");
    Change("Chef");
    h.Frames(2);
    // The callback does not run at all in this case, unlike the offline one, which answers false.
    // The request also leaves no result component on the bridge.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(bridge->gameObject()->GetComponents<OnStringResult>().size(), 0u);
}

TEST_F(UserServiceTest, OfflineAnswersOnceWithTheNetworkTipAndSendsNothing) {
    bool hookCalled = false;
    // The hook takes any arguments, since only the fact of a call matters.
    TestHelper::Load(TestHelper::ServerTestModule("Tests.UTestHelper", [&](auto&&...) { hookCalled = true; }));
    USDKLinker::Instance().testInternetPC = false;
    Change("Chef");
    // Comparing the whole list also checks that there is exactly one answer. The callback's text
    // is fixed, while the tip comes from the language table.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, "网络无连接"}}));
    EXPECT_EQ(tips, std::vector<std::string>{UPellary::getLangugae().getNetErrorTip()});
    EXPECT_FALSE(hookCalled);
}

TEST_F(UserServiceTest, TheEditorSendsTheNameToItsHook) {
    TestHelper::Fields fields;
    std::string tag, platform;
    // A null field list is turned into an empty one, so a missing list fails the comparison below
    // instead of crashing. The reply function is ignored, which keeps the request open.
    TestHelper::Load(TestHelper::ServerTestModule(
        "Tests.UTestHelper", [&](const std::string& t, const std::string& p, const TestHelper::Fields* f,
                                 TestHelper::Reply) { tag = t, platform = p, fields = f ? *f : TestHelper::Fields{}; }));
    Change("Chef", "555");
    EXPECT_EQ(tag, "updateUser");
    EXPECT_EQ(platform, "GP");
    EXPECT_EQ(fields, (TestHelper::Fields{{"nickname", "Chef"}, {"phone", "555"}}));
    EXPECT_TRUE(answers.empty());  // the module has not replied yet
}

TEST_F(UserServiceTest, TheReplyIsJudgedByItsStatusText) {
    struct Case {
        std::string reply;
        bool accepted;
        bool sensitiveTip;
    };
    // Status 1 is accepted and 0 is refused with the sensitive word tip, each as number or text.
    // Any other status, a missing one, empty text or text that is no JSON is refused without a
    // tip.
    const std::vector<Case> cases = {
        {R"({"status": 1})", true, false},   {R"({"status": "1"})", true, false},
        {R"({"status": "0"})", false, true}, {R"({"status": 0})", false, true},
        {R"({"status": "2"})", false, false}, {R"({"nickname": "x"})", false, false},
        {"", false, false},                  {"abc", false, false},
    };
    for (const Case& c : cases) {
        // An acceptance is stored for good, so without this the refused cases would still read as
        // modified after the first accepted one.
        UPlayerUtils::DeleteKey(kModified);
        answers.clear();
        tips.clear();
        EditorReplies(c.reply);
        Change("Chef");
        // The reply is handed on unchanged, even when it is refused or cannot be parsed.
        EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{c.accepted, c.reply}})) << c.reply;
        EXPECT_EQ(UUser::IsNicknameMofifed(), c.accepted) << c.reply;
        EXPECT_EQ(tips.size(), c.sensitiveTip ? 1u : 0u) << c.reply;
        if (c.sensitiveTip) {
            EXPECT_EQ(tips[0], UPellary::getLangugae().getSensitivewordTip());
        }
    }
}

TEST_F(UserServiceTest, TheEditorKeepsTheAcceptedNickname) {
    engine::Device::SetDeviceName("desk");
    EXPECT_FALSE(UUser::IsNicknameMofifed());
    // Accepted, so the modified flag is set here although the name shown is still the default.
    EditorReplies(R"({"status": "1"})");  // no "nickname": the stored one stays
    Change("Chef");
    EXPECT_EQ(UUser::NickName(), "PC_desk");
    EditorReplies(R"({"status": "1", "nickname": "Chef"})");
    Change("Chef");
    EXPECT_EQ(UUser::NickName(), "Chef");
    // A refused reply's nickname is ignored, and the earlier acceptance is not taken back.
    EditorReplies(R"({"status": "2", "nickname": "Other"})");
    Change("Other");
    EXPECT_EQ(UUser::NickName(), "Chef");
    EXPECT_TRUE(UUser::IsNicknameMofifed());  // for ever once accepted
}

TEST_F(UserServiceTest, TheDeviceReplyArrivesOnTheBridgeObject) {
    struct Case {
        std::string reply;
        std::vector<std::pair<bool, std::string>> answers;
    };
    const std::vector<Case> cases = {
        {R"({"status": 1})", {{true, R"({"status": 1})"}}},
        {R"({"status": "x"})", {{false, R"({"status": "x"})"}}},
        {"", {{false, ""}}},  // accepted by the platform, refused by the judgement
        {"abc", {}},          // no JSON object: the request ends without an answer
    };
    // One start serves all cases; only the request and its result component are made anew for
    // each.
    StartDevice();
    for (const Case& c : cases) {
        answers.clear();
        Change("Chef", "555");
        // Phone comes before nickname here, the reverse of the order in UpdateNickName.
        EXPECT_EQ(sentPhoneNickname, (std::vector<std::string>{"555", "Chef", "OnResult"}));
        // Plays the Java side: the text is addressed by object name and by the method name sent
        // with the request.
        engine::Messages::Post("SDKLinkUI", "OnResult", c.reply);
        // Gives the posted message time to arrive and the finished component time to be removed
        // before both are checked.
        h.Frames(2);
        EXPECT_EQ(answers, c.answers) << c.reply;
        // The next case posts to the same object, so no earlier request may still be listening
        // there.
        EXPECT_EQ(bridge->gameObject()->GetComponents<OnStringResult>().size(), 0u) << c.reply;
        EXPECT_NE(UPellary::Instance(), nullptr);  // only the result component went
    }
}

TEST_F(UserServiceTest, WithoutTheBridgeTheFacadeAnswersEmpty) {
    // Destruction takes effect with the frame that follows, so the facade is asked only after it.
    engine::Object::Destroy(bridge->gameObject());
    h.Frame();
    EXPECT_EQ(UUser::NickName(), "");
    Change("Chef");
    // The refusal comes at once, with no frame run in between, and carries an empty text.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
}

}  // namespace
