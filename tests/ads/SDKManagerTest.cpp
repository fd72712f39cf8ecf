// The advert player: one action per request, sound muted and restored, toasts and score events.
#include <gtest/gtest.h>

#include <memory>

#include "ads/FakeAdvertWrapper.h"
#include "ads/AdsLinks.h"
#include "ads/SDKManager.h"
#include "data/UserJudgeManager.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"
#include "framework/USoundManager.h"
#include "sdk/KVXSDK.h"

namespace {

using V = EnumManager::VideoType;
using Code = AdPlayResultCode;

// Installs a fresh fake for each test and counts callbacks and toasts. The ads pointer does not
// own the wrapper, so a test that calls SetPush again must stop using it.
class SDKManagerTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    FakeAdvertWrapper* ads = nullptr;
    std::vector<std::string> toasts;
    // Declared after toasts, so it is destroyed first and the handler does not outlive the vector
    // it writes to.
    AdsLinks::Scoped links{{[this](const std::string& key) { toasts.push_back(key); }}};
    int successes = 0, fails = 0;

    void SetUp() override {
        auto wrapper = std::make_unique<FakeAdvertWrapper>();
        ads = wrapper.get();
        KVXSDK::SetPush(std::move(wrapper));
        // The 20 is the starting score from which the score test counts.
        UserJudgeManager::Instance().InitUser(false, 20, 15);
    }
    void Play(V position) {
        SDKManager::Instance().PlayADV(position, [this] { ++successes; }, [this] { ++fails; });
    }
    float Score() { return UserJudgeManager::Instance().BounceAbility(); }
};

TEST_F(SDKManagerTest, ResultsOfARewardedVideo) {
    struct Case {
        Code code;
        int successes, fails;
        std::vector<std::string> toasts;
    };
    // Each row gives the code, successes, fails and toasts. A skip fails silently, a reached limit
    // has its own toast, and the remaining failures share VideoplayFail.
    for (const Case& c : {Case{Code::成功, 1, 0, {}}, Case{Code::跳过, 0, 1, {}},
                          Case{Code::上限, 0, 1, {"VideoPlayReach"}}, Case{Code::无数据, 0, 1, {"VideoplayFail"}},
                          Case{Code::未知, 0, 1, {"VideoplayFail"}}}) {
        successes = fails = 0;
        toasts.clear();
        // Emptied on each pass so that index 0 is again the current request.
        ads->shown.clear();
        Play(V::关卡视频获取体力);
        ASSERT_EQ(ads->shown.size(), 1u);
        EXPECT_EQ(ads->shown[0].position, -9);
        EXPECT_EQ(successes + fails, 0);  // nothing until the result
        ads->Answer(0, c.code);
        EXPECT_EQ(successes, c.successes) << NameOf(c.code);
        EXPECT_EQ(fails, c.fails) << NameOf(c.code);
        EXPECT_EQ(toasts, c.toasts) << NameOf(c.code);
        EXPECT_TRUE(h.log.Contains("视频回调" + NameOf(c.code)));
    }
}

