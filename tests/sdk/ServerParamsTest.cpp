// Server parameters: the package list as Java sends it to "SDKLinkUI", what the bridge and the core
// keep of it, the special keys, the typed reads and their order (remote configuration, package
// list, default) on a device, and inside the editor.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/java/JavaSide.h"
#include "engine/services/DateTime.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "framework/UPlayerUtils.h"
#include "framework/UUILogCollect.h"
#include "sdk/AdvertWrapper.h"
#include "sdk/KVXSDK.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKUtils.h"
#include "sdk/UServerData.h"

namespace {

using USDKUtils::UServerData;
// The fixture defines, removes and counts calls to the class under this one name, so it must be
// the name the SDK calls.
constexpr const char* kAccountClass = "com.games.gp.sdks.account.DARIV";

// A started bridge (without adverts) and the package lists Java would send it.
class ServerParamsTest : public ::testing::Test {
protected:
    // With no factory registered the bridge starts without an advert wrapper. The linker is added
    // to an inactive object and started by SetActive(true), so the layout and the core are ready
    // before the first Send.
    void SetUp() override {
        saved_ = AdvertWrapper::RegisteredFactory();
        AdvertWrapper::RegisteredFactory() = nullptr;
        engine::GameObject* go = engine::GameObject::Create("SDKLinker");
        go->SetActive(false);
        linker = go->AddComponent<USDKLinker>();
        go->SetActive(true);
        // Counts arriving lists whether or not they are taken; the tests compare it to show that
        // listeners hear of refused lists too.
        USDKUtils::UListeners::AddOnGotPackageListData([this] { ++arrivals; });
    }
    void TearDown() override { AdvertWrapper::RegisteredFactory() = saved_; }

    // The assertion checks that an object received the message. Being fatal inside a helper, it
    // ends Send but not the calling test. The handling is done when Send returns, so tests read
    // the results without running a frame.
    void Send(const std::string& list) {
        ASSERT_TRUE(engine::Messages::SendNow("JavaCallback11", "onGotPackListData", list));
    }

    engine::testkit::Harness h;
    USDKLinker* linker = nullptr;
    int arrivals = 0;
    AdvertWrapper::Factory saved_;
};

// Every kind of JSON value is kept as text and read back through each typed read.
TEST_F(ServerParamsTest, ValuesAreKeptAsTextAndConvertedByEachRead) {
    struct Case {
        const char* json;
        const char* text;
        std::optional<int> asInt;    // nullopt: the default
        // In these rows a positive integer reads as true (7, 1), while 0 and -5 read as false.
        // JSON true is kept as the text "True", which is no integer, so it falls back to the
        // default.
        std::optional<bool> asBool;  // nullopt: the default
    };
    const std::vector<Case> cases = {
        {R"("abc")", "abc", std::nullopt, std::nullopt},
        {"1", "1", 1, true},
        {R"("1")", "1", 1, true},
        {"0", "0", 0, false},
        {"-5", "-5", -5, false},
        {R"("-5")", "-5", -5, false},
        {R"(" 7 ")", " 7 ", 7, true},
        {"1.5", "1.5", std::nullopt, std::nullopt},
        {"true", "True", std::nullopt, std::nullopt},
        {"false", "False", std::nullopt, std::nullopt},
        {R"("")", "", std::nullopt, std::nullopt},
        {"99999999999", "99999999999", std::nullopt, std::nullopt},
        {R"({"a":[1,"x"]})", R"({"a":[1,"x"]})", std::nullopt, std::nullopt},
        {"[1,2]", "[1,2]", std::nullopt, std::nullopt},
    };
    std::string param;
    // Names each value after its row, giving "p0":"abc","p1":1 and so on, with a comma before all
    // but the first.
    for (size_t i = 0; i < cases.size(); ++i) param += (i ? "," : "") + ("\"p" + std::to_string(i) + "\":") + cases[i].json;
    Send(R"({"status":1,"param":{)" + param + "}}");

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string key = "p" + std::to_string(i);
        SCOPED_TRACE(c.json);
        EXPECT_EQ(UServerData::GetServerParamS(key, "default"), c.text);
        EXPECT_EQ(UServerData::GetServerParamI(key, 99), c.asInt.value_or(99));
        // Read once with each default: a value that does not convert, like "1.5", follows the
        // default both times, while a converted one gives the same answer twice.
        EXPECT_EQ(UServerData::GetServerParamB(key, true), c.asBool.value_or(true));
        EXPECT_EQ(UServerData::GetServerParamB(key, false), c.asBool.value_or(false));
        EXPECT_EQ(KVXSDK::serverDynamicData().at(key), c.text);
    }
    // p7 is the row 1.5, which fails as an integer but reads as a float; p0 is "abc", which gives
    // the default.
    EXPECT_FLOAT_EQ(UServerData::GetServerParamF("p7", 0), 1.5f);
    EXPECT_FLOAT_EQ(UServerData::GetServerParamF("p0", 2.5f), 2.5f);
    EXPECT_EQ(UServerData::GetServerParamS("missing", "default"), "default");
    EXPECT_EQ(arrivals, 1);
}

