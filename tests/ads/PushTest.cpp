// The advert road from the game's advert player through the SDK core and its wrapper into the
// advert module, and the per-request result receiver.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "ads/AdsLinks.h"
#include "ads/SDKManager.h"
#include "ads/U3DAdResultCallback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/java/AdApiStandIn.h"
#include "engine/java/JavaSide.h"
#include "engine/java/PromotionStandIn.h"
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

// On a device the module reaches the stand-in advert class through the engine's bridge, and its
// answers come back as messages: configuration, loaded units, a watched video, an interstitial, and
// the next video loaded after the close.
TEST_F(AdvertRoadTest, OnADeviceAVideoGoesToJavaAndItsResultComesBack) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Android);
    engine::WorkerTimers::UseVirtualTime(true);
    engine::AdApiStandIn::Scope adverts;
    engine::PromotionStandIn::Scope promotion;

    KVXSDK::push()->Init();
    h.Frames(2);  // the configuration, then the loaded units
    ASSERT_EQ(engine::AdApiStandIn::records("getAdConfig").size(), 1u);
    EXPECT_GE(engine::AdApiStandIn::records("LoadAd").size(), 2u);  // the video and the interstitial pools

    Play(V::关卡视频获取体力);
    auto shown = engine::AdApiStandIn::records("ShowAd");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].args.at(1).As<std::string>("unit").find("video_1"), std::string::npos);
    EXPECT_EQ(out.successes + out.fails, 0);  // waiting for Java
    h.Frames(2);
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(out.fails, 0);

    // A skipped video fails; the closed one was loaded again in between, and the module's
    // "playing" mark is off 3 s after the show.
    EXPECT_EQ(engine::AdApiStandIn::records("LoadAd").size(), 3u);
    engine::AdApiStandIn::SetWatched(false);
    h.Frame(3.0);
    engine::WorkerTimers::Advance(3000);
    h.Frames(3);
    Play(V::关卡视频获取体力);
    h.Frames(2);
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(out.fails, 1);
    EXPECT_EQ(engine::AdApiStandIn::records("ShowAd").size(), 2u);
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
