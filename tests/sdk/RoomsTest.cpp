// The room service and the ready-made events: message and player parsing (with hostile
// variants), the Java calls of the room requests and their receivers, and GameEvents' once flags.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/java/AccountStandIn.h"
#include "engine/java/AnalyticsStandIn.h"
#include "engine/java/JavaSide.h"
#include "engine/java/PlayGameStandIn.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "sdk/GameEvents.h"
#include "sdk/KVXSDK.h"
#include "sdk/OnPlayGameSDKCallback.h"
#include "sdk/PlayGameAPI.h"
#include "sdk/PlayGameUserInfo.h"
#include "sdk/RealGameAPI.h"
#include "sdk/SDKMessage.h"
#include "sdk/SignAPI.h"
#include "sdk/ThirdUser.h"

namespace {

using engine::JavaValue;
using engine::PlayGameStandIn;
using Bytes = std::vector<uint8_t>;
using Ids = PlayGameAPI::Ids;

// Each row pairs a raw text with the status, data and number of entries it must give. The count
// takes in each top-level key, "status" and "data" too, so {"data":"x","ids":["p1"]} gives 2
// although "ids" has no member of its own to land in.
TEST(SDKMessageTest, ParseTable) {
    // The harness has to live through the whole test, because the last check reads a warning it
    // gathered while the rows were parsed.
    engine::testkit::Harness h;
    struct Case {
        const char* text;
        int status;
        const char* data;
        size_t values;
    };
    const Case cases[] = {
        {R"({"status":1,"data":"room7"})", 1, "room7", 2},
        {R"({"status":"2","data":{"a":1}})", 2, R"({"a":1})", 2},  // a text status; an object as its JSON
        {R"({"data":"x","ids":["p1"]})", 0, "x", 2},              // no status
        {R"({"status":"ok"})", 0, "", 1},                          // a status that is no integer
        {R"({"status":1.5,"data":null})", 0, "", 2},
        {"", 0, "", 0},
        {"[1,2]", 0, "", 0},
        {"not json", 0, "", 0},
    };
    // A text that is no object ends as status 0 with empty data, and so does
    // {"status":1.5,"data":null}. The size of values is what tells them apart: 0 for the first
    // kind, 2 for the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SDKMessage m = SDKMessage::Parse(c.text);
        EXPECT_EQ(m.status, c.status);
        EXPECT_EQ(m.data, c.data);
        EXPECT_EQ(m.values.size(), c.values);
    }
    // tryGet hands values back as text whatever their JSON kind: the list becomes compact JSON and
    // the number 3 becomes "3". The second argument comes back for a key that is missing.
    SDKMessage m = SDKMessage::Parse(R"({"ids":["p1","p2"],"n":3})");
    EXPECT_EQ(m.tryGet("ids", "-"), R"(["p1","p2"])");
    EXPECT_EQ(m.tryGet("n", "-"), "3");
    EXPECT_EQ(m.tryGet("missing", "-"), "-");
    // This warning stems from the {"status":"ok"} row above, not from the message parsed last.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "\"status\" \"ok\" is no integer"));
}

// The fixture's "data" is itself JSON inside a string, so a variant that still parses can be
// parsed a second time as a player through m.data.
TEST(SDKMessageTest, HostileMessagesAndPlayersNeverBreak) {
    engine::testkit::Harness h;
    const std::string fixture = R"({"status":1,"data":"{\"displayName\":\"A\"}","ids":["p1","p2"]})";
    for (const auto& v : engine::testkit::HostileJsonVariants(fixture)) {
        SCOPED_TRACE(v.name);
        SDKMessage m = SDKMessage::Parse(v.text);
        // A variant marked as refused must leave no entries behind. For the other parsers in this
        // loop the results are thrown away: the test asks that they return, and an exception or a
        // crash fails it.
        if (v.refused()) {
            EXPECT_TRUE(m.values.empty());
        }
        (void)OnPlayGameSDKCallback::ReadIds(m);
        (void)PlayGameUserInfo::Parse(m.data);
        (void)PlayGameUserInfo::Parse(v.text);
        (void)ThirdUser::Parse(v.text);
    }
    // Here the player's fields stand at the top level, so the result for a refused text can be
    // checked directly. A variant that is not refused may give a player or none; nothing is
    // asserted about it.
    for (const auto& v : engine::testkit::HostileJsonVariants(R"({"displayName":"A","playerId":"p","name":"n"})")) {
        SCOPED_TRACE(v.name);
        auto info = PlayGameUserInfo::Parse(v.text);
        if (v.refused()) {
            EXPECT_FALSE(info);
        }
    }
}

