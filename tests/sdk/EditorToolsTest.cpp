// The SDK bridge's editor tooling: the test module registry, the server test component, the
// bridge's direct web request and request form, and the editor's package list after its delay.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "sdk/TestHelper.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/UServerData.h"
#include "sdk/UServerTest.h"
#include "tests/sdk/SdkFakes.h"

namespace {

using UCommonModule::TestHelper;

// Takes the bridge's direct replies on its object.
class ReplyTaker : public engine::Component {
public:
    std::vector<std::string> replies;
    void OnReply(const std::string& s) { replies.push_back(s); }
};

}  // namespace

// TestOnPC is given its reply method as the text "OnReply", so the method has to be registered
// under that name to be found.
ENGINE_REGISTER(ReplyTaker, engine::Component) { type.Method("OnReply", &ReplyTaker::OnReply); }

namespace {

// The bridge and the taker sit on one object, because direct replies go to the bridge's own
// object. Members are built in declaration order, so the harness must stay first and the object
// ahead of its components.
class EditorToolsTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::testkit::LoopbackHttpServer server;
    engine::GameObject* object = engine::GameObject::Create("SDKLinkUI");
    UPellary* bridge = object->AddComponent<UPellary>();
    ReplyTaker* taker = object->AddComponent<ReplyTaker>();

    // Waits for the web requests to finish, then runs frames so that the waiting coroutines can
    // resume and pass on the replies. A failed assertion here leaves just this helper, not the
    // calling test.
    void Settle() {
        ASSERT_TRUE(engine::WebRequest::WaitIdle());
        h.Frames(2);
    }
};

TEST_F(EditorToolsTest, InvokeReachesOnlyACompleteTestModule) {
    int calls = 0;
    // Takes arguments of any kind, so it fits the module's method slot whatever its signature. It
    // shares its counter with the reply below, so a count of zero proves that neither ran.
    auto method = [&](auto&&...) { ++calls; };
    EXPECT_FALSE(TestHelper::invoke("getPacksList", "GP", nullptr, [&](const std::string&) { ++calls; }));
    TestHelper::Load({"Tools.Other", {}});
    TestHelper::Module noInstance = TestHelper::ServerTestModule("Tools.UTestHelperA", method);
    // The class and its method are there but no instance is, which is enough for invoke to refuse.
    noInstance.classes["UServerTest"].hasInstance = false;
    TestHelper::Load(noInstance);
    EXPECT_FALSE(TestHelper::invoke("getPacksList", "GP", nullptr, nullptr));
    // The lookup matches part of the full name: "UTestHelper" finds "Tools.UTestHelperA" and
    // passes over "Tools.Other".
    EXPECT_EQ(TestHelper::getAssembly("UTestHelper")->fullName, "Tools.UTestHelperA");  // the first match, kept
    TestHelper::Load(TestHelper::ServerTestModule("Tools.UTestHelperB", method));
    EXPECT_FALSE(TestHelper::invoke("getPacksList", "GP", nullptr, nullptr));  // the kept module still lacks it
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TestHelper::getAssembly("Missing"), nullptr);
    // The one entry is the module found above. The failed lookup of "Missing" must not leave an
    // entry.
    EXPECT_EQ(TestHelper::map().size(), 1u);

    h.Restart();  // nothing loads a module by itself
    TestHelper::Load({"Tools.UTestHelper", {{"UServerTest", {true, {}}}}});
    EXPECT_FALSE(TestHelper::invoke("getPacksList", "GP", nullptr, nullptr));  // no getFromServer_
}