// Lists are merged name by name: "a" stays 1, "b" goes from 2 to 3, "c" is added. A status sent as
// the text "1" is accepted like the number.
TEST_F(ServerParamsTest, ALaterListReplacesTheNamesItCarriesAndKeepsTheOthers) {
    Send(R"({"status":1,"param":{"a":"1","b":"2"}})");
    const std::string second = R"({"status":"1","param":{"b":"3","":"nameless","n":null,"c":4}})";
    Send(second);
    EXPECT_EQ(UServerData::GetServerParamS("a", ""), "1");
    EXPECT_EQ(UServerData::GetServerParamS("b", ""), "3");
    EXPECT_EQ(UServerData::GetServerParamS("c", ""), "4");
    EXPECT_EQ(UServerData::serverDynamicData().count(""), 0u);
    EXPECT_EQ(UServerData::GetServerParamS("n", "default"), "default");  // null is not stored
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "parameter \"n\" is null"));
    // The raw text is not merged: both stores hold the last list whole, even though the values
    // also contain names from the first.
    EXPECT_EQ(UServerData::serverControlData(), second);
    EXPECT_EQ(KVXSDK::serverControlData(), second);
    EXPECT_EQ(KVXSDK::serverDynamicData().at("b"), "3");
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "SDKCallbackInf onGotPackListData:" + second));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "b=> 3"));
}

// A list the bridge does not take leaves its stores and flags alone; the core still keeps any
// "param" object; listeners and the waiting reply hear of every list.
TEST_F(ServerParamsTest, ListsTheBridgeDoesNotTakeChangeNothingButStillAnswer) {
    const std::string first = R"({"status":1,"param":{"x":"kept","channelIcon":1}})";
    Send(first);
    // The flag has to be on here, because the lists below carry showConfigDialog 0 and would
    // visibly turn it off if the bridge took them.
    ASSERT_TRUE(UServerData::isNeedCurrencyConfirm);
    struct Case {
        std::string list;
        // The core does not look at the status: it takes "param" from lists with status 0, -1 or
        // none, and keeps its old value when the text is not a JSON object.
        bool coreTakesParam;
        const char* warning;  // nullptr: none expected
    };
    const Case cases[] = {
        {R"({"status":0,"param":{"x":"new","showConfigDialog":0,"channelIcon":0}})", true, nullptr},
        {R"({"status":"-1","param":{"x":"new","showConfigDialog":0}})", true, nullptr},
        {R"({"param":{"x":"new","showConfigDialog":0}})", true, "has no \"status\""},
        {"not json {", false, "not a JSON object"},
        {R"([{"status":1,"param":{"x":"new"}}])", false, "not a JSON object"},
        {"", false, nullptr},
    };
    int replies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        h.log.Clear();
        const int heard = arrivals;
        // Starts as "none" so that the last case, whose list is empty, can tell an empty reply
        // from no reply at all.
        std::string replied = "none";
        // Asked for again in each round, since one request is answered by one arrival. The comma
        // expression stores the text and counts the reply.
        UPellary::Instance()->getPackageListData([&](const std::string& text) { replied = text, ++replies; });
        Send(c.list);
        EXPECT_EQ(UServerData::GetServerParamS("x", ""), "kept");
        EXPECT_EQ(UServerData::serverControlData(), first);
        EXPECT_TRUE(UServerData::isNeedCurrencyConfirm);
        EXPECT_TRUE(UServerData::isOpenChannelIcon);
        EXPECT_EQ(KVXSDK::serverDynamicData().at("x"), c.coreTakesParam ? "new" : "kept");
        if (c.warning) {
            EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, c.warning)) << h.log.Text();
        }
        EXPECT_EQ(arrivals, heard + 1);
        EXPECT_EQ(replied, c.list);
        KVXSDK::onGotPackListData(R"({"param":{"x":"kept"}})");  // the next case starts from "kept"
    }
    EXPECT_EQ(KVXSDK::serverControlData(), R"({"param":{"x":"kept"}})");  // an empty list is not kept
    // One reply for each of the six cases.
    EXPECT_EQ(replies, 6);
}

