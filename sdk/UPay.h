#pragma once
// USDKUtils::UPay: the pay facade (stand-in until the purchase framework exists). Price entries
// and store charge points are set by whoever owns the pay configuration (a test, for now);
// purchases do not settle anything here: each is recorded and answered with the scripted
// result, at once or, while results are held, when the test completes it.
//
// Contract kept from the facade: the callback runs exactly once per call; a purchase without a
// price entry gets code 3 and the numbers -1, -1 at once; while a purchase is in progress another
// gets code 2 with the message "当前有其他计费点正在调用中，调用的计费点为："
// followed by the charge point in progress, and the numbers -1, -1.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/UDealPayReason.h"

namespace USDKUtils {

// One price entry of an item's pay configuration.
struct UPayItem {
    int32_t id = 0;
    int32_t count = 0;           // quantity, or the target level for upgrades
    UDealPayReason reason = UDealPayReason::购买;
    int32_t priceInCoin = 0;     // coins of the current chapter
    int32_t priceInDiamond = 0;
    float priceInRMB = 0;        // money price of a store charge
    int32_t chargeId = 0;        // store charge point; 0 or less when none
};

// One store charge point.
struct UChargeItem {
    int32_t chargeId = 0;
    std::string productId;
    float price = 0;
};

struct UPayResult {
    int32_t code = 0;  // 1 success, 2 busy, other values failures or cancels
    std::string message;
};

class UPay {
public:
    using Callback = std::function<void(UPayResult, int, int)>;

    // The first entry of the item's configuration with this reason whose count is at least
    // `count` (exactly `count` with forceMath); for items 1 and 2 without one (and without
    // forceMath) the last entry of that reason examined; null when nothing fits.
    static std::shared_ptr<const UPayItem> GetPayConfigItem(int itemId, int count, UDealPayReason reason, bool forceMath);
    static std::shared_ptr<const UChargeItem> GetCharge(int chargeId);

    static void Buy(std::shared_ptr<const UPayItem> payItem, int itemId, int buyCount, int pageId, bool needCheckConfirm,
                    Callback callback, bool callChargeWhenCoinOrDiamondNotEnough);
    static void Upgrade(std::shared_ptr<const UPayItem> payItem, int itemId, int toLevel, int pageId, Callback callback,
                        bool callChargeWhenCoinOrDiamondNotEnough);
    static void QuickUpgrade(std::shared_ptr<const UPayItem> payItem, int itemId, int maxLevel, int pageId,
                             Callback callback, bool callChargeWhenCoinOrDiamondNotEnough);

    // ---- scripting (tests, and the pay configuration loader to come) ----
    static void SetPayConfig(int itemId, std::vector<UPayItem> entries);
    static void SetCharge(UChargeItem charge);

    // The answer every later purchase gets (default: code 1, numbers 0 and 0).
    struct Scripted {
        UPayResult result{1, ""};
        int value1 = 0;
        int value2 = 0;
    };
    static void SetNextResult(Scripted scripted);
    // While held, purchases wait for CompletePending instead of being answered at once.
    static void HoldResults(bool hold);
    // Answers the oldest waiting purchase with the scripted result; false when none waits.
    static bool CompletePending();

    struct Call {
        std::string kind;  // "Buy", "Upgrade", "QuickUpgrade"
        int itemId = 0;
        int amount = 0;    // buyCount, toLevel or maxLevel
        int pageId = 0;
        int chargeId = 0;  // of the price entry used; 0 without one
    };
    static const std::vector<Call>& calls();

private:
    static void Start(Call call, Callback callback, bool priced);
};

}  // namespace USDKUtils
