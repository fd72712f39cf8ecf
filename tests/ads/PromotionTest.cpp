// Promotion and push platform: parsing of promotion entries, the platform chosen once, the device
// implementation's calls into the scripted Java class and their answers, the editor's answers, and
// the SDK core's promotion calls with their guards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/FakeAdvertWrapper.h"
#include "ads/Push.h"
#include "ads/Push_Editor.h"
#include "ads/Push_GP.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDK.h"
#include "sdk/KVXSDKPush.h"

namespace {

using engine::JavaArgs;
using engine::JavaSide;
using engine::JavaValue;
using KVXSDKControl::KVXControl;
using KVXSDKPUSH::IPush;

// ---- parsing

TEST(GameShowDataTest, AFullEntryFillsEveryField) {
    // Several keys differ from the fields they fill: download_link goes to downloadUrl, url_scheme
    // to packageName, and screen "1" becomes isHorizontal. The id arrives as text and is converted
    // to the number 12.
    auto entry = GameShowData::ParseJson(R"({"id":"12","title":"T","icon":"i.png","description":"D",
        "download_link":"http://d","img":"m.png","banner":"b.png","url_scheme":"pkg.x","screen":"1"})");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, 12);
    EXPECT_EQ(entry->title, "T");
    EXPECT_EQ(entry->icon, "i.png");
    EXPECT_EQ(entry->description, "D");
    EXPECT_EQ(entry->downloadUrl, "http://d");
    EXPECT_EQ(entry->img, "m.png");
    EXPECT_EQ(entry->banner, "b.png");
    EXPECT_EQ(entry->packageName, "pkg.x");
    EXPECT_TRUE(entry->isHorizontal);
    // No key in this entry feeds logoFilePath, so it stays empty after parsing. clickEvt is
    // already set by the parser, so a caller can invoke it without assigning one.
    EXPECT_EQ(entry->logoFilePath, "");
    EXPECT_TRUE(entry->clickEvt);
}

TEST(GameShowDataTest, MissingKeysTakeTheirDefaultsAndNumbersReadByTheirText) {
    // A bare number works wherever text does: title 5 becomes "5", and id 7 gives the same kind of
    // result as a quoted id would.
    auto entry = GameShowData::ParseJson(R"({"id":7,"title":5})");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, 7);
    EXPECT_EQ(entry->title, "5");
    EXPECT_EQ(entry->downloadUrl, "");
    EXPECT_EQ(entry->packageName, "");
    EXPECT_FALSE(entry->isHorizontal);
    // screen is not a nonzero test: "2" still parses as an entry but is not horizontal.
    EXPECT_FALSE(GameShowData::ParseJson(R"({"id":1,"screen":"2"})")->isHorizontal);
}

TEST(GameShowDataTest, UnreadableEntriesGiveNothing) {
    engine::testkit::Harness h;
    // One input for each way to fail: no id, an id that is a word, empty or a fraction, a screen
    // that is not a number, a null title, an array at the root, broken JSON and empty text. A null
    // title refuses the entry, whereas a missing one takes the default.
    for (const char* json : {R"({"title":"no id"})", R"({"id":"abc"})", R"({"id":""})", R"({"id":1.5})",
                             R"({"id":1,"screen":"wide"})", R"({"id":1,"title":null})", R"([1])", "{oops", ""}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(GameShowData::ParseJson(json));
    }
    // Checked once after the loop, so it shows that refusals are logged, not that each of the
    // inputs left a line.
    EXPECT_TRUE(h.log.Contains("GameShowData"));
}