// Whether a player is present depends on the text being an object, not on its fields.
// {"displayName":5,"playerId":null} is a player with three empty texts, while the JSON string
// "g3", a list and an empty text give no player.
TEST(PlayGameUserInfoTest, ParseTable) {
    engine::testkit::Harness h;
    struct Case {
        const char* text;
        bool present;
        const char *displayName, *playerId, *name;
    };
    const Case cases[] = {
        {R"({"displayName":"Ann","playerId":"g1","name":"ann"})", true, "Ann", "g1", "ann"},
        {R"({"playerId":"g2"})", true, "", "g2", ""},
        {R"({"displayName":5,"playerId":null})", true, "", "", ""},  // no texts: ""
        {R"("g3")", false, "", "", ""},
        {"[]", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto info = PlayGameUserInfo::Parse(c.text);
        // A wrong presence ends the test here, so the field checks below run just for rows whose
        // player was expected.
        ASSERT_EQ(info.has_value(), c.present);
        if (!info) continue;
        EXPECT_EQ(info->displayName, c.displayName);
        EXPECT_EQ(info->playerId, c.playerId);
        EXPECT_EQ(info->name, c.name);
    }
}

// This parser returns a plain object instead of an optional, so there is no "absent" result to
// test. The value under "icon" is the one ToString prints as avatar, and comparing the whole line
// also fixes the order and the separators.
TEST(ThirdUserTest, ParseAndToString) {
    engine::testkit::Harness h;
    ThirdUser u = ThirdUser::Parse(R"({"id":"7","name":"Bo","gender":"f","locale":"de","score":42,"icon":"a.png"})");
    EXPECT_EQ(u.ToString(), "id=7, name=Bo, gender=f, locale=de, score=42, avatar=a.png");
    // A list where a text belongs becomes an empty name, and the missing score becomes 0.
    ThirdUser empty = ThirdUser::Parse(R"({"name":["x"]})");
    EXPECT_EQ(empty.ToString(), "id=, name=, gender=, locale=, score=0, avatar=");
}

// A listener that counts what reaches it.
struct Room : PlayGameAPI::IRoomListener {
    // Each call adds one entry, even for an empty id list, so the size shows how often the event
    // came and the entries show in what order.
    std::vector<Ids> joined;
    std::vector<std::string> messages;
    int starts = 0;
    void OnPeerJoined(const Ids& ids) override { joined.push_back(ids); }
    // Just the data is kept; a test that needs the status has to record more here.
    void OnMessage(const SDKMessage& m) override { messages.push_back(m.data); }
    void OnGameStart() override { ++starts; }
};
struct Global : PlayGameAPI::IGlobalListener {
    // The optional is stored as it came, so a test can tell "no player" from a player whose names
    // are empty.
    std::vector<std::optional<PlayGameUserInfo>> players;
    void OnGetPlayerId(const std::optional<PlayGameUserInfo>& p) override { players.push_back(p); }
};

class RoomServiceTest : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp runs, so the harness and the play games scope
    // already exist when the platform is switched.
    void SetUp() override { engine::Device::SetPlatform(engine::RuntimePlatform::Android); }
    engine::testkit::Harness h;
    // This scope is what turns the room service on. RoomServiceOffTest below sets the same
    // platform without it and finds the service off.
    PlayGameStandIn::Scope playGames;
};

