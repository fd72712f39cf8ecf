// The analytics bridge on the device road: the SDK core started against the stand-in account and
// analytics classes; stream events, charge-point events (an unknown charge index left out), the
// Facebook events through the account class, and the silent editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/AnalyticsStandIn.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "sdk/KVXSDK.h"
#include "sdk/pay/U3DPayConfig.h"

namespace {

using engine::AnalyticsStandIn;
using engine::JavaValue;
using Values = std::vector<JavaValue>;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        auto* config = engine::GameObject::Create("PayConfig")->AddComponent<U3DPayConfig>();
        // Indexes 3 and 5 are the known charge points; the tests use 9 as an unknown one.
        config->GPPayItems = {
            {3, false, "coins", "gp.3", 0.99f, "", 0, "", 0},
            {5, false, "gems", "gp.5", 4.99f, "", 0, "", 0},
        };
        config->doInit();
    }
    // Kept out of SetUp so that a test can also send events before the core has started.
    void Start() { KVXSDK::Init(nullptr); }

    engine::testkit::Harness h;
    engine::AccountStandIn::Scope account;
    AnalyticsStandIn::Scope analytics;
};

TEST_F(AnalyticsTest, EventsReachTheJavaClassWithTheirArguments) {
    Start();
    KVXSDK::SendStreamEvent("zLevelStart", "lv_3", true);
    KVXSDK::SendStreamEventJson("level_up", R"({"level":2})", false);
    KVXSDK::SendGPLog("shop", "open", "first");
    KVXSDK::SendViewCharges("shop", {3, 5});
    KVXSDK::SendCallCharge("shop", 5);
    KVXSDK::SendChargeSuccess("shop", 3);

    // Records are kept in call order, so each index below matches one of the six sends above.
    auto sent = AnalyticsStandIn::records();
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].method, "sendStreamEvent");
    EXPECT_EQ(sent[0].args, (Values{"zLevelStart", "lv_3", 1}));  // the flag as the integer 1
    EXPECT_EQ(sent[1].args, (Values{"level_up", R"({"level":2})", 0}));
    EXPECT_EQ(sent[2].args, (Values{"shop", "open", "first"}));
    EXPECT_EQ(sent[2].method, "Send");
    EXPECT_EQ(sent[3].method, "sendViewCharges");
    // The charge list travels as one JSON text in which index and price are strings. It is
    // compared as plain text, so the order of the fields matters too.
    EXPECT_EQ(sent[3].args, (Values{"shop", R"([{"id":"gp.3","name":"coins","index":"3","price":"0.99"},)"
                                            R"({"id":"gp.5","name":"gems","index":"5","price":"4.99"}])"}));
    // A single charge is sent as a bare object, not as a list of one.
    EXPECT_EQ(sent[4].args, (Values{"shop", R"({"id":"gp.5","name":"gems","index":"5","price":"4.99"})"}));
    EXPECT_EQ(sent[5].method, "sendChargeSuccess");
    // These trace lines are logged at error level, with the flag written as True or False.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "SendStreamEvent:zLevelStart, lv_3, True"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "SendStreamEventJson:level_up, {\"level\":2}, False"));
}

TEST_F(AnalyticsTest, AnUnknownChargeIndexIsLeftOutAndLogged) {
    Start();
    KVXSDK::SendViewCharges("shop", {9, 5});
    KVXSDK::SendCallCharge("shop", 9);
    KVXSDK::SendChargeSuccess("shop", 9);
    KVXSDK::SendViewCharges("shop", {9});  // nothing left to show: not sent
    KVXSDK::SendViewCharges("shop", {});

    auto sent = AnalyticsStandIn::records();
    // Of the five calls only the first gets through, with 9 dropped and 5 kept. The single events
    // for 9 and the two lists left without entries send nothing.
    ASSERT_EQ(sent.size(), 1u);
    auto list = nlohmann::json::parse(sent[0].args.at(1).As<std::string>("view"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["index"], "5");
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "Analytics sendCallCharge: no charge point 9; left out"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "Analytics sendViewCharges: no charge point 9; left out"));
}

TEST_F(AnalyticsTest, FacebookEventsGoThroughTheAccountClass) {
    Start();
    KVXSDK::sendCompleLevelEvent(12);
    KVXSDK::sendCompletedTutorialEvent();
    KVXSDK::sendFBEvent("purchase", 2.5);
    KVXSDK::sendJoinGroupPageShowLog();

    auto fb = engine::JavaSide::CallsTo(engine::AccountStandIn::kClass, "sendFBEvent");
    // The level and tutorial events share this method; the event with a value and the group page
    // log have methods of their own.
    ASSERT_EQ(fb.size(), 2u);
    EXPECT_EQ(fb[0].args.at(0), JavaValue("fb_mobile_level_achieved"));
    // Parsed before comparing, so spacing does not matter, but the level must be the text 12 and
    // not a number.
    EXPECT_EQ(nlohmann::json::parse(fb[0].args.at(1).As<std::string>("data")), nlohmann::json({{"fb_level", "12"}}));
    EXPECT_EQ(fb[1].args, (Values{"fb_mobile_tutorial_completion", ""}));
    EXPECT_EQ(engine::JavaSide::CallsTo(engine::AccountStandIn::kClass, "sendFBValueEvent").at(0).args,
              (Values{"purchase", 2.5}));
    EXPECT_EQ(engine::JavaSide::CallsTo(engine::AccountStandIn::kClass, "sendJoinGroupPageShow").size(), 1u);
}

TEST_F(AnalyticsTest, BeforeTheStartAndInTheEditorNothingIsSent) {
    KVXSDK::SendStreamEvent("early", "", false);  // no wrapper yet: only the log line
    KVXSDK::sendCompleLevelEvent(1);
    // The empty second argument leaves nothing between the commas.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "SendStreamEvent:early, , False"));
    EXPECT_TRUE(AnalyticsStandIn::records().empty());
    EXPECT_TRUE(engine::JavaSide::CallsTo(engine::AccountStandIn::kClass, "sendFBEvent").empty());

    // Begins again without the earlier state, so the editor half starts its own core instead of
    // reusing one from the device platform.
    h.Restart();
    engine::Device::SetPlatform(engine::RuntimePlatform::Editor);
    Start();
    KVXSDK::SendStreamEvent("late", "", false);
    // Even with the core started, neither a stream event nor a charge event may reach the
    // analytics class here.
    KVXSDK::SendCallCharge("shop", 3);
    EXPECT_TRUE(AnalyticsStandIn::records().empty());
}

}  // namespace
