#pragma once
// USDKUtils::UPay: the facade through which the game buys anything. A price row (UPayItem of the
// pay configuration) is settled here in materials, coins or diamonds; a money price goes to the
// payment module (UPayment), and a coin or diamond shortfall may be bought for money first.
//
// Answers (result code, amount, pay type):
//   payment module busy              2, -1, -1
//   no usable price row              3, -1, -1   (also a row whose charge point is not configured)
//   paid with materials              1, 0, 3
//   paid with coins / diamonds       1, the price, 1 / 2
//   free                             1, 0, 0
//   paid for money                   1, charge id, 4
//   too few coins / diamonds         5 / 6, the price, 0
//   materials not owned, no price    4, 0, 3
//   money purchase failed            4 (5 / 6 when it bought missing coins / diamonds), charge id, 4
//
// Each purchase keeps its own request (row, item, reason, count, log record, callback) from the
// start to its answer; a later purchase overwrites none of it. After a money purchase the row
// settles again with `force`: a row bought for money itself then takes and grants nothing more
// (the payment module granted it); after a top-up the coins or diamonds are taken, and a remaining
// shortfall answers 5 or 6 without a second money purchase.
#include <cstdint>
#include <memory>
#include <optional>

#include "data/UDealPayReason.h"
#include "sdk/log/ULogData.h"
#include "sdk/pay/UPayItem.h"
#include "sdk/pay/UPayResult.h"

class UOnStartPayListener;

namespace USDKUtils {

struct UChargeItem;

class UPay {
public:
    using Callback = PayCallback;

    static void Buy(std::shared_ptr<const UPayItem> payItem, int itemId, int buyCount, int pageId, bool needCheckConfirm,
                    Callback callback, bool callChargeWhenCoinOrDiamondNotEnough);
    static void Upgrade(std::shared_ptr<const UPayItem> payItem, int itemId, int toLevel, int pageId, Callback callback,
                        bool callChargeWhenCoinOrDiamondNotEnough);
    static void QuickUpgrade(std::shared_ptr<const UPayItem> payItem, int itemId, int maxLevel, int pageId,
                             Callback callback, bool callChargeWhenCoinOrDiamondNotEnough);

    // Real-money purchases of a row, through the payment module.
    static void Buy(int itemId, int count, Callback callback, std::optional<ULogData> logData, bool needCheckConfirm);
    static void Upgrade(int itemId, int level, Callback callback, std::optional<ULogData> logData);
    static void QuickUpgrade(int itemId, int level, Callback callback, std::optional<ULogData> logData);
    static void StartPayment(int itemId, int count, UDealPayReason reason, bool needCheckConfirm, Callback callback,
                             std::optional<ULogData> logData);
    // One charge point bought directly; the answer is whether it succeeded. No game code calls it.
    static void DoCharge(int chargeId, bool isBuyItem, int itemIdFor, int consumePath, std::function<void(bool)> _callback);

    static std::shared_ptr<const UPayItem> GetPayConfigItem(int itemId, int count, UDealPayReason reason, bool forceMath);
    static const UChargeItem* GetCharge(int chargeId);
    static float TotalPay();
    static float TodayPay();
    // The payment module is not busy (true without one).
    static bool IsCanPay();
    static void SetBeforeStartChargeListener(std::shared_ptr<UOnStartPayListener> listener);
    static void BuyLargePayment(int chargeId, Callback callback, std::optional<ULogData> logData);
    static bool HasLargeCharge();
    static int GetPaySuccessTimes(int chargeId);
};

}  // namespace USDKUtils
