// The SDK core's advert calls: their guards without a wrapper or in test mode, and what they read
// of the wrapper's answers.
#include <gtest/gtest.h>

#include <memory>

#include "ads/FakeAdvertWrapper.h"
#include "engine/testing/Harness.h"
#include "sdk/KVXSDK.h"

namespace {

struct Answer {
    bool result;
    PushType kind;
    AdPlayResultCode code;
};

Answer AskAdvert(int position) {
    // Starts as false and zeros, and is filled by reference. The callback therefore has to run
    // before ShowAdAndVideo returns, as it does in these tests; a later call would write to a dead
    // local.
    Answer answer{};
    KVXSDK::ShowAdAndVideo(position, [&](bool r, PushType k, AdPlayResultCode c, int) { answer = {r, k, c}; });
    return answer;
}

TEST(KVXSDKAdvertTest, WithoutAWrapperEveryCallTakesItsGuard) {
    engine::testkit::Harness h;
    KVXSDK::SetPush(nullptr);
    // Without a wrapper most answers simply follow the test flag, so one set of checks serves both
    // modes.
    for (bool test : {false, true}) {
        KVXSDK::test = test;
        // The sign of the position picks the kind: -3 asks for a video and 2 for an advert.
        Answer video = AskAdvert(-3);
        EXPECT_EQ(video.result, test);
        EXPECT_EQ(video.kind, PushType::Video);
        EXPECT_EQ(video.code, AdPlayResultCode::未知);
        EXPECT_EQ(AskAdvert(2).kind, PushType::AD);
        EXPECT_EQ(KVXSDK::canPlayToday(1, PushType::Video), test);
        EXPECT_EQ(KVXSDK::checkCanDisplayVideoEnter(-1), test);
        // Set to the opposite of the expected answer, so a callback that never runs fails the
        // check.
        bool ready = !test;
        KVXSDK::checkIsVideoReady([&](bool r) { ready = r; });
        EXPECT_EQ(ready, test);
        EXPECT_FALSE(KVXSDK::HasBannerShow());
        EXPECT_EQ(KVXSDK::GetBannerHeight(), 0);
        EXPECT_TRUE(KVXSDK::getVideoDisplayPosInfo().empty());
        EXPECT_TRUE(KVXSDK::hasAdType(PushType::Video));
    }
    KVXSDK::SetIsVIP(true);  // nothing to reach, nothing breaks
    KVXSDK::HideBanner();
}

TEST(KVXSDKAdvertTest, TestModeAnswersAtOnceWithoutShowing) {
    engine::testkit::Harness h;
    auto wrapper = std::make_unique<FakeAdvertWrapper>();
    // SetPush takes ownership, so this plain pointer is the way left to inspect the fake after the
    // move.
    FakeAdvertWrapper* fake = wrapper.get();
    KVXSDK::SetPush(std::move(wrapper));
    KVXSDK::test = true;
    Answer answer = AskAdvert(-1);
    EXPECT_TRUE(answer.result);
    EXPECT_EQ(answer.code, AdPlayResultCode::未知);
    EXPECT_TRUE(fake->shown.empty());

    // The same request with test mode off must reach the wrapper, which proves that the flag alone
    // held it back before.
    KVXSDK::test = false;
    AskAdvert(-1);
    EXPECT_EQ(fake->shown.size(), 1u);
    KVXSDK::SetIsVIP(true);
    EXPECT_TRUE(fake->vip);
}

TEST(KVXSDKAdvertTest, VideoEntrancePositionsKeepTheIntegerElements) {
    engine::testkit::Harness h;
    auto wrapper = std::make_unique<FakeAdvertWrapper>();
    FakeAdvertWrapper* fake = wrapper.get();
    KVXSDK::SetPush(std::move(wrapper));
    struct Case {
        const char* text;
        std::vector<int> positions;
    };
    // Whole numbers count, also as text with spaces around them: " 7 " gives 7. Elements such as
    // "x", "+" and 2.5 are skipped without losing their neighbours, while text that is no JSON
    // array gives an empty list.
    for (const Case& c : {Case{R"(["3","x",5])", {3, 5}}, Case{"[-1,-2,2.5,\" 7 \",\"+\"]", {-1, -2, 7}},
                          Case{"{\"a\":1}", {}}, Case{"not json", {}}, Case{"", {}}}) {
        fake->posInfo = c.text;
        EXPECT_EQ(KVXSDK::getVideoDisplayPosInfo(), c.positions) << c.text;
    }
}

}  // namespace