TEST(GameShowDataTest, AListKeepsTheReadableObjectsInOrder) {
    engine::testkit::Harness h;
    // Seven elements go in and two come out. A bad element is skipped without spoiling the list,
    // and the nested array is not flattened, so id 9 does not appear.
    auto list = IPush::Parse(R"([{"id":1},"text",{"id":"x"},5,{"id":"3","screen":"1"},null,[{"id":9}]])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].id, 1);
    EXPECT_EQ((*list)[1].id, 3);
    EXPECT_TRUE((*list)[1].isHorizontal);

    // An empty array is a readable answer holding no entries, while text that is not an array
    // gives no list. Callers can tell "no promotions" from "unreadable" by this difference.
    EXPECT_TRUE(IPush::Parse("[]")->empty());
    for (const char* text : {"", "{\"id\":1}", "not json", "3"}) EXPECT_FALSE(IPush::Parse(text)) << text;
}

TEST(GameShowDataTest, AClickSendsThePushEventThroughTheCore) {
    engine::testkit::Harness h;
    auto fake = std::make_unique<FakeAdvertWrapper>();
    FakeAdvertWrapper* wrapper = fake.get();
    KVXSDK::SetPush(std::move(fake));
    auto entry = GameShowData::ParseJson(R"({"id":"42"})");
    ASSERT_TRUE(entry);
    // The click is given only the position; the id comes from the entry that owns the callback,
    // hence the pair {42, 3}.
    entry->clickEvt(3);
    EXPECT_EQ(wrapper->pushEvents, (std::vector<std::pair<int, int>>{{42, 3}}));
}

TEST(IPushTest, NotImplementedNamesTheMethodAndPlatform) {
    engine::testkit::Harness h;
    IPush::printNotImpl("ShowNative");
    // The test sets no platform, yet the message must carry the label GP along with the method
    // name.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "ShowNative方法在平台(GP)没有实现"));
}

// ---- the platform choice

TEST(PushPlatformChoiceTest, TheEditorGetsTheEditorImplementationKeptForTheRun) {
    // Run in one process, this test and the next can both pass only if a new Harness drops the
    // implementation kept by the test before.
    engine::testkit::Harness h;
    IPush* first = KVXControl::getPushImpl();
    ASSERT_NE(dynamic_cast<Push_Editor*>(first), nullptr);
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(KVXControl::getPushImpl(), first);  // chosen once
}

TEST(PushPlatformChoiceTest, ADeviceGetsTheJavaImplementation) {
    engine::testkit::Harness h;
    // The platform has to be set before the first getPushImpl, because that call fixes the choice;
    // the switch back to Editor below no longer changes it.
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    IPush* impl = KVXControl::getPushImpl();
    ASSERT_NE(dynamic_cast<Push_GP*>(impl), nullptr);
    engine::Device::SetPlatform(engine::RuntimePlatform::Editor);
    EXPECT_EQ(KVXControl::getPushImpl(), impl);
}

// ---- the device implementation against the scripted Java class

class PushGPTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    Push_GP gp;

    // A second call within a test works on the same class name, so a later Static can replace an
    // earlier script, as the readiness test does.
    JavaSide::ClassBuilder Api() { return JavaSide::DefineClass(Push_GP::kJavaClass); }
    static std::vector<engine::JavaCall> Calls(const char* method) {
        return JavaSide::CallsTo(Push_GP::kJavaClass, method);
    }
};

TEST_F(PushGPTest, PromotionDataIsAskedForAndParsed) {
    // The second element has an unreadable id, so a list of one shows that Java's text goes
    // through the same filtering as IPush::Parse.
    Api().Static("GetPushDataJson", [](const JavaArgs&) { return std::string(R"([{"id":"5"},{"id":"bad"}])"); });
    std::optional<std::vector<GameShowData>> got;
    bool answered = false;
    gp.GetGamePromotionData(true, 4, [&](auto list) {
        answered = true;
        got = std::move(list);
    });
    // No frame has run yet: promotion data is answered inside the call, unlike advert results,
    // which arrive as messages.
    ASSERT_TRUE(answered);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 1u);
    EXPECT_EQ((*got)[0].id, 5);
    auto calls = Calls("GetPushDataJson");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{true, 4}));
}

TEST_F(PushGPTest, PlainCallsPassTheirArgumentsInOrder) {
    Api().Returns("SendGamePromotionLog").Returns("CallPushEvent").Returns("SetIsVip").Returns("HideNative")
        .Returns("HideBanner").Returns("showAppWall");
    GameShowData entry;
    entry.id = 77;
    gp.SendGamePromotionLog(2, 1234);
    gp.CallPushEvent(entry, 6);
    gp.SetIsVIP(true);
    gp.HideNative();
    gp.HideBanner();
    gp.startMoreGame();
    // The advert id crosses to Java as text, "1234", while the position stays a number. JavaValue
    // keeps the two apart, so changing either type fails here.
    EXPECT_EQ(Calls("SendGamePromotionLog").at(0).args, (std::vector<JavaValue>{2, "1234"}));
    // Only the entry's id is passed on, followed by the position; title, links and the rest stay
    // on the C++ side.
    EXPECT_EQ(Calls("CallPushEvent").at(0).args, (std::vector<JavaValue>{77, 6}));
    EXPECT_EQ(Calls("SetIsVip").at(0).args, (std::vector<JavaValue>{true}));
    // HideNative takes no argument in C++, but the Java method receives a fixed false.
    EXPECT_EQ(Calls("HideNative").at(0).args, (std::vector<JavaValue>{false}));
    EXPECT_EQ(Calls("HideBanner").size(), 1u);
    // The C++ and Java names differ here: startMoreGame calls showAppWall.
    EXPECT_EQ(Calls("showAppWall").size(), 1u);
}