// Every hostile variant of a package list: none crashes; one that does not parse changes no
// parameter and is kept by neither store, with a log line; the listeners still hear of it.
TEST_F(ServerParamsTest, HostilePackageListsChangeNothingUnlessTheyParse) {
    const std::string base = R"({"status":1,"param":{"x":"kept"}})";
    const std::string good = R"({"status":1,"param":{"x":"new","n":2,"channelIcon":1,"f":1.5}})";
    for (const auto& v : engine::testkit::HostileJsonVariants(good)) {
        SCOPED_TRACE(v.name);
        // Puts both stores back to "kept" before each variant, since an earlier variant that
        // parsed may have changed them. The log is cleared after this, so a warning found below
        // comes from the variant itself.
        Send(base);
        h.log.Clear();
        const int heard = arrivals;
        Send(v.text);
        EXPECT_EQ(arrivals, heard + 1);
        // Only refused variants are held to the old values. For one that parses, the test asks no
        // more than that it arrives and is heard.
        if (v.refused()) {
            EXPECT_EQ(UServerData::GetServerParamS("x", ""), "kept");
            EXPECT_EQ(KVXSDK::serverDynamicData().at("x"), "kept");
            EXPECT_EQ(UServerData::serverControlData(), base);
            EXPECT_EQ(KVXSDK::serverControlData(), base);
            EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "not a JSON object")) << h.log.Text();
        }
    }
}

// Unlike a list without a status, which the bridge leaves aside, one with an unreadable status
// such as "ok" is stored, and the log says so.
TEST_F(ServerParamsTest, AStatusThatIsNoIntegerIsTakenWithAWarning) {
    Send(R"({"status":"ok","param":{"x":"1"}})");
    EXPECT_EQ(UServerData::GetServerParamI("x", 0), 1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "\"status\" \"ok\" is not an integer")) << h.log.Text();
}

// The request is used up by the first list. The second still reaches the permanent listener, hence
// two arrivals but one reply.
TEST_F(ServerParamsTest, TheReplyActionAnswersOnlyTheNextArrival) {
    std::vector<std::string> replies;
    UPellary::Instance()->getPackageListData([&](const std::string& text) { replies.push_back(text); });
    Send(R"({"status":1})");
    Send(R"({"status":2})");
    EXPECT_EQ(replies, std::vector<std::string>{R"({"status":1})"});
    EXPECT_EQ(arrivals, 2);
}

// showConfigDialog goes before isShowCostConfirm: 0 with 1 gives false, 1 with 0 gives true. The
// second key counts when the first is missing, as with "2", which turns the flag on. An unreadable
// first key still shuts out the second: "yes" with 0 leaves the flag as it was.
TEST_F(ServerParamsTest, TheCurrencyConfirmationFollowsTheLastListThatCarriesItsKeys) {
    struct Case {
        const char* param;
        bool confirm;
    };
    // Each case starts from the state the one before left.
    const Case cases[] = {
        {R"({"showConfigDialog":0,"isShowCostConfirm":1})", false},
        {R"({"other":1})", false},
        {R"({"isShowCostConfirm":"2"})", true},
        {R"({"isShowCostConfirm":0})", false},
        {R"({"showConfigDialog":1,"isShowCostConfirm":0})", true},
        {R"({"showConfigDialog":"yes","isShowCostConfirm":0})", true},  // no integer: unchanged
        {R"({"showConfigDialog":true})", true},
    };
    EXPECT_TRUE(UServerData::isNeedCurrencyConfirm);  // turned on at the SDK start
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // Wraps the row's object as the "param" of a list with status 1, so the bridge takes it
        // and the special keys are looked at.
        Send(std::string(R"({"status":1,"param":)") + c.param + "}");
        EXPECT_EQ(UServerData::isNeedCurrencyConfirm, c.confirm);
    }
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "\"showConfigDialog\" is not an integer"));
}