// One answer from Java has to reach two places, the static delegate and the listener passed with
// the request, with the same ids and once each.
TEST_F(RoomServiceTest, APeerMessageRaisesItsDelegateAndItsListenerOnce) {
    auto room = std::make_shared<Room>();
    std::vector<Ids> delegated;
    // The lambda holds a reference to the local list, so the list has to outlive the frames that
    // deliver the event.
    PlayGameAPI::GameDelegate::OnPeerJoinedDelegate().AddListener([&](const Ids& ids) { delegated.push_back(ids); });
    PlayGameStandIn::SetAnswers("doQuickGame", {{"OnPeerJoined", R"({"status":1,"ids":["p2","p3"]})"}});
    RealGameAPI::startQuickGame(1, 3, room);

    // Reading with at(0) makes a call that was never recorded fail the test with an exception
    // instead of reading past the end.
    auto call = PlayGameStandIn::records("doQuickGame").at(0);
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(call.args[0], JavaValue(1));
    EXPECT_EQ(call.args[1], JavaValue(3));
    // The third argument names the object Java is to answer to. Just its beginning is compared;
    // what follows is left open.
    EXPECT_TRUE(call.args[2].As<std::string>("receiver").starts_with("GoogleGame_Quickgame_Result_"));
    // The call itself could be checked at once, but the checks on its answer wait until two frames
    // have run.
    h.Frames(2);
    // The comparison is against a list holding one id list, so a second delivery would fail it as
    // surely as wrong ids.
    EXPECT_EQ(delegated, (std::vector<Ids>{{"p2", "p3"}}));
    EXPECT_EQ(room->joined, delegated);

    // The receiver stays for the room's later events.
    PlayGameStandIn::Send("OnMessage", R"({"data":"hello"})");
    PlayGameStandIn::Send("OnGameStart", "");
    PlayGameStandIn::Send("OnPeerJoined", R"({"ids":{"p":9}})");  // no list: no players, logged
    h.Frames(2);
    // The message carried no status, and its data still arrives.
    EXPECT_EQ(room->messages, std::vector<std::string>{"hello"});
    EXPECT_EQ(room->starts, 1);
    // The malformed ids do not swallow the event: the listener is called with an empty list.
    // back() is valid because the first join is still recorded.
    EXPECT_EQ(room->joined.back(), Ids{});
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "\"ids\" is no list"));
}

// A request with a callback names a receiver object as an argument; the same kind of request with
// nullptr passes an empty text in that place, so the number of arguments stays the same.
TEST_F(RoomServiceTest, RequestsCarryTheirReceiversOrNone) {
    auto global = std::make_shared<Global>();
    std::vector<SDKMessage> silent, signs;
    // One request gets two answers for two receivers: OnResult goes to the sign-in callback and
    // OnGetPlayerId to the global listener. The player is given as an object, which SDKMessage
    // turns into JSON text before it is parsed as a player.
    PlayGameStandIn::SetAnswers("doInit", {{"OnResult", R"({"status":1})"},
                                           {"OnGetPlayerId", R"({"data":{"displayName":"Ann","playerId":"g1"}})"}});
    PlayGameAPI::Init(global, [&](const SDKMessage& m) { silent.push_back(m); });
    auto init = PlayGameStandIn::records("doInit").at(0).args;
    // The size is asserted first because the three arguments are then read by index.
    ASSERT_EQ(init.size(), 3u);
    EXPECT_EQ(init[0].type(), engine::JavaType::Object);  // the activity
    EXPECT_TRUE(init[1].As<std::string>("rooms").starts_with("GoogleGame_Init_Result_"));
    EXPECT_TRUE(init[2].As<std::string>("silent").starts_with("GoogleGame_SignSlient_Result_"));
    h.Frames(2);
    ASSERT_EQ(silent.size(), 1u);
    EXPECT_EQ(silent[0].status, 1);
    ASSERT_EQ(global->players.size(), 1u);
    // Both the entry and the player in it must exist before the name is read.
    ASSERT_TRUE(global->players[0]);
    EXPECT_EQ(global->players[0]->displayName, "Ann");

    // A refusal is delivered like a success: the callback gets the message with status 0 and the
    // text "denied", and has to look at the status itself.
    PlayGameStandIn::SetAnswers("doPlayGamesSignManual", {{"OnResult", R"({"status":0,"data":"denied"})"}});
    SignAPI::loginPlayGame([&](const SDKMessage& m) { signs.push_back(m); });
    SignAPI::logoutPlayGame(nullptr);
    RealGameAPI::startSeeInvites(nullptr);
    RealGameAPI::startAcceptInvites("inv1", nullptr);
    RealGameAPI::startLeaveRoom();
    h.Frames(2);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].data, "denied");
    EXPECT_TRUE(PlayGameStandIn::records("doPlayGamesSignManual").at(0).args.at(0).As<std::string>("s").starts_with(
        "GoogleGame_Sign_Result_"));
    // The empty text stands where the receiver's name would be.
    EXPECT_EQ(PlayGameStandIn::records("doPlayGamesLogout").at(0).args, std::vector<JavaValue>{""});
    EXPECT_EQ(PlayGameStandIn::records("doSeeInvites").at(0).args, std::vector<JavaValue>{""});
    // The invitation comes first and the receiver second, so the empty text must not move into the
    // first place.
    EXPECT_EQ(PlayGameStandIn::records("doAcceptInvites").at(0).args, (std::vector<JavaValue>{"inv1", ""}));
    EXPECT_EQ(PlayGameStandIn::records("doLeaveRoom").size(), 1u);
}

