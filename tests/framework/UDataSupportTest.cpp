// The SDK-facing interfaces: the game-data bridge with its currency shortcuts, and the tip texts
// with their built-in defaults (also what the SDK's UCommon shows without a provider).
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/testing/Harness.h"
#include "framework/UConstants.h"
#include "framework/UDataSupport.h"
#include "framework/ULanguageInf.h"
#include "sdk/UCommon.h"

namespace {

// A bag of counts, as a game's bridge would keep it.
class BagBridge : public UDataSupport {
public:
    // Looking up an id with operator[] inserts it with count 0, so an item never added reads as 0
    // rather than failing.
    std::map<int, int> counts;
    // Each UseItemCount call as {itemId, useCount} in call order, refused ones included.
    std::vector<std::pair<int, int>> used;

    void OpenLevel(int) override {}
    int32_t PassedGameLevel() override { return 0; }
    int32_t CurrentGameLevel() override { return 1; }
    bool IsGaming() override { return false; }
    std::string GetPakcageData() override { return ""; }
    int32_t GetItemLevel(int) override { return 0; }
    void UpgradeItemLevel(int, int) override {}
    int32_t GetItemCount(int itemId) override { return counts[itemId]; }
    void AddItemCount(int itemId, int addCount) override { counts[itemId] += addCount; }
    // The attempt is recorded before the balance check, so a refusal still leaves an entry in used
    // but does not change the count. Using exactly what is left succeeds and brings the count to
    // 0.
    bool UseItemCount(int itemId, int useCount) override {
        used.emplace_back(itemId, useCount);
        if (counts[itemId] < useCount) return false;
        counts[itemId] -= useCount;
        return true;
    }
    std::string GetItemName(int) override { return ""; }
    // Answers yes inside the call itself, with no dialog and no wait; an empty callback is
    // skipped.
    void ShowCurrencyConfirmDialog(int, int, int, float, const std::string&, std::function<void(bool)> cb) override {
        if (cb) cb(true);
    }
};

TEST(UDataSupportTest, CurrencyShortcutsAreOneCallWithTheFixedIds) {
    engine::testkit::Harness h;
    BagBridge bag;
    bag.counts[UConstants::COIN_ID] = 3;
    bag.counts[UConstants::DIAMOND_ID] = 10;

    EXPECT_FALSE(bag.UseCoin(5));  // 3 coins: refused, nothing spent
    EXPECT_EQ(bag.CoinCount(), 3);
    EXPECT_TRUE(bag.UseDiamond(4));
    bag.AddCoin(2);
    bag.AddDiamond(1);
    EXPECT_EQ(bag.CoinCount(), 5);
    EXPECT_EQ(bag.DiamondCount(), 7);
    EXPECT_TRUE(bag.UseCoin(5));
    // The refused first call is listed too. Coins go 3, refused 5, plus 2, then 5 are spent; the
    // {1, 4} entry is the diamond call. Adding leaves no entry, since only UseItemCount writes to
    // this list.
    EXPECT_EQ(bag.used, (std::vector<std::pair<int, int>>{{2, 5}, {1, 4}, {2, 5}}));
}

TEST(UDataSupportTest, InstanceIsWhatWasSetLastAndNeverOutlivesItsBridge) {
    engine::testkit::Harness h;
    EXPECT_EQ(UDataSupport::Instance(), nullptr);
    BagBridge kept;
    {
        auto first = std::make_unique<BagBridge>();
        UDataSupport::SetInstance(first.get());
        UDataSupport::SetInstance(&kept);  // replaces
        EXPECT_EQ(UDataSupport::Instance(), &kept);
        // Makes first the current instance again, so the end of the block destroys the registered
        // bridge. The expected result is then null, not a return to kept, which is still alive.
        UDataSupport::SetInstance(first.get());
    }
    EXPECT_EQ(UDataSupport::Instance(), nullptr);  // the registered one was destroyed
}

TEST(UDataSupportTest, DefaultTipsFillNameAndNumberAndIgnoreTheItemId) {
    engine::testkit::Harness h;
    const ULanguageInf tips;
    EXPECT_EQ(tips.getAddItemTip(2, "金币", 100), "恭喜你获得金币 x 100");
    // Ids 2 and 99 must give the same text.
    EXPECT_EQ(tips.getAddItemTip(99, "金币", 100), tips.getAddItemTip(2, "金币", 100));
    EXPECT_EQ(tips.getUpgradeTip(1, "烤箱", 3), "恭喜你升级 烤箱 x 3级");
    // The sign is printed as passed, so a cost of -5 reads "x -5".
    EXPECT_EQ(tips.getCostItemTip(1, "钻石", -5), "消耗 钻石 x -5");
    EXPECT_EQ(tips.getOpenLevelTip(12), "恭喜你解锁关卡到 12");
    EXPECT_EQ(tips.getNetErrorTip(), "网络异常，请检查你的网络！");

    // The SDK shows the defaults until the game hands over its provider.
    struct GameTips : ULanguageInf {
        // Only this tip is overridden; the others are inherited, which the last check relies on.
        std::string getInvalidTip() const override { return "不行"; }
    } game;
    // Has to come before setLanguageInf, while no provider is set.
    EXPECT_EQ(USDKUtils::UCommon::tips().getInvalidTip(), "无效的操作");
    USDKUtils::UCommon::setLanguageInf(&game);
    EXPECT_EQ(USDKUtils::UCommon::tips().getInvalidTip(), "不行");
    EXPECT_EQ(USDKUtils::UCommon::tips().getOpenAllLevelTip(), "恭喜你解锁所有关卡");
}

}  // namespace