// The three keys differ on unreadable values: appLog falls to 0 and the start time to the minimum
// date, while the channel icon flag keeps its last state.
TEST_F(ServerParamsTest, TheOtherSpecialKeysTakeEffectOnArrival) {
    Send(R"({"status":1,"param":{"appLog":"7","channelIcon":1,"datetimes":"2026-03-04 05:06:07"}})");
    EXPECT_EQ(UPlayerUtils::GetInt("appLog", -1), 7);
    EXPECT_TRUE(UServerData::isOpenChannelIcon);
    EXPECT_EQ(UPellary::Instance()->startTime, engine::DateTime(2026, 3, 4, 5, 6, 7));

    Send(R"({"status":1,"param":{"appLog":"x","channelIcon":"on","datetimes":"soon"}})");
    // The default -1 tells a stored 0 from a setting that was not written.
    EXPECT_EQ(UPlayerUtils::GetInt("appLog", -1), 0);
    EXPECT_TRUE(UServerData::isOpenChannelIcon);  // no integer: unchanged
    EXPECT_EQ(UPellary::Instance()->startTime, engine::DateTime::MinValue());

    Send(R"({"status":1,"param":{"channelIcon":0}})");
    EXPECT_FALSE(UServerData::isOpenChannelIcon);
}

// Inside the editor the linker's test parameter counts for the special keys, not for the stores;
// on a device it is not used.
TEST_F(ServerParamsTest, TheEditorsTestParameterDrivesTheSpecialKeysOnly) {
    // Set after the start, which is early enough: the test parameter is read when a list arrives.
    linker->testParamKey = "showConfigDialog";
    linker->testParamValue = "0";
    Send(R"({"status":1,"param":{"showConfigDialog":1}})");
    // The list says 1 but the test parameter 0 decides the flag. The next check shows that the
    // store still holds the 1 from the list.
    EXPECT_FALSE(UServerData::isNeedCurrencyConfirm);
    EXPECT_EQ(UServerData::GetServerParamI("showConfigDialog", 0), 1);

    Send(R"({"status":1})");  // without "param" there is nothing to add it to
    EXPECT_FALSE(UServerData::isNeedCurrencyConfirm);

    // The linker keeps its test parameter, but on a device the same list now turns the flag on.
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    Send(R"({"status":1,"param":{"showConfigDialog":1}})");
    EXPECT_TRUE(UServerData::isNeedCurrencyConfirm);
}

// The collector exists before the lists arrive and follows each of them, whether logCollect is the
// number 0 or the text "1".
TEST_F(ServerParamsTest, TheLogCollectorForwardsWhileLogCollectIsOn) {
    UUILogCollect* collector = engine::GameObject::Create("Log")->AddComponent<UUILogCollect>();
    Send(R"({"status":1,"param":{"logCollect":0}})");
    EXPECT_FALSE(collector->NeedSendToServer);
    Send(R"({"status":1,"param":{"logCollect":"1"}})");
    EXPECT_TRUE(collector->NeedSendToServer);
}