// The C++ type of the message decides what Java gets: a std::string arrives as text, a uint8_t and
// a byte vector arrive as byte arrays. That is why the types are spelled out in the calls.
TEST_F(RoomServiceTest, MessagesReachJavaWithTheirKinds) {
    RealGameAPI::sendMessageToPlayer("p1", std::string("hi"));
    RealGameAPI::sendMessageToPlayer("p1", uint8_t(7));
    RealGameAPI::sendMessageToPlayer("p1", Bytes{1, 2, 255});
    RealGameAPI::sendMessageToRoom(std::string("all"));
    // Zero is a message like any other and must arrive as a one-byte array holding 0.
    RealGameAPI::sendMessageToRoom(uint8_t(0));
    // An empty array is sent too, not skipped, so three room calls are expected below.
    RealGameAPI::sendMessageToRoom(Bytes{});

    auto player = PlayGameStandIn::records("sendMessageToPlayer");
    ASSERT_EQ(player.size(), 3u);
    EXPECT_EQ(player[0].args, (std::vector<JavaValue>{"p1", "hi"}));
    EXPECT_EQ(player[1].args, (std::vector<JavaValue>{"p1", Bytes{7}}));  // one byte as a one-byte array
    EXPECT_EQ(player[2].args.at(1).type(), engine::JavaType::ByteArray);
    // 255 is above 127, the largest signed byte in Java, and must still compare equal to what was
    // sent.
    EXPECT_EQ(player[2].args.at(1), JavaValue(Bytes{1, 2, 255}));
    auto room = PlayGameStandIn::records("sendMessageToRoom");
    ASSERT_EQ(room.size(), 3u);
    EXPECT_EQ(room[0].args, std::vector<JavaValue>{"all"});
    EXPECT_EQ(room[1].args, std::vector<JavaValue>{Bytes{0}});
    EXPECT_EQ(room[2].args, std::vector<JavaValue>{Bytes{}});
}

// The platform is the device's, but no play games scope exists. The requests must come back
// without a call to the Java class and without an answer.
TEST(RoomServiceOffTest, WithoutTheJavaClassNothingIsSentOrMade) {
    engine::testkit::Harness h;
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    RealGameAPI::startQuickGame(1, 1, std::make_shared<Room>());
    // The callback fails the test if it is ever called, and the two frames below give a late
    // answer time to show up.
    SignAPI::loginPlayGame([](const SDKMessage&) { ADD_FAILURE(); });
    RealGameAPI::sendMessageToRoom(uint8_t(1));
    h.Frames(2);
    EXPECT_TRUE(engine::JavaSide::CallsTo(PlayGameAPI::kJavaClass).empty());
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "the room service is off"));
}

// ---- GameEvents on the device road

class GameEventsTest : public ::testing::Test {
protected:
    // A test calls this itself, because the first-visit test has to start a second time after
    // h.Restart().
    void Start() {
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        KVXSDK::Init(nullptr);
    }
    // Name and parameter are joined as "name|param", so an event with an empty parameter ends in a
    // bar, as in "FirstLoginScreen|".
    std::vector<std::string> Streams() {
        std::vector<std::string> names;
        for (auto& call : engine::AnalyticsStandIn::records("sendStreamEvent"))
            names.push_back(call.args.at(0).As<std::string>("name") + "|" + call.args.at(1).As<std::string>("param"));
        return names;
    }
    // Just the names are kept, so these checks do not notice a change in an event's other
    // arguments.
    std::vector<std::string> Facebook() {
        std::vector<std::string> names;
        for (auto& call : engine::JavaSide::CallsTo(engine::AccountStandIn::kClass, "sendFBEvent"))
            names.push_back(call.args.at(0).As<std::string>("name"));
        return names;
    }
    engine::testkit::Harness h;
    // The two scopes come after the harness and are therefore destroyed before it.
    engine::AccountStandIn::Scope account;
    engine::AnalyticsStandIn::Scope analytics;
};