TEST_F(PushGPTest, QueriesReadJavasAnswers) {
    int height = 400;
    bool limit = true;
    // The lambdas capture by reference, so changing height or limit below changes Java's next
    // answer without scripting the class again.
    Api().Static("getBannerHeight", [&](const JavaArgs&) { return height; })
        .Static("isLimit", [&](const JavaArgs&) { return limit; })
        .Returns("HasBannerShow", true)
        .Returns("canAppWallShow", true)
        .Returns("getVideoPosInfo", "[1,2]");
    // Java's height is capped at 150: 400 reads as 150, while 90 passes unchanged.
    EXPECT_EQ(gp.GetBannerHeight(), 150);
    height = 90;
    EXPECT_EQ(gp.GetBannerHeight(), 90);
    // The answer is the reverse of isLimit: a reached limit means the advert cannot play today.
    EXPECT_FALSE(gp.canPlayToday(3, PushType::Video));
    limit = false;
    EXPECT_TRUE(gp.canPlayToday(3, PushType::Video));
    // The position goes first and the kind second, with PushType::Video crossing as 1.
    EXPECT_EQ(Calls("isLimit").at(0).args, (std::vector<JavaValue>{3, 1}));
    EXPECT_TRUE(gp.HasBannerShow());
    EXPECT_TRUE(gp.canShowMoreGame());
    EXPECT_EQ(gp.getVideoPosInfo(), "[1,2]");
    // Nothing is scripted for these two queries, so their true is not read from a Java answer.
    EXPECT_TRUE(gp.hasAdType(PushType::AD));
    EXPECT_TRUE(gp.checkCanVideoShow(1));
}

TEST_F(PushGPTest, WithoutTheJavaClassEveryCallTakesItsFallback) {
    bool promotionAnswered = false, promotionEmpty = false;
    gp.GetGamePromotionData(false, 1, [&](auto list) {
        promotionAnswered = true;
        promotionEmpty = !list;
    });
    // The callback still runs, with no list, so a caller waiting for promotions is released even
    // when Java is absent.
    EXPECT_TRUE(promotionAnswered);
    EXPECT_TRUE(promotionEmpty);
    EXPECT_EQ(gp.GetBannerHeight(), 0);
    EXPECT_FALSE(gp.canPlayToday(1, PushType::AD));
    EXPECT_FALSE(gp.HasBannerShow());
    EXPECT_FALSE(gp.canShowMoreGame());
    EXPECT_EQ(gp.getVideoPosInfo(), "");
    std::vector<bool> ready;
    gp.isVideoReady([&](bool r) { ready.push_back(r); });
    gp.isAdReady(2, [&](bool r) { ready.push_back(r); });
    // Both callbacks ran inside the call with false. A missing class reads as not ready, whereas
    // an existing isVideoReadyT that throws reads as ready in the readiness test below.
    EXPECT_EQ(ready, (std::vector<bool>{false, false}));
    int adverts = 0;
    gp.ShowAdAndVideo(1, [&](bool, PushType, AdPlayResultCode, int) { ++adverts; });
    // Results arrive as messages delivered on a frame, so the zero count means something only
    // after frames have run.
    h.Frames(2);
    EXPECT_EQ(adverts, 0);  // no class, no answer
}

TEST_F(PushGPTest, AnAdvertResultReachesTheRequestOnceAndItsReceiverGoes) {
    std::string receiver;
    // Java gets the name of the receiver object as its second argument. The test keeps it so that
    // it can post results to that object as Java would.
    Api().Static("ShowWithCallbackName", [&](const JavaArgs& args) { receiver = args.Text(1); });
    struct Result {
        bool ok;
        PushType kind;
        AdPlayResultCode code;
        int time;
    };
    std::vector<Result> results;
    gp.ShowAdAndVideo(-2, [&](bool ok, PushType k, AdPlayResultCode c, int t) { results.push_back({ok, k, c, t}); });
    // rfind with position 0 is a prefix test. The rest of the name is left open because each
    // request makes its own receiver.
    ASSERT_EQ(receiver.rfind("AdCallback_", 0), 0u);
    EXPECT_EQ(Calls("ShowWithCallbackName").at(0).args.at(0), JavaValue(-2));
    ASSERT_NE(engine::GameObject::Find(receiver), nullptr);

    engine::Messages::Post(receiver, "OnCD", "1_12.75");
    // Both messages are queued before any frame runs. The first one must end the request, so this
    // success may not add a second result.
    engine::Messages::Post(receiver, "OnSuccess", "1");  // the receiver is on its way out
    h.Frame();
    h.Frame();
    ASSERT_EQ(results.size(), 1u);
    // The text "1_12.75" splits at the underscore: 1 is the kind, Video, and 12.75 is the time,
    // which becomes 12 in the int parameter. A cooldown counts as a failed request.
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(results[0].kind, PushType::Video);
    EXPECT_EQ(results[0].code, AdPlayResultCode::CD);
    EXPECT_EQ(results[0].time, 12);  // truncated
    EXPECT_EQ(engine::GameObject::Find(receiver), nullptr);
}