// On a device the Java remote configuration wins for every type; an empty remote text counts as
// absent; then the package list; then the default.
class DeviceServerParamsTest : public ServerParamsTest {
protected:
    // The base SetUp runs first, so the bridge starts before the platform is switched; the lists
    // and reads of the tests then run as on a device.
    void SetUp() override {
        ServerParamsTest::SetUp();
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        // Looks the name up in `remote` at the time of the call, so a test can fill the map after
        // SetUp. A name that is not there gives the fallback; one stored as empty gives the empty
        // text.
        auto text = [this](const engine::JavaArgs& a, const std::string& fallback) {
            auto it = remote.find(a.Text(0));
            return it != remote.end() ? it->second : fallback;
        };
        engine::JavaSide::DefineClass(kAccountClass)
            .Static("getRemoteStringParam", [text](const engine::JavaArgs& a) { return engine::JavaValue(text(a, a.Text(1))); })
            .Static("getRemoteLongParam", [text](const engine::JavaArgs& a) {
                const std::string t = text(a, "");
                // An absent or empty text gives the caller's own default, the second argument.
                // Other texts must begin with a number, because stoll throws otherwise; the same
                // goes for stod in the double version.
                return engine::JavaValue(t.empty() ? a.Long(1) : int64_t(std::stoll(t)));
            })
            .Static("getRemoteBooleanParam", [text](const engine::JavaArgs& a) {
                const std::string t = text(a, "");
                // Only the text "true" counts as true here, so a remote "1" would read as false.
                return engine::JavaValue(t.empty() ? a.Bool(1) : t == "true");
            })
            .Static("getRemoteDoubleParam", [text](const engine::JavaArgs& a) {
                const std::string t = text(a, "");
                return engine::JavaValue(t.empty() ? a.Double(1) : std::stod(t));
            });
    }
    std::map<std::string, std::string> remote;
};

// Every name in the list but "empty" has a different, non-empty remote value, so each result tells
// which source answered: "n" is 9 from remote and would be 5 from the list.
TEST_F(DeviceServerParamsTest, RemoteConfigurationThenPackageListThenDefault) {
    Send(R"({"status":1,"param":{"n":"5","flag":"1","word":"list","empty":"x","ratio":"0.5"}})");
    remote = {{"n", "9"}, {"flag", "false"}, {"word", "remote"}, {"ratio", "2.25"}, {"empty", ""},
              {"wide", "4294967301"}};  // 2^32 + 5
    EXPECT_TRUE(KVXSDK::hasRemoteConfig("n"));
    EXPECT_FALSE(KVXSDK::hasRemoteConfig("empty"));
    EXPECT_EQ(UServerData::GetServerParamI("n", 0), 9);
    EXPECT_FALSE(UServerData::GetServerParamB("flag", true));
    EXPECT_EQ(UServerData::GetServerParamS("word", ""), "remote");
    EXPECT_FLOAT_EQ(UServerData::GetServerParamF("ratio", 0), 2.25f);
    EXPECT_EQ(UServerData::GetServerParamI("wide", 0), 5);  // the low 32 bits
    // The remote text for this name is empty, so the read goes on to the list and finds "x" before
    // the default is needed.
    EXPECT_EQ(UServerData::GetServerParamS("empty", "default"), "x");
    EXPECT_EQ(UServerData::GetServerParamI("absent", 3), 3);
    // Asks the remote configuration alone: the result is the passed 8, with no look at the list.
    EXPECT_EQ(KVXSDK::getRemoteLongParam("empty", 8), 8);

    // The device reads look at the core's map, which takes lists the bridge ignores.
    Send(R"({"status":0,"param":{"late":"6"}})");
    EXPECT_EQ(UServerData::GetServerParamI("late", 0), 6);

    // Without the Java class, the package list.
    engine::JavaSide::RemoveClass(kAccountClass);
    // `remote` still holds 9 for "n", but without the class nothing can ask for it, so the 5 from
    // the list comes back.
    EXPECT_EQ(UServerData::GetServerParamI("n", 0), 5);
    EXPECT_TRUE(UServerData::GetServerParamB("flag", false));
    EXPECT_EQ(UServerData::GetServerParamS("word", ""), "list");
}

// The fixture has defined the Java class and "n" has a remote value of 9, so a remote read would
// be able to succeed. Both the bridge and the core give the list's 5, and the empty call record
// shows that the class was not even asked.
TEST_F(DeviceServerParamsTest, InsideTheEditorTheRemoteConfigurationIsNeverAsked) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Editor);
    remote = {{"n", "9"}};
    Send(R"({"status":1,"param":{"n":"5"}})");
    EXPECT_FALSE(KVXSDK::hasRemoteConfig("n"));
    EXPECT_EQ(UServerData::GetServerParamI("n", 0), 5);
    EXPECT_EQ(KVXSDK::GetServerParamI("n", 0), 5);
    EXPECT_TRUE(engine::JavaSide::CallsTo(kAccountClass).empty());
}

}  // namespace