TEST_F(GameEventsTest, FirstVisitEventsGoOncePerInstall) {
    Start();
    GameEvents::sendEnterMainPage();
    // The repeated visit must add nothing: three calls here, two events below.
    GameEvents::sendEnterMainPage();
    GameEvents::sendEnterLevelPage();
    EXPECT_EQ(Streams(), (std::vector<std::string>{"FirstLoginScreen|", "FirstLoginLevel|"}));
    EXPECT_EQ(Facebook(), (std::vector<std::string>{"FirstLoginScreen", "FirstLoginLevel"}));
    // The once flag is a setting named "tag_" plus the event's name. It has to survive a restart,
    // so renaming an event would make it go out once more.
    EXPECT_EQ(engine::Settings::GetInt("tag_FirstLoginScreen"), 1);
    EXPECT_TRUE(GameEvents::isTagSend("FirstLoginLevel"));
    EXPECT_FALSE(GameEvents::isTagSend("FirstLoginRole"));

    // After the restart the recorded calls start afresh while the settings remain. Main page and
    // level page stay silent, the role page goes out for the first time, and the tutorial start,
    // which has no once flag, goes out twice.
    h.Restart();
    Start();
    GameEvents::sendEnterMainPage();
    GameEvents::sendEnterLevelPage();
    GameEvents::sendEnterRolePage();
    GameEvents::sendStartTutorial();
    GameEvents::sendStartTutorial();  // every time
    EXPECT_EQ(Streams(), (std::vector<std::string>{"FirstLoginRole|", "StartTutorial|", "StartTutorial|"}));
}

// The stream event carries the level in its parameter for 99 and 120 alike. The numbered Facebook
// name is made for 99 but not for 120, which keeps the set of event names small.
TEST_F(GameEventsTest, LevelEventsNumberOnlyTheLevelsBelowAHundred) {
    Start();
    GameEvents::sendGameResult(120, true);
    EXPECT_EQ(Streams(), std::vector<std::string>{"zLevelSuccess|lv_120"});
    EXPECT_EQ(Facebook(), std::vector<std::string>{"fb_mobile_level_achieved"});  // no "zLevelSuccess_120"

    // 99 is the highest level that still gets a name of its own.
    GameEvents::sendGameStart(99);
    GameEvents::sendGameResult(99, false);
    GameEvents::sendEndTutorial();
    // The list keeps growing through the test, so its first entry is still the one from level 120.
    // The end of the tutorial adds two names.
    EXPECT_EQ(Facebook(), (std::vector<std::string>{"fb_mobile_level_achieved", "zLevelStart_99", "zLevelFail_99",
                                                    "EndTutorial", "fb_mobile_tutorial_completion"}));
    // Index 0 is the level 120 event, so the new ones begin at 1.
    EXPECT_EQ(Streams().at(1), "zLevelStart|lv_99");
    EXPECT_EQ(Streams().at(2), "zLevelFail|lv_99");

    GameEvents::sendLevelUp("chef", 3);
    GameEvents::sendSpendVirtualCurrency("booster", "gems", 20);
    GameEvents::sendEarnVirtualCurrency("coins", 5);
    // These three go through another Java method, which takes the parameters as JSON text. They
    // are compared as text, so the order of the keys and the lack of spaces count.
    auto json = engine::AnalyticsStandIn::records("sendStreamEventJson");
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json[0].args, (std::vector<JavaValue>{"level_up", R"({"character":"chef","level":3})", 0}));
    EXPECT_EQ(json[1].args.at(1), JavaValue(R"({"item_name":"booster","value":20,"virtual_currency_name":"gems"})"));
    EXPECT_EQ(json[2].args.at(1), JavaValue(R"({"value":5,"virtual_currency_name":"coins"})"));
}

}  // namespace
