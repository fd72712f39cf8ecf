// The player score: seeding from the server, event deltas and their bounds, the login streak,
// paying players and the video offer draw.
#include <gtest/gtest.h>

#include "data/UserJudgeManager.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using Pos = EnumManager::FixBouncePos;

class UserJudgeManagerTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    UserJudgeManager& judge = UserJudgeManager::Instance();
    // Writes the stored score directly, past the seeding and the events.
    static void SetScore(float score) { UPlayerUtils::Save("UserBounceAbility", score); }
};

TEST_F(UserJudgeManagerTest, TheServerSeedsTheScoreOnce) {
    EXPECT_EQ(judge.BounceAbility(), 0);
    judge.InitUser(false, 20, 15);
    EXPECT_FLOAT_EQ(judge.BounceAbility(), 20);
    EXPECT_EQ(judge.VideoUserScore, 15);
    // A score is already stored, so the server's 30 must not replace the 20.
    judge.InitUser(false, 30, 15);
    EXPECT_FLOAT_EQ(judge.BounceAbility(), 20);
}

TEST_F(UserJudgeManagerTest, EventsMoveTheScoreWithinItsBounds) {
    struct Case {
        float before;
        Pos event;
        int loginDays;
        float after;
    };
    // The score is kept between 1 and 40: 35 stops at 40, and a 0 comes out as 1. A login adds one
    // point per day of the streak, so 2 days turn 10 into 12. An unknown event changes nothing.
    const Case cases[] = {
        {2, Pos::主动关闭广告, 0, 1},          // never 0
        {35, Pos::成功第一次礼包付费, 0, 40},   // capped
        {10, Pos::连续登陆, 7, 14},            // streak counts at most 4
        {10, Pos::连续登陆, 2, 12},
        {10, Pos::连续登陆, -5, 10},           // a corrupt day count adds nothing
        {10, Pos::主动点击计费按钮, 0, 12},
        {20, Pos::第一次取消需求性弹窗, 0, 5},
        {0, Pos::用户登陆, 0, 1},
        {10, static_cast<Pos>(99), 0, 10},
    };
    for (const Case& c : cases) {
        SetScore(c.before);
        UPlayerUtils::Save("RecordLoginDay", c.loginDays);
        judge.CalculateAbility(c.event, 0);
        EXPECT_FLOAT_EQ(judge.BounceAbility(), c.after) << c.before << " event " << static_cast<int>(c.event);
    }
}

TEST_F(UserJudgeManagerTest, PayingPlayersKeepTheirScore) {
    SetScore(12);
    judge.InitUser(true, 30, 15);
    // Neither the server's 30 nor any of these events may move the 12. It is below the threshold
    // of 15, so it is paying that keeps the player from being a video user.
    for (int event = 0; event <= 12; ++event) judge.CalculateAbility(static_cast<Pos>(event), 0);
    EXPECT_FLOAT_EQ(judge.BounceAbility(), 12);
    EXPECT_FALSE(judge.IsVideoUser());
}

TEST_F(UserJudgeManagerTest, VideoOffersOnlyBelowTheThreshold) {
    judge.InitUser(false, 15, 15);
    // A score equal to the threshold is not below it, so no draw may succeed.
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(judge.IsVideoShow());
    SetScore(5);
    int shown = 0;
    for (int i = 0; i < 200; ++i) shown += judge.IsVideoShow();
    // The offer is drawn at random; the bounds are wide so that chance does not fail the test.
    EXPECT_GT(shown, 50);
    EXPECT_LT(shown, 150);
}

}  // namespace
