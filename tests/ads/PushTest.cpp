// The advert road from the game's advert player through the SDK core and its wrapper into the
// advert module, and the per-request result receiver.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "ads/AdsLinks.h"
#include "ads/SDKManager.h"
#include "ads/U3DAdResultCallback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/java/JavaSide.h"
#include "engine/services/WorkerTimers.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "sdk/KVXSDK.h"

namespace {

using V = EnumManager::VideoType;

struct Outcome {
    int successes = 0, fails = 0;
    std::vector<std::string> toasts;
};

class AdvertRoadTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    Outcome out;
    AdsLinks::Scoped links{{[this](const std::string& key) { out.toasts.push_back(key); }}};

    void Play(V position) {
        SDKManager::Instance().PlayADV(position, [this] { ++out.successes; }, [this] { ++out.fails; });
    }
};

TEST_F(AdvertRoadTest, InTheEditorAnAdvertIsWatchedAtOnce) {
    ASSERT_NE(KVXSDK::push(), nullptr);  // the advert room's wrapper
    KVXSDK::push()->Init();
    Play(V::关卡视频获取体力);
    Play(V::关卡界面);
    EXPECT_EQ(out.successes, 2);
    EXPECT_EQ(out.fails, 0);
    EXPECT_TRUE(h.log.Contains("ShowAdAndVideo >>> -9"));
    EXPECT_TRUE(KVXSDK::canPlayToday(-9, PushType::Video));
}

TEST_F(AdvertRoadTest, OnADeviceWithoutConfigurationAVideoFailsAtOnce) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    KVXSDK::push()->Init();
    Play(V::关卡视频获取体力);
    EXPECT_EQ(out.successes, 0);
    EXPECT_EQ(out.fails, 1);  // refused inside the call: the module has no configuration yet
    EXPECT_EQ(out.toasts, std::vector<std::string>{"VideoplayFail"});
    EXPECT_TRUE(h.log.Contains("视频回调未知"));
}

// On a device the module reaches the Java advert class through the engine's bridge, and Java's
// answers come back as messages: configuration, a loaded unit, a watched video.
TEST_F(AdvertRoadTest, OnADeviceAVideoGoesToJavaAndItsResultComesBack) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    engine::WorkerTimers::UseVirtualTime(true);
    std::string configReceiver;
    std::vector<std::string> shown;
    engine::JavaSide::DefineClass("com.games.gp.sdks.AdAPIV2")
        .Static("getAdConfig", [&](const engine::JavaArgs& a) { configReceiver = a.Text(0); })
        .Static("ShowAd", [&](const engine::JavaArgs& a) { shown.push_back(a.Text(1)); })
        .Returns("hasAdType", true)
        .Returns("checkIsVIP", false)
        .Returns("getDefaultAdConfig", std::string());
    for (const char* method : {"setEventObjName", "LoadAd", "sendLTLog", "sendFirebaseLog", "sendFacebookLog", "log"})
        engine::JavaSide::DefineClass("com.games.gp.sdks.AdAPIV2").Returns(method);

    KVXSDK::push()->Init();
    ASSERT_FALSE(configReceiver.empty());
    engine::Messages::Post(configReceiver, "OnResult", adstest::Config({adstest::Pool(1, {adstest::Unit("v1", 5)})}));
    h.Frame();
    ASSERT_EQ(engine::JavaSide::CallsTo("com.games.gp.sdks.AdAPIV2", "LoadAd").size(), 1u);
    engine::Messages::Post("__dynamic_event__", "onLoadSuccess", adstest::Event(1, "v1"));
    h.Frame();

    Play(V::关卡视频获取体力);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("v1"), std::string::npos);
    EXPECT_EQ(out.successes + out.fails, 0);  // waiting for Java
    engine::Messages::Post("__dynamic_event__", "onPlaySuccess", adstest::Event(1, "v1"));
    h.Frame();
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(out.fails, 0);
}

TEST(U3DAdResultCallbackTest, EachMessageGivesItsResult) {
    engine::testkit::Harness h;
    auto* receiver = engine::GameObject::Create("AdResult_1")->AddComponent<U3DAdResultCallback>();
    struct Got {
        bool result;
        PushType kind;
        AdPlayResultCode code;
        float time;
    };
    std::vector<Got> got;
    receiver->OnResultEvt = [&](bool r, PushType k, AdPlayResultCode c, float t) { got.push_back({r, k, c, t}); };
    struct Case {
        const char *method, *text;
        bool result;
        PushType kind;
        AdPlayResultCode code;
        float time;
    };
    const Case cases[] = {
        {"OnSuccess", "1", true, PushType::Video, AdPlayResultCode::成功, 0},
        {"OnVIPSkip", "0", true, PushType::AD, AdPlayResultCode::VIP跳过, 0},
        {"OnFail", "1", false, PushType::Video, AdPlayResultCode::未知, 0},
        {"OnSkip", "1", false, PushType::Video, AdPlayResultCode::跳过, 0},
        {"OnNoData", "0", false, PushType::AD, AdPlayResultCode::无数据, 0},
        {"OnPlaying", "0", false, PushType::AD, AdPlayResultCode::其他广告播放中, 0},
        {"OnLimit", "1", false, PushType::Video, AdPlayResultCode::上限, 0},
        {"OnCD", "1_12.5", false, PushType::Video, AdPlayResultCode::CD, 12.5f},
        {"OnKVXWallReward", "3_40", true, PushType::KVXWall, AdPlayResultCode::成功, 40},
        {"OnCD", "x_y", false, PushType::AD, AdPlayResultCode::CD, 0},  // malformed: read as 0
    };
    for (const Case& c : cases) engine::Messages::Post("AdResult_1", c.method, c.text);
    h.Frame();
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].method);
        EXPECT_EQ(got[i].result, cases[i].result);
        EXPECT_EQ(got[i].kind, cases[i].kind);
        EXPECT_EQ(got[i].code, cases[i].code);
        EXPECT_EQ(got[i].time, cases[i].time);
    }
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "OnCD:1_12.5"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "\"x\" is not a number"));
    EXPECT_EQ(receiver->toString(), "[U3DAdResultCallback]");
}

}  // namespace