TEST_F(SDKManagerTest, AnInterstitialShowsNoToast) {
    // The same two codes give a toast for a video above; here they only count as failures.
    for (Code code : {Code::上限, Code::无数据}) {
        ads->shown.clear();
        Play(V::关卡界面);
        EXPECT_TRUE(h.log.Contains("播放插屏广告"));
        ads->Answer(0, code);
    }
    EXPECT_EQ(fails, 2);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(SDKManagerTest, ScoreEventsOfAskingWatchingAndSkipping) {
    EXPECT_EQ(Score(), 20);
    Play(V::WinUI);
    EXPECT_EQ(Score(), 21);  // asked: +1
    ads->Answer(0, Code::成功);
    EXPECT_EQ(Score(), 22);  // watched: +1
    Play(V::WinUI);
    // The list is not cleared in this test, so the second request has index 1. The score goes from
    // 22 to 23 on asking and to 21 on skipping.
    ads->Answer(1, Code::跳过);
    EXPECT_EQ(Score(), 21);  // asked +1, skipped -2
    Play(V::关卡界面);
    EXPECT_EQ(Score(), 21);  // an interstitial asks nothing of the score
}

TEST_F(SDKManagerTest, SoundIsMutedWhileAskedAndRestoredToTheStoredSetting) {
    struct Case {
        int stored;  // -1: no setting
        float restored;
    };
    for (Case c : {Case{-1, 1.f}, Case{0, 0.f}, Case{1, 1.f}}) {
        // Each case gets its own Harness, so a setting stored in one pass does not reach the next.
        // The fixture's wrapper is replaced too, which is why the loop answers through fake.
        engine::testkit::Harness fresh;
        auto wrapper = std::make_unique<FakeAdvertWrapper>();
        FakeAdvertWrapper* fake = wrapper.get();
        KVXSDK::SetPush(std::move(wrapper));
        USoundManager::LoadConfig();
        // For -1 nothing is saved, and the missing setting must restore full volume, the same as a
        // stored 1.
        if (c.stored >= 0) UPlayerUtils::Save("MusicIsMuit", c.stored);
        // Both callbacks may be null; the sound is still muted and restored.
        SDKManager::Instance().PlayADV(V::WinUI, nullptr, nullptr);
        for (const char* group : {"Music", "FX"}) EXPECT_EQ(USoundManager::GetVolume(group), 0.f) << group;
        // A failing result is used on purpose: the volume has to come back whatever the outcome.
        fake->Answer(0, Code::未知);
        for (const char* group : {"Music", "FX"}) EXPECT_EQ(USoundManager::GetVolume(group), c.restored) << c.stored;
    }
}

TEST_F(SDKManagerTest, ARequestIsAnsweredOnce) {
    Play(V::WinUI);
    ads->Answer(0, Code::成功);
    // The fake keeps the callback after use, so the repeats really reach the player. It must
    // ignore them, even when the later code differs from the first.
    ads->Answer(0, Code::成功);
    ads->Answer(0, Code::未知);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(UPlayerUtils::GetInt("RecordMaxVideoCount", 0), 0);  // not a payer: not counted
}

TEST_F(SDKManagerTest, WithoutAWrapperOrInTestModeTheFailureRunsAtOnce) {
    // With no wrapper there is nobody to answer, so the failure and its toast come from inside
    // Play.
    KVXSDK::SetPush(nullptr);
    Play(V::WinUI);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(toasts, std::vector<std::string>{"VideoplayFail"});

    KVXSDK::SetPush(std::make_unique<FakeAdvertWrapper>());
    // A wrapper is installed again, so the second failure is due to the test flag alone.
    KVXSDK::test = true;
    Play(V::关卡界面);
    EXPECT_EQ(fails, 2);
    EXPECT_EQ(toasts.size(), 1u);  // an interstitial: no toast
}

TEST_F(SDKManagerTest, APayerIsOfferedFiveVideosInAll) {
    UserJudgeManager::Instance().isPayUser = true;
    for (int i = 0; i < 5; ++i) {
        // Asked before each play, so it is true with 0 to 4 videos watched and turns false once
        // the fifth has succeeded.
        EXPECT_TRUE(SDKManager::hasAdType(PushType::Video)) << i;
        Play(V::WinUI);
        ads->Answer(static_cast<size_t>(i), Code::成功);
    }
    EXPECT_FALSE(SDKManager::hasAdType(PushType::Video));
    // The limit concerns videos only; interstitials stay available to a payer.
    EXPECT_TRUE(SDKManager::hasAdType(PushType::AD));
    h.Restart();
    // Set again so that the check after the restart meets a payer; the five watched videos must
    // come from storage.
    UserJudgeManager::Instance().isPayUser = true;
    EXPECT_FALSE(SDKManager::hasAdType(PushType::Video));  // across restarts
}

TEST_F(SDKManagerTest, HideBannerReachesTheWrapper) {
    SDKManager::Instance().HideBanner();
    EXPECT_EQ(ads->hideBanner, 1);
}

}  // namespace