TEST_F(PushGPTest, BannerAndNativeResultsComeBackThroughTheirReceivers) {
    std::string banner, native;
    // The receiver's name is the last argument of both methods: index 3 for the banner, index 5
    // for the native advert.
    Api().Static("ShowBanner", [&](const JavaArgs& args) { banner = args.Text(3); })
        .Static("ShowNative", [&](const JavaArgs& args) { native = args.Text(5); });
    std::vector<bool> results;
    gp.ShowBanner(4, "#FF000000", false, [&](bool ok) { results.push_back(ok); });
    gp.ShowNative(5, 10, 20, 30, [&](bool ok) { results.push_back(ok); }, 7);
    EXPECT_EQ(Calls("ShowBanner").at(0).args, (std::vector<JavaValue>{4, "#FF000000", false, banner}));
    // The order changes on the way to Java. C++ passes position 5, then 10, 20, 30, the callback
    // and 7; Java receives 10, 20, 30, 7, then the position and the receiver's name.
    EXPECT_EQ(Calls("ShowNative").at(0).args, (std::vector<JavaValue>{10, 20, 30, 7, 5, native}));
    ASSERT_EQ(banner.rfind("BannerCallback_", 0), 0u);
    ASSERT_EQ(native.rfind("NativeCallback_", 0), 0u);
    // The method name decides the result, since both messages carry the same text "0": OnSuccess
    // gives true and OnNoData gives false.
    engine::Messages::Post(banner, "OnSuccess", "0");
    engine::Messages::Post(native, "OnNoData", "0");
    h.Frame();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(PushGPTest, ReadinessAnswersOneAsReadyAndAFailingCallAsReady) {
    std::string videoReceiver, adReceiver;
    Api().Static("isVideoReadyT", [&](const JavaArgs& args) { videoReceiver = args.Text(0); })
        .Static("isAdReadyT", [&](const JavaArgs& args) { adReceiver = args.Text(1); });
    std::vector<bool> ready;
    gp.isVideoReady([&](bool r) { ready.push_back(r); });
    gp.isAdReady(3, [&](bool r) { ready.push_back(r); });
    // The two prefixes end in a different number of underscores, two for video and three for the
    // other, and must match exactly.
    ASSERT_EQ(videoReceiver.rfind("isVideoReady__", 0), 0u);
    ASSERT_EQ(adReceiver.rfind("isAdReady___", 0), 0u);
    EXPECT_EQ(Calls("isAdReadyT").at(0).args.at(0), JavaValue(3));
    engine::Messages::Post(videoReceiver, "OnResult", "1");
    engine::Messages::Post(adReceiver, "OnResult", "true");  // only "1" means ready
    h.Frame();
    EXPECT_EQ(ready, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::GameObject::Find(videoReceiver), nullptr);

    ready.clear();
    // Replaces the earlier script for this method only. The class still exists, so this covers a
    // call that fails inside Java, not a missing class.
    Api().Static("isVideoReadyT", [](const JavaArgs&) { throw std::runtime_error("no activity"); });
    gp.isVideoReady([&](bool r) { ready.push_back(r); });
    // Checked before any frame runs: the failure is answered inside the call, because no message
    // from Java will follow.
    EXPECT_EQ(ready, std::vector<bool>{true});
    h.Frame();
    EXPECT_TRUE(h.log.Contains("answered ready"));
}

TEST_F(PushGPTest, AFailingPositionQueryAnswersEmpty) {
    // The exception must not leave the query; the caller sees the same empty text as when the
    // class is missing.
    Api().Static("getVideoPosInfo", [](const JavaArgs&) -> std::string { throw std::runtime_error("boom"); });
    EXPECT_EQ(gp.getVideoPosInfo(), "");
}

// ---- the editor implementation

TEST(PushEditorTest, AnswersAtOnce) {
    engine::testkit::Harness h;
    Push_Editor editor;
    std::vector<std::pair<PushType, AdPlayResultCode>> adverts;
    // The kind follows the sign of the position: -1 is a video, 2 an interstitial. No receiver or
    // frame is involved, so the results can be compared right after the calls.
    editor.ShowAdAndVideo(-1, [&](bool ok, PushType k, AdPlayResultCode c, int) {
        EXPECT_TRUE(ok);
        adverts.push_back({k, c});
    });
    editor.ShowAdAndVideo(2, [&](bool, PushType k, AdPlayResultCode c, int) { adverts.push_back({k, c}); });
    EXPECT_EQ(adverts, (std::vector<std::pair<PushType, AdPlayResultCode>>{{PushType::Video, AdPlayResultCode::成功},
                                                                           {PushType::AD, AdPlayResultCode::成功}}));
    std::vector<bool> ready;
    editor.isVideoReady([&](bool r) { ready.push_back(r); });
    editor.isAdReady(1, [&](bool r) { ready.push_back(r); });
    EXPECT_EQ(ready, (std::vector<bool>{true, true}));
    EXPECT_TRUE(editor.canPlayToday(1, PushType::Video));
    EXPECT_TRUE(editor.canShowMoreGame());
    EXPECT_TRUE(editor.checkCanVideoShow(1));
    // The banner answers agree with each other: none is showing, and its height is 0.
    EXPECT_EQ(editor.GetBannerHeight(), 0);
    EXPECT_FALSE(editor.HasBannerShow());
    EXPECT_EQ(editor.getVideoPosInfo(), "");
}

// ---- the SDK core's promotion calls and the wrapper's answers

TEST(PromotionCoreTest, WithoutAWrapperNothingHappens) {
    engine::testkit::Harness h;
    // A wrapper is already in place after the Harness starts, so it has to be removed explicitly
    // to reach the guards.
    KVXSDK::SetPush(nullptr);
    bool answered = false;
    KVXSDK::GetGamePromotionData(true, 1, [&](auto) { answered = true; });
    KVXSDK::SendGamePromotionLog(1, 2);
    KVXSDK::CallPushEvent(GameShowData{}, 1);
    // Without a wrapper the callback is not run at all, unlike a missing Java class, which answers
    // with no list. A caller must not wait for it.
    EXPECT_FALSE(answered);
    // The guard comes before the log line, so an ignored call leaves no trace; the next test finds
    // that line when a wrapper is present.
    EXPECT_FALSE(h.log.Contains("GetGamePromotionData"));
}

TEST(PromotionCoreTest, WithAWrapperTheCallsAreForwarded) {
    engine::testkit::Harness h;
    auto fake = std::make_unique<FakeAdvertWrapper>();
    FakeAdvertWrapper* wrapper = fake.get();
    KVXSDK::SetPush(std::move(fake));
    // A null callback is fine here because the fake drops it without running it.
    KVXSDK::GetGamePromotionData(true, 8, nullptr);
    KVXSDK::SendGamePromotionLog(3, 99);
    GameShowData entry;
    entry.id = 5;
    KVXSDK::CallPushEvent(entry, 2);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "GetGamePromotionData"));
    EXPECT_EQ(wrapper->promotionRequests, (std::vector<std::pair<bool, int>>{{true, 8}}));
    EXPECT_EQ(wrapper->promotionLogs, (std::vector<std::pair<int, int>>{{3, 99}}));
    EXPECT_EQ(wrapper->pushEvents, (std::vector<std::pair<int, int>>{{5, 2}}));
}

TEST(PromotionCoreTest, TheAdvertWrapperHasNoPromotionsAndStartsThePlatform) {
    engine::testkit::Harness h;
    // No SetPush in this test: it uses the wrapper that is there from the start, which answers
    // promotion requests at once with no list.
    ASSERT_NE(KVXSDK::push(), nullptr);
    bool answered = false, empty = false;
    KVXSDK::GetGamePromotionData(false, 1, [&](auto list) {
        answered = true;
        empty = !list;
    });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(empty);
    KVXSDK::push()->Init();  // starts the module, then the editor platform's (empty) module
    EXPECT_NE(dynamic_cast<Push_Editor*>(KVXControl::getPushImpl()), nullptr);
    bool native = false;
    KVXSDK::ShowNative2(1, 0, 0, 10, 10, [&](bool) { native = true; }, 0);
    EXPECT_FALSE(native);  // the platform's second native advert does nothing
}

}  // namespace
