// Per-request receivers: one answer reaches the requester's action, then the receiver is gone;
// names with ticks never collide; odd answers and absent actions do no harm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "sdk/RequestReceivers.h"

namespace {

// Covers receivers that live on an object of their own, named for one request, and receivers added
// to the shared bridge object. In both cases an answer is a posted "OnResult" message, which
// arrives in the next frame and uses the receiver up.
class RequestReceiversTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    std::vector<std::string> answers;

    std::function<void(const std::string&)> Record() {
        return [this](const std::string& text) { answers.push_back(text); };
    }
    // Messages find their receiver by object name at delivery, so posting to a name that no longer
    // exists is allowed.
    static void Answer(const std::string& name, const std::string& text) {
        engine::Messages::Post(name, "OnResult", text);
    }
};

TEST_F(RequestReceiversTest, AnAnswerReachesItsActionOnceAndTheObjectIsGone) {
    // The name is made first because it is both the object's name and the address the answering
    // side is given.
    std::string name = RequestName("SDK_CDKEY_RESULT__");
    OnStringResult::Create(name, Record());
    ASSERT_NE(engine::GameObject::Find(name), nullptr);

    Answer(name, "{\"status\":\"1\"}");
    Answer(name, "again");  // same frame: the receiver is still there but has answered
    h.Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"{\"status\":\"1\"}"});
    EXPECT_EQ(engine::GameObject::Find(name), nullptr);

    Answer(name, "late");  // no receiver any more: dropped by the engine
    h.Frame();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RequestReceiversTest, CreateCallbackNamesTheObjectByTagAndTicks) {
    std::string name = OnStringResult::createCallback("delMails", Record());
    ASSERT_EQ(name.rfind("delMails_Result_Callback_", 0), 0u);
    // The tag holds no digit, so one found here must come from the ticks.
    EXPECT_NE(name.find_first_of("0123456789"), std::string::npos);
    Answer(name, "done");
    h.Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"done"});
}

TEST_F(RequestReceiversTest, QuickRequestsGetDistinctNames) {
    // With the clock pinned, the time alone would give equal names, so uniqueness has to come from
    // something more than reading the clock.
    engine::WallClock::Pin(true);  // the same moment for every request
    std::string first = RequestName("getDynamicChargeConfig_Result_");
    std::string second = RequestName("getDynamicChargeConfig_Result_");
    EXPECT_NE(first, second);
    EXPECT_NE(OnStringResult::createCallback("getArenaList", Record()),
              OnStringResult::createCallback("getArenaList", Record()));
    EXPECT_NE(UTools_StringCallback::newInstance("getArenaRival", Record()),
              UTools_StringCallback::newInstance("getArenaRival", Record()));
}

TEST_F(RequestReceiversTest, NewInstanceWithoutAnActionCreatesNothing) {
    // The empty name tells the caller that there is no receiver to be answered.
    EXPECT_EQ(UTools_StringCallback::newInstance("submitArenaResult", nullptr), "");
    EXPECT_EQ(InterfaceCallbackCreator::createCallback("submitArenaResult", nullptr), "");

    std::string name = InterfaceCallbackCreator::createCallback("getArenaList", Record());
    ASSERT_NE(engine::GameObject::Find(name), nullptr);
    // InterfaceCallbackCreator sets up the same kind of receiver as
    // UTools_StringCallback::newInstance.
    EXPECT_NE(engine::GameObject::Find(name)->GetComponent<UTools_StringCallback>(), nullptr);
    Answer(name, "");  // an empty answer is still an answer
    h.Frame();
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_EQ(engine::GameObject::Find(name), nullptr);
}

// OnStringResult differs from newInstance here: it creates its object even for a null action, so
// the answer has to clean it up.
TEST_F(RequestReceiversTest, AReceiverWithoutAnActionLogsAndStillGoes) {
    std::string name = OnStringResult::createCallback("delMails", nullptr);
    Answer(name, "x");
    h.Frame();
    EXPECT_TRUE(h.log.Contains("has no action"));
    EXPECT_EQ(engine::GameObject::Find(name), nullptr);
}

TEST_F(RequestReceiversTest, OnTheBridgeObjectOnlyTheReceiverIsRemoved) {
    engine::GameObject* bridge = engine::GameObject::Create("SDKLinkUI");
    // The action is assigned to the component directly, without Create, since the object already
    // exists and serves others too.
    bridge->AddComponent<OnStringResult>()->callback = Record();

    Answer("SDKLinkUI", "nick");
    h.Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"nick"});
    // Removing the whole object, as is done for a receiver with its own, would take the bridge
    // away with it.
    EXPECT_EQ(engine::GameObject::Find("SDKLinkUI"), bridge);
    EXPECT_EQ(bridge->GetComponent<OnStringResult>(), nullptr);
}

// A receiver that has answered must let the next message through to the other one, although both
// sit on the same object in the same frame. Two receivers take two answers, in the order of
// posting, and the third finds none.
TEST_F(RequestReceiversTest, TwoRequestsOnTheBridgeObjectAnsweredInOneFrameBothArrive) {
    engine::GameObject* bridge = engine::GameObject::Create("SDKLinkUI");
    bridge->AddComponent<OnStringResult>()->callback = Record();
    bridge->AddComponent<OnStringResult>()->callback = Record();
    Answer("SDKLinkUI", "first");
    Answer("SDKLinkUI", "second");
    Answer("SDKLinkUI", "third");  // no receiver left for it
    h.Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(bridge->GetComponents<OnStringResult>().empty());
}

TEST_F(RequestReceiversTest, AShareAnswerIsTrueOnlyForOne) {
    struct Case {
        const char* text;
        bool expected;
    };
    // The whole text must be "1": "1x" begins with a valid number and is still false, and so is
    // the nonzero "2".
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"ok", false}, Case{"", false},
                          Case{"1x", false}}) {
        SCOPED_TRACE(c.text);
        std::vector<bool> results;
        // Each round reuses the same fixed name. That works because the previous object is gone
        // after its frame, which the last check of the round confirms.
        OnShareResult::Create("Share_Facebook_Callback_", [&](bool ok) { results.push_back(ok); });
        engine::Messages::Post("Share_Facebook_Callback_", "OnResult", c.text);
        h.Frame();
        EXPECT_EQ(results, std::vector<bool>{c.expected});
        EXPECT_EQ(engine::GameObject::Find("Share_Facebook_Callback_"), nullptr);
    }
}

}  // namespace
