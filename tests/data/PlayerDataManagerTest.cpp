// Player state: the energy cap and its regeneration start, purchase flags keyed by gift name,
// the paying-player gate of the video count, and the user data holder.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "data/UserDataManager.h"
#include "data/UserJudgeManager.h"
#include "sdk/UUser.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"

namespace {

using ItemID = EnumManager::ItemID;

// Tests set up and read stored state both through the managers and through the raw store, so a
// test can tell what a getter returns from what is really saved.
class PlayerDataManagerTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    // Reads item 3 straight from DataManager. GetGamePower would not do here, because reading
    // through it changes the stored value when that is above the cap.
    static int StoredEnergy() { return DataManager::getCount(3); }
    // An empty text counts as no start time, whether the key is missing or was cleared.
    static bool PowerTimeSet() { return !PlayerDataManager::GetUsePowerTime().empty(); }
};

TEST_F(PlayerDataManagerTest, EnergyAboveTheCapIsCutBackAndStopsRegenerating) {
    struct Case {
        const char* what;
        int stored;
        int add;  // applied through AddGamePower; 0 = only read
        int expectStored;
        bool expectTimeKept;
    };
    // The cap is 5 and only a value above it clears the start time. 4 + 2 = 6 is cut to 5 and the
    // time goes, while 4 + 1 = 5 is not above the cap, so the time stays. There is no lower bound:
    // 0 - 1 is stored as -1.
    const Case cases[] = {
        {"7 stored reads as 5", 7, 0, 5, false},
        {"+2 at 4 caps at 5", 4, 2, 5, false},
        {"+1 at 4 reaches 5 exactly, regeneration left running", 4, 1, 5, true},
        {"-1 at 0 is not clamped", 0, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records are written anew for each row, so no row depends on the one before it.
        DataManager::setCount(3, c.stored);
        PlayerDataManager::SetUsePowerTime("638000000000000000");
        // The read is the action under test: it returns 5 and also writes the cut value back. The
        // literal 5 suits only rows that store 5 or more, so a read-only row with less needs its
        // own expected value.
        if (c.add == 0) EXPECT_EQ(PlayerDataManager::GetGamePower(), 5);
        else PlayerDataManager::AddGamePower(c.add);
        EXPECT_EQ(StoredEnergy(), c.expectStored);
        EXPECT_EQ(PowerTimeSet(), c.expectTimeKept);
    }
}

TEST_F(PlayerDataManagerTest, SetGamePowerAboveTheCap) {
    PlayerDataManager::SetUsePowerTime("1");
    PlayerDataManager::SetGamePower(9);
    EXPECT_EQ(StoredEnergy(), 5);
    // The fallback "absent" proves that the time is cleared by saving an empty text, not by
    // deleting the key.
    EXPECT_EQ(UPlayerUtils::GetString("UsePowerTime", "absent"), "");
    PlayerDataManager::SetGamePower(2);
    EXPECT_EQ(PlayerDataManager::GetGamePower(), 2);
}

TEST_F(PlayerDataManagerTest, GiftPurchaseFlagsAreKeyedByTheGiftsName) {
    PlayerDataManager::SetUserBuyCharge(ItemID(20003));
    EXPECT_EQ(UPlayerUtils::GetInt("RecodeUserFirstCharge美味大礼包", 0), 1);
    EXPECT_TRUE(PlayerDataManager::IsAlredyBuyCharge(ItemID(20003)));
    EXPECT_FALSE(PlayerDataManager::IsFirstCharge());
    EXPECT_FALSE(PlayerDataManager::IsAlredyBuyCharge(ItemID(20001)));

    PlayerDataManager::SetUserBuyCharge(ItemID(20011));  // no member: the decimal id
    EXPECT_EQ(UPlayerUtils::GetInt("RecodeUserFirstCharge20011", 0), 1);

    // Recording NULL_ is what turns IsFirstCharge true; the purchase of 20003 above left it false.
    PlayerDataManager::SetUserBuyCharge(ItemID::NULL_);
    EXPECT_TRUE(PlayerDataManager::IsFirstCharge());
    EXPECT_TRUE(PlayerDataManager::IsAlredyBuyCharge(ItemID::NULL_));
}

TEST_F(PlayerDataManagerTest, VideoCountsOnlyForAPayingPlayer) {
    PlayerDataManager::AddMaxVideoCount();
    EXPECT_EQ(UPlayerUtils::GetInt("RecordMaxVideoCount", 0), 0);
    UserJudgeManager::Instance().isPayUser = true;
    // The check comes before each add, so counts 0 to 4 are still below the maximum and the fifth
    // add reaches it.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(PlayerDataManager::IsGetMaxCount());
        PlayerDataManager::AddMaxVideoCount();
    }
    EXPECT_TRUE(PlayerDataManager::IsGetMaxCount());
    UserJudgeManager::Instance().isPayUser = false;
}

TEST_F(PlayerDataManagerTest, SmallFlags) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(PlayerDataManager::isCanFreeEnergy());
        PlayerDataManager::AddFreeVideoCount();
    }
    EXPECT_FALSE(PlayerDataManager::isCanFreeEnergy());
    EXPECT_EQ(UPlayerUtils::GetInt("FreeEnergyCount", 0), 3);

    EXPECT_FALSE(PlayerDataManager::IsVip());
    PlayerDataManager::SetPlayerVip();
    EXPECT_EQ(UPlayerUtils::GetInt("PlayerVip", 0), 1);

    PlayerDataManager::SetBounceGiftOneGame(true);
    EXPECT_TRUE(PlayerDataManager::IsBounceGiftOneGame());
    PlayerDataManager::SetBounceGiftOneGame(false);
    // The default of -1 shows that false is saved as 0 rather than by removing the key.
    EXPECT_EQ(UPlayerUtils::GetInt("IsBounceGitfInOneGame", -1), 0);

    PlayerDataManager::SetGuideStep(12);
    PlayerDataManager::SetGuideStep(8);  // never goes back
    EXPECT_EQ(UPlayerUtils::GetInt("guideStep", 0), 12);
}

TEST_F(PlayerDataManagerTest, UserData) {
    UserDataManager& user = UserDataManager::Instance();
    EXPECT_EQ(user.UserHead(), 1);
    user.SetUserHead(4);
    EXPECT_EQ(UPlayerUtils::GetInt("UserHeadIcon", 0), 4);
    EXPECT_EQ(user.UserRank(), "四海大亨");
    EXPECT_EQ(user.UserName(), "");
    // No call is made on user here, so UserName must fetch the SDK's nickname when asked instead
    // of keeping the earlier empty one.
    USDKUtils::UUser::SetNickName("小厨");
    EXPECT_EQ(user.UserName(), "小厨");
}

}  // namespace
