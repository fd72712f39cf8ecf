// The offer settings' start-up step: server values over the component's own, the player score
// seeded once, and the sections handed to the gift offers.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "data/ServerDataManager.h"
#include "data/UserJudgeManager.h"
#include "economy/GiftPushManager.h"
#include "economy/ServerSupUI.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/KVXSDK.h"
#include "sdk/UServerData.h"

namespace {

using engine::LogType;
using Pairs = std::vector<std::array<int, 2>>;
using USDKUtils::UServerData;

// The harness is declared first, so the engine exists before the component is added and is torn
// down after the other members. `push` and `judge` are the shared singletons that
// GetUserBaseABScore writes to, so the tests call it on `sup` and read the outcome there.
class ServerSupUITest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    // Built by a lambda because the object needs ServerDataManager on it before ServerSupUI is
    // added.
    ServerSupUI* sup = [] {
        auto* go = engine::GameObject::Create("ServerSup");
        go->AddComponent<ServerDataManager>();
        return go->AddComponent<ServerSupUI>();
    }();
    GiftPushManager& push = GiftPushManager::Instance();
    UserJudgeManager& judge = UserJudgeManager::Instance();
};

TEST_F(ServerSupUITest, LayoutDefaultsWithoutServerValues) {
    EXPECT_EQ(ServerSupUI::Instance(), sup);
    sup->GetUserBaseABScore();
    EXPECT_FLOAT_EQ(judge.BounceAbility(), 20);
    EXPECT_EQ(judge.VideoUserScore, 15);
    EXPECT_EQ(push.mastBounceLevelID, std::vector<int>{6});
    // The section lists are read in step by index: score section 4, {81, 100}, goes with charge
    // entry 4, {60, 80}.
    EXPECT_EQ(push.serverPushData.userBounceSection, (Pairs{{0, 20}, {21, 40}, {41, 60}, {61, 80}, {81, 100}}));
    EXPECT_EQ(push.serverPushData.userAllProSection.size(), 5u);
    EXPECT_EQ(push.serverPushData.userBounceChargePro[4], (std::array<int, 2>{60, 80}));
}

TEST_F(ServerSupUITest, ServerValuesWin) {
    KVXSDK::SetInitialised(true);
    // The first number becomes the bounce ability, 30 in place of the built-in 20.
    UServerData::SetServerParam("userGiftBounce", "30_25");
    // A part that is no number is logged and skipped while the parts around it keep their order,
    // so the list comes out as 5, 12, 20.
    UServerData::SetServerParam("bounceGiftLevel", "5_12_x_20");
    UServerData::SetServerParam("userScoreSection", "0_10,10_40");
    UServerData::SetServerParam("bounceAllProSection", "5_15,20_60");
    UServerData::SetServerParam("userBounceChargeSec", "1_2,3_4");
    sup->GetUserBaseABScore();
    EXPECT_EQ(KVXSDK::dynamicChargeRequests(), 1);
    EXPECT_FLOAT_EQ(judge.BounceAbility(), 30);
    EXPECT_EQ(push.mastBounceLevelID, (std::vector<int>{5, 12, 20}));
    EXPECT_TRUE(push.IsMastBounceGift(12));
    EXPECT_EQ(push.serverPushData.userAllProSection, (Pairs{{5, 15}, {20, 60}}));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "x"));
}

TEST_F(ServerSupUITest, MalformedTextsAreLoggedNotTrusted) {
    UServerData::SetServerParam("userGiftBounce", "lots");
    UServerData::SetServerParam("userScoreSection", "0_10,10_40,40_100");
    // Three sections and three popup entries stand against two charge entries, which gives the
    // length error. Just index 0 is readable in all three texts.
    UServerData::SetServerParam("bounceAllProSection", "5_15,20-60,1_1");
    UServerData::SetServerParam("userBounceChargeSec", "1_2,3_4");
    // Set before the call, since GetUserBaseABScore passes the flag on to the judge and leaves the
    // bounce ability at 0.
    sup->isPayUser = true;
    sup->GetUserBaseABScore();
    EXPECT_TRUE(judge.IsPayUser());
    EXPECT_FLOAT_EQ(judge.BounceAbility(), 0);  // a paying player is never scored
    // Index 1 has a malformed popup entry, index 2 no charge entry: both left out whole.
    EXPECT_EQ(push.serverPushData.userBounceSection, (Pairs{{0, 10}}));
    EXPECT_EQ(push.serverPushData.userBounceChargePro, (Pairs{{1, 2}}));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "userGiftBounce"));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "differ in length"));
}

}  // namespace
