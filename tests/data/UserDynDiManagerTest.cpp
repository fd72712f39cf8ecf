// Dynamic difficulty: the loss and win history in the store and the factors computed from it at
// a level start. The signs are the design's and are pinned here.
#include <gtest/gtest.h>

#include "data/UserDynDiManager.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using Cause = EnumManager::AdjustFailType;
using Fix = EnumManager::FixType;

// The manager is one shared instance whose factors are plain fields, while the history behind them
// lies in the store; a test has to set up the history before it calls AdjustUserDiff.
class UserDynDiManagerTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    UserDynDiManager& dyn = UserDynDiManager::Instance();
    // Lose takes the bare level number, so Lose(cause, 25) and Level(25) mean the same level.
    UDataLevel Level(int number, bool special = false) {
        UDataLevel level;
        level.id = 11000 + number;
        level.level = number;
        level.specialLevel = special;
        return level;
    }
    // A loss takes two calls in this order: the cause with its level, then ResetAdjust(true).
    // ResetAdjust(false) alone stands for a win.
    void Lose(Cause cause, int level) {
        dyn.AddFailType(cause, level);
        dyn.ResetAdjust(true);
    }
    void Wins(int n) {
        for (int i = 0; i < n; ++i) dyn.ResetAdjust(false);
    }
    // All six are checked because a factor from an earlier AdjustUserDiff would still be in its
    // field if the next call did not clear it.
    void ExpectNoFactors() {
        EXPECT_EQ(dyn.coinFix, 0);
        EXPECT_EQ(dyn.favourFix, 0);
        EXPECT_EQ(dyn.npcOrderFix, 0);
        EXPECT_EQ(dyn.npcAngerFix, 0);
        EXPECT_EQ(dyn.foodBurntFix, 0);
        EXPECT_EQ(dyn.npcWaiteFix, 0);
    }
};

TEST_F(UserDynDiManagerTest, LosingStreakEasesOnlyTheLevelOfTheLastLoss) {
    Lose(Cause::NPC愤怒, 25);
    Lose(Cause::NPC愤怒, 25);
    UDataLevel level25 = Level(25), level26 = Level(26);
    dyn.AdjustUserDiff(&level25, 1, 1);
    EXPECT_EQ(dyn.curFixType, Fix::连败);
    EXPECT_FLOAT_EQ(dyn.npcAngerFix, 2);
    // Same history, next level: the 2 just computed for level 25 must be gone again.
    dyn.AdjustUserDiff(&level26, 1, 1);
    EXPECT_EQ(dyn.curFixType, Fix::无);
    ExpectNoFactors();
}

// Two losses in a row are the least that make a streak.
TEST_F(UserDynDiManagerTest, OneLossIsNotAStreak) {
    Lose(Cause::NPC愤怒, 25);
    UDataLevel level = Level(25);
    dyn.AdjustUserDiff(&level, 1, 1);
    EXPECT_EQ(dyn.curFixType, Fix::无);
}

