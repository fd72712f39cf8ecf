// The advert player stand-in: interstitials only when available, results on a later frame.
#include <gtest/gtest.h>

#include "ads/SDKManager.h"
#include "data/UserJudgeManager.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using V = EnumManager::VideoType;

TEST(SDKManagerTest, InterstitialPlaysOnlyWhenAvailable) {
    engine::testkit::Harness h;
    SDKManager& ads = SDKManager::Instance();
    ads.interstitialAvailable = false;
    int fails = 0;
    ads.PlayADV(V::关卡界面, nullptr, [&] { ++fails; });
    h.Frames(2);
    ASSERT_EQ(ads.calls.size(), 1u);
    EXPECT_FALSE(ads.calls[0].played);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(h.log.Contains("播放插屏广告"));

    ads.interstitialAvailable = true;
    ads.PlayADV(V::无尽关卡赢的界面, nullptr, nullptr);  // no actions: nothing to run
    EXPECT_TRUE(h.log.Contains("播放插屏广告"));
    h.Frame();
    EXPECT_EQ(ads.calls[1].code, 0);
}

TEST(SDKManagerTest, VideoResultArrivesLaterAndRunsOneAction) {
    struct Case {
        int code;
        int successes, fails;
        const char* toast;
    };
    for (Case c : {Case{0, 1, 0, ""}, Case{3, 0, 1, "VideoPlayReach"}, Case{5, 0, 1, "VideoplayFail"}}) {
        engine::testkit::Harness h;
        SDKManager& ads = SDKManager::Instance();
        ads.resultCode = c.code;
        int successes = 0, fails = 0;
        ads.PlayADV(V::观看视频获取免费钻石时间道具, [&] { ++successes; }, [&] { ++fails; });
        EXPECT_EQ(successes + fails, 0);  // not at once
        h.Frames(3);
        EXPECT_EQ(successes, c.successes) << c.code;
        EXPECT_EQ(fails, c.fails) << c.code;
        EXPECT_EQ(ads.calls[0].toast, c.toast) << c.code;
        EXPECT_TRUE(h.log.Contains("视频回调 " + std::to_string(c.code)));
    }
}

TEST(SDKManagerTest, HeldResultsWaitForTheTest) {
    engine::testkit::Harness h;
    SDKManager& ads = SDKManager::Instance();
    ads.holdResults = true;
    int successes = 0;
    ads.PlayADV(V::WinUI, [&] { ++successes; }, nullptr);
    h.Frames(3);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(ads.DeliverPending(), 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ads.DeliverPending(), 0);
}

TEST(SDKManagerTest, VideosAreOfferedUnlessNoneOrAPayerIsPastTheLimit) {
    struct Case {
        bool available, payer;
        int videosWatched;
        bool offered;
    };
    for (const Case& c : {Case{true, false, 9, true}, Case{false, false, 0, false}, Case{true, true, 4, true},
                          Case{true, true, 5, false}}) {
        engine::testkit::Harness h;
        SDKManager::Instance().videoAvailable = c.available;
        UserJudgeManager::Instance().isPayUser = c.payer;
        UPlayerUtils::Save("RecordMaxVideoCount", c.videosWatched);
        EXPECT_EQ(SDKManager::hasAdType(PushType::Video), c.offered) << c.available << c.payer << c.videosWatched;
        EXPECT_TRUE(SDKManager::hasAdType(PushType::AD));
    }
}

}  // namespace
