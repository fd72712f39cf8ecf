// The arena: per-request receivers on the device road (the stand-in arena class), the editor's
// test hook, and a request that cannot be sent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/java/ArenaStandIn.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "sdk/TestHelper.h"
#include "sdk/UCommon.h"

namespace {

using engine::ArenaStandIn;
using engine::JavaValue;
using Answers = std::vector<std::optional<std::string>>;

// Sends the three arena requests of UCommon and collects what each one answers. On the Android
// platform a request hands the Java side the name of a receiver object, and the answer comes back
// later as a message to it, so frames must run before an answer can be checked. In the editor the
// requests go to the loaded test module instead. Into captures its vector by reference, so answers
// are gathered in the fixture and outlive the test body; an absent answer is kept as nullopt,
// distinct from an empty text.
struct ArenaTest : ::testing::Test {
    engine::testkit::Harness h;
    Answers first, second;
    auto Into(Answers& answers) {
        return [&answers](const std::optional<std::string>& answer) { answers.push_back(answer); };
    }
};

TEST_F(ArenaTest, TwoListRequestsGetTheirOwnReceiversAndOneAnswerEach) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ArenaStandIn::Scope arena;
    // Answers are scripted by method name, so both list requests below receive the same text.
    ArenaStandIn::SetAnswer("getArenaList", R"({"status":"1","list":[]})");
    USDKUtils::UCommon::getArenaList(Into(first));
    USDKUtils::UCommon::getArenaList(Into(second));

    auto calls = ArenaStandIn::records("getArenaList");
    // The test stops here on a wrong count, because the lines below index both records.
    ASSERT_EQ(calls.size(), 2u);
    const std::string a = calls[0].args.at(0).As<std::string>("first");
    const std::string b = calls[1].args.at(0).As<std::string>("second");
    EXPECT_TRUE(a.starts_with("getArenaList_Result_Callback_")) << a;
    EXPECT_NE(a, b);
    EXPECT_TRUE(first.empty());  // answers come as messages, on the next frame
    h.Frames(2);
    EXPECT_EQ(first, Answers{std::string(R"({"status":"1","list":[]})")});
    EXPECT_EQ(second, first);
    EXPECT_EQ(engine::GameObject::Find(a), nullptr);  // each receiver goes after its answer
    EXPECT_EQ(engine::GameObject::Find(b), nullptr);

    // A rival and a result, with their Java arguments; no answer scripted: the receiver waits.
    USDKUtils::UCommon::getArenaRival(Into(first));
    USDKUtils::UCommon::submitArenaResult("u7", "1", "120", "90", Into(second));
    h.Frames(2);
    // Still the single answer of the list request: the rival request also writes to first, but
    // nothing was scripted for it.
    EXPECT_EQ(first.size(), 1u);
    const auto submit = ArenaStandIn::records("submitArenaResult").at(0).args;
    // The four Java arguments keep their order and the receiver's name follows as the fifth, at
    // index 4.
    ASSERT_EQ(submit.size(), 5u);
    EXPECT_EQ(std::vector<JavaValue>(submit.begin(), submit.begin() + 4),
              (std::vector<JavaValue>{"u7", "1", "120", "90"}));
    const std::string waiting = submit[4].As<std::string>("receiver");
    EXPECT_TRUE(waiting.starts_with("submitArenaResult_Result_Callback_"));
    EXPECT_NE(engine::GameObject::Find(waiting), nullptr);
    EXPECT_TRUE(ArenaStandIn::records("getArenaRival").at(0).args.at(0).As<std::string>("rival").starts_with(
        "getArenaRival_Result_Callback_"));
}

TEST_F(ArenaTest, WithoutACallbackTheReceiverNameIsEmpty) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    ArenaStandIn::Scope arena;
    ArenaStandIn::SetAnswer("getArenaList", "x");
    USDKUtils::UCommon::getArenaList(nullptr);
    EXPECT_EQ(ArenaStandIn::records("getArenaList").at(0).args, std::vector<JavaValue>{""});
    h.Frames(2);  // the stand-in has nobody to answer
}

TEST_F(ArenaTest, WithoutTheJavaClassTheRequestAnswersAbsentAtOnce) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    USDKUtils::UCommon::getArenaList(Into(first));
    // Checked before any frame runs, so the refusal has to reach the callback inside the call
    // itself.
    EXPECT_EQ(first, Answers{std::nullopt});
    h.Frame();
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "getArenaList not sent"));
}

TEST_F(ArenaTest, TheEditorAsksTheTestHook) {
    // No test module: each request answers true (nothing absent) and no answer ever comes.
    USDKUtils::UCommon::getArenaList(Into(first));
    USDKUtils::UCommon::submitArenaResult("u", "0", "1", "2", Into(first));
    h.Frames(3);
    // An absent answer would have been pushed as nullopt, so an empty vector shows that neither
    // callback ran.
    EXPECT_TRUE(first.empty());

    std::vector<std::string> tags;
    UCommonModule::TestHelper::Load(UCommonModule::TestHelper::ServerTestModule(
        "Game.UTestHelper", [&](const std::string& tag, const std::string& plat, const auto* fields, auto reply) {
            EXPECT_EQ(plat, "GP");
            EXPECT_EQ(fields, nullptr);
            tags.push_back(tag);
            reply("answer of " + tag);
        }));
    USDKUtils::UCommon::getArenaList(Into(second));
    USDKUtils::UCommon::getArenaRival(Into(second));
    USDKUtils::UCommon::submitArenaResult("u", "0", "1", "2", Into(second));
    h.Frame();
    // The tag is not the method name: submitArenaResult is asked for as 342ArenaSubPK.
    EXPECT_EQ(tags, (std::vector<std::string>{"342ArenaList", "342ArenaRival", "342ArenaSubPK"}));
    EXPECT_EQ(second, (Answers{std::string("answer of 342ArenaList"), std::string("answer of 342ArenaRival"),
                               std::string("answer of 342ArenaSubPK")}));
}

}  // namespace