TEST_F(UserDynDiManagerTest, LosingStreakFactorsPerCause) {
    struct Case {
        const char* what;
        Cause cause;
        int losses, levelType;
        // A pointer to member, so that each row names the field its cause should change.
        float UserDynDiManager::*factor;
        float expect;
    };
    // The factors grow with the losses up to a cap: burnt food adds 0.5 per loss, so three give
    // 1.5 and five would give 2.5 but stop at 2. Coins add 0.03, so nine would give 0.27 but stop
    // at 0.12. Missing orders go to npcOrderFix or favourFix depending on the level type.
    const Case cases[] = {
        {"five burnt, capped", Cause::食物糊了, 5, 1, &UserDynDiManager::foodBurntFix, 2.f},
        {"three burnt", Cause::食物糊了, 3, 1, &UserDynDiManager::foodBurntFix, 1.5f},
        {"anger capped", Cause::NPC愤怒, 6, 1, &UserDynDiManager::npcAngerFix, 4.f},
        {"left", Cause::NPC离场, 3, 1, &UserDynDiManager::npcWaiteFix, 3.f},
        {"coins", Cause::金币不够, 2, 1, &UserDynDiManager::coinFix, 0.06f},
        {"coins capped", Cause::金币不够, 9, 1, &UserDynDiManager::coinFix, 0.12f},
        {"likes shorten the making time", Cause::点赞不够, 2, 1, &UserDynDiManager::favourFix, -0.1f},
        {"orders on a customer level", Cause::订单不够, 2, 1, &UserDynDiManager::npcOrderFix, 0.1f},
        {"orders on a time level", Cause::订单不够, 5, 2, &UserDynDiManager::favourFix, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the win the losses of the earlier rows would still count: the second row would
        // stand at 8 and read 2 instead of 1.5.
        Wins(1);  // clear the history
        for (int i = 0; i < c.losses; ++i) Lose(c.cause, 40);
        UDataLevel level = Level(40);
        dyn.AdjustUserDiff(&level, c.levelType, 1);
        EXPECT_EQ(dyn.curFixType, Fix::连败);
        EXPECT_FLOAT_EQ(dyn.*c.factor, c.expect);
    }
}

// One loss of each cause makes a streak of two, yet each factor is worked out from its own cause's
// count of 1. The two results are not summed, which would give 0.
TEST_F(UserDynDiManagerTest, LaterCauseOverwritesFavourFix) {
    Lose(Cause::点赞不够, 30);
    Lose(Cause::订单不够, 30);
    UDataLevel level = Level(30);
    dyn.AdjustUserDiff(&level, 2, 1);
    EXPECT_FLOAT_EQ(dyn.favourFix, 0.05f);  // likes gave −0.05, then orders on a time level +0.05
}

TEST_F(UserDynDiManagerTest, WinStreakFactors) {
    struct Case {
        int wins, levelType, target;
        float UserDynDiManager::*factor;
        float expect;
        Fix type;
    };
    // The target picks the factor, and for target 2 the level type decides between favourFix and
    // npcOrderFix. Nine wins give twice the correction of three, not three times. A streak can be
    // reported with no factor, but a single win is no streak.
    const Case cases[] = {
        {3, 1, 1, &UserDynDiManager::coinFix, -0.06f, Fix::连胜},
        {9, 1, 1, &UserDynDiManager::coinFix, -0.12f, Fix::连胜},
        {3, 2, 2, &UserDynDiManager::favourFix, 0.1f, Fix::连胜},
        {3, 1, 2, &UserDynDiManager::npcOrderFix, -0.1f, Fix::连胜},
        {9, 1, 3, &UserDynDiManager::favourFix, -0.2f, Fix::连胜},
        {3, 1, 0, &UserDynDiManager::coinFix, 0.f, Fix::连胜},  // other target: no factor
        {1, 1, 1, &UserDynDiManager::coinFix, 0.f, Fix::无},
    };
    for (const Case& c : cases) {
        // Wins adds to the stored count, so without this the second row would reach 12 and the
        // last, meant as a single win, would count as a streak.
        UPlayerUtils::Save("UserWinCount", 0);
        Wins(c.wins);
        UDataLevel level = Level(50);
        dyn.AdjustUserDiff(&level, c.levelType, c.target);
        EXPECT_EQ(dyn.curFixType, c.type) << c.wins << " " << c.target;
        EXPECT_FLOAT_EQ(dyn.*c.factor, c.expect) << c.wins << " " << c.target;
    }
}

// A loss without a cause raises the total to 2 but leaves the cause list and the level of the last
// known cause alone, and gets no counter of its own.
TEST_F(UserDynDiManagerTest, LossWithoutCause) {
    Lose(Cause::NPC愤怒, 12);
    Lose(Cause::NULL_, 13);
    EXPECT_EQ(UPlayerUtils::GetInt("UserFailCount", 0), 2);
    EXPECT_EQ(UPlayerUtils::GetString("UserFailType", ""), "1");
    EXPECT_EQ(UPlayerUtils::GetInt("UserFailLevel", 0), 12);
    EXPECT_FALSE(UPlayerUtils::HasKey("UserFailCount6"));
}

TEST_F(UserDynDiManagerTest, SpecialLevelRightAfterALosingStreak) {
    Lose(Cause::食物糊了, 60);
    Lose(Cause::食物糊了, 60);
    UDataLevel level = Level(60);
    dyn.AdjustUserDiff(&level, 1, 1);
    ASSERT_EQ(dyn.curFixType, Fix::连败);
    // The same level number as the streak, so the special flag alone must switch the correction
    // off and clear the factors.
    UDataLevel endless = Level(60, true);
    dyn.AdjustUserDiff(&endless, 1, 1);
    EXPECT_EQ(dyn.curFixType, Fix::无);
    ExpectNoFactors();
}

TEST_F(UserDynDiManagerTest, WinClearsTheCountsButKeepsTheCauses) {
    Lose(Cause::食物糊了, 8);
    Lose(Cause::金币不够, 8);
    Lose(Cause::食物糊了, 8);
    // Causes are stored as numbers in the order they first occurred; the second burnt loss raises
    // its count to 2 but is not listed again.
    EXPECT_EQ(UPlayerUtils::GetString("UserFailType", ""), "0_3");
    EXPECT_EQ(UPlayerUtils::GetInt("UserFailCount0", 0), 2);
    Wins(1);
    EXPECT_EQ(UPlayerUtils::GetString("UserFailType", ""), "0_3");
    // The fallback of -1 tells a stored 0 from a missing key. As the list outlives the win, it is
    // the counts that show whether there is a streak.
    EXPECT_EQ(UPlayerUtils::GetInt("UserFailCount0", -1), 0);
    EXPECT_EQ(UPlayerUtils::GetInt("UserFailCount3", -1), 0);
    EXPECT_EQ(UPlayerUtils::GetInt("UserFailCount", -1), 0);
    EXPECT_EQ(UPlayerUtils::GetInt("UserFailLevel", -1), 0);
    EXPECT_EQ(UPlayerUtils::GetInt("UserWinCount", 0), 1);
}

TEST_F(UserDynDiManagerTest, TestViewText) {
    UDataLevel level = Level(50);
    dyn.AdjustUserDiff(&level, 1, 1);
    EXPECT_EQ(dyn.TestShowFixInfo(), "是否需要修正:否");
    Wins(3);
    dyn.AdjustUserDiff(&level, 1, 1);
    // The text gets a line for the coin factor and none for the others.
    EXPECT_EQ(dyn.TestShowFixInfo(), "是否需要修正:是\n修正原因:连胜\n修正效果:\n金币加成:-0.06\n");
}

}  // namespace