TEST_F(EditorToolsTest, TheEditorPackageListComesTwoSecondsAfterItsRequest) {
    std::vector<std::string> asked;
    TestHelper::Load(TestHelper::ServerTestModule(
        "Tools.UTestHelper", [&](const std::string& tag, const std::string& plat, const TestHelper::Fields* datas,
                                 TestHelper::Reply reply) {
            asked.push_back(tag + "/" + plat + (datas ? "/fields" : ""));
            reply(R"({"status":1,"param":{"fromTest":"7"}})");
        }));
    std::optional<std::string> heard;
    const double start = engine::Time::GameTime();
    bridge->getPackageListData([&](const std::string& list) { heard = list; });
    EXPECT_TRUE(h.log.Contains("延迟2秒获取参数"));
    ASSERT_TRUE(h.Until([&] { return !asked.empty(); }, 400));
    // Game time advances with the harness's frames, so the delay can be checked exactly and the
    // test doesn't really wait two seconds.
    EXPECT_DOUBLE_EQ(engine::Time::GameTime() - start, 2.0);
    EXPECT_EQ(asked, std::vector<std::string>{"getPacksList/GP"});
    EXPECT_TRUE(h.log.Contains("开始调用获取控制参数逻辑"));
    ASSERT_TRUE(heard);
    // The reply's "param" values end up in the server data, where the text "7" is read as a
    // number. The default 0 would show that the value was not stored.
    EXPECT_EQ(USDKUtils::UServerData::GetServerParamI("fromTest", 0), 7);
}

TEST_F(EditorToolsTest, TheDirectRequestPostsTheBasicFormOrAnswersEmptyOffline) {
    sdktest::FakeGameData data;
    USDKLinker::Instance().appId = 342;
    engine::BuildSettings::Set("sdk_editor_uid", "ed-1");
    server.Serve("/rank", "answer", "text/plain");
    // With this switch off the coroutine replies with an empty text during StartCoroutine, before
    // any frame runs.
    USDKLinker::Instance().testInternetPC = false;
    bridge->StartCoroutine(bridge->TestOnPC(server.url("/rank"), "OnReply", std::nullopt));
    EXPECT_EQ(taker->replies, std::vector<std::string>{""});  // at once, nothing sent
    EXPECT_EQ(server.hits("/rank"), 0);

    USDKLinker::Instance().testInternetPC = true;
    bridge->StartCoroutine(bridge->TestOnPC(server.url("/rank"), "OnReply", std::map<std::string, std::string>{{"k", "v"}}));
    Settle();
    EXPECT_EQ(taker->replies, (std::vector<std::string>{"", "answer"}));
    // The basic fields come first and the caller's own follow, so k=v is last. The channel id is
    // escaped here because the form is compared in its encoded form.
    EXPECT_EQ(server.lastBody("/rank"), "app_id=342&channel_id=" + engine::WebRequest::Escape(bridge->getChannelID()) +
                                            "&data=&payLimit=0&uid=ed-1&k=v");
}

TEST_F(EditorToolsTest, TheServerTestPostsToItsTypesServerOrTheAddressAsGiven) {
    // Without the component in the scene, Instance gives null and logs an error telling how to add
    // it. It must find the component once one is added.
    EXPECT_EQ(UServerTest::Instance(), nullptr);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "你可以在场景中挂载UServerTest脚本"));
    auto* tester = engine::GameObject::Create("ServerTest")->AddComponent<UServerTest>();
    ASSERT_EQ(UServerTest::Instance(), tester);
    server.Serve("/api", "pong", "text/plain");
    std::vector<std::string> replies;
    auto record = [&](const std::string& s) { replies.push_back(s); };

    tester->mSDKType = 5;  // no such type: the address is used unchanged
    UServerTest::Fields extra{{"mailIds", "1,2"}};
    tester->getFromServer_(server.url("/api"), &extra, record);
    Settle();
    EXPECT_EQ(replies, std::vector<std::string>{"pong"});
    EXPECT_EQ(server.lastBody("/api").rfind("channel_id=", 0), 0u);
    // The extra fields follow the basic ones and are percent-encoded, so the comma in "1,2"
    // arrives as %2C.
    EXPECT_NE(server.lastBody("/api").find("&unlock=1&mailIds=1%2C2"), std::string::npos) << server.lastBody("/api");

    tester->mSDKType = static_cast<int32_t>(SDKType::GP);
    // For a known type the server's base address comes from this setting and the given path is
    // appended to it. The loopback server's root is used, so "/api" reaches the same page as
    // before.
    engine::BuildSettings::Set("sdk_test_server_gp", server.url(""));
    tester->getFromServer_("/api", nullptr, record);
    tester->getFromServer_("/api", nullptr, nullptr);  // no callback: nothing sent
    Settle();
    EXPECT_EQ(replies, (std::vector<std::string>{"pong", "pong"}));
    // One hit from the full address and one from the path; the call without a callback adds none.
    EXPECT_EQ(server.hits("/api"), 2);
}

}  // namespace
