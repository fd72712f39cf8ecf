#pragma once
// The payment module on the kept object "JavaInterface": UPayment coordinates every real-money
// purchase (one at a time, with a busy flag that expires 3.0 s after it was set), UPaymentSDK
// makes the store call and UJavaInterface receives the result ("handleResult").
//
// Each purchase is its own request from StartBuyCharge on: its charge id, price row, log record
// and callback stay with it, and the answer that comes back for it settles that purchase and no
// other. A request answers once; a second answer, or a result with nothing pending, is logged and
// grants nothing. A success that arrives after the busy flag expired and a newer purchase began
// still settles its own purchase whole (logged as late), and leaves the newer one pending.
//
// A success grants in one durable step of the settings store: the paid totals, the success count
// and the row's rewards; a step that cannot be stored (a full disk) is answered as a failure.
// Until it is settled, a purchase sent to the store stays recorded under its charge point, beside
// any other still waiting there (UPayOrders). An order the store hands back at a later start
// (KVXSDK's missing orders, heard once the game is loaded) is granted then, once, as it was
// bought: only while its record waits.
//
// The packs of the server's offer are bought from the store directly (no busy flag, no price
// row, no totals), but recorded and granted here the same way: the rewards, the pack owned and
// the offer's count in one stored step before the window hears the answer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/DynamicChargeItem.h"
#include "data/UDealPayReason.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/DateTime.h"
#include "sdk/log/ULogData.h"
#include "sdk/pay/UPayItem.h"
#include "sdk/pay/UPayResult.h"

namespace UPaymentResultCode {
constexpr int32_t PAYMENT_SUCCESS = 1;
constexpr int32_t PAYMENT_FAILED = 2;
constexpr int32_t PAYMENT_NORESULT = -1;
constexpr int32_t PAYMENT_CANCEL = -9;
constexpr int32_t PAYMENT_OPERATORE_CANCEL = 4;
}  // namespace UPaymentResultCode

// A hook before the store call; no game code sets one in this build.
class UOnStartPayListener {
public:
    virtual ~UOnStartPayListener() = default;
    virtual void OnStart(int chargeId, std::function<void(bool isContinue, bool isGet)> answer) = 0;
    // True: the listener answers later.
    virtual bool OnShowGift(int chargeId, const std::string& title, const std::string& message,
                            std::function<void(bool isContinue)> answer) = 0;
    virtual void ShowLittleChargeGift() = 0;
};

// One purchase in flight.
struct UPayRequest {
    int32_t chargeId = 0;
    std::shared_ptr<const USDKUtils::UPayItem> payItem;
    std::optional<ULogData> logData;
    USDKUtils::PayCallback callback;
    bool answered = false;
};

class UPaymentSDK : public engine::Component {
public:
    int32_t curChargeId = -1;
    std::string phoneCardSymbl;

    // The store call of one request: the editor asks the test confirmation (useTestPayConfirmPC)
    // or succeeds; Android goes through KVXSDK::DoCharge; other platforms never answer.
    void startPayment(const std::shared_ptr<UPayRequest>& request);

    bool IsSpecialUser() const;
    bool NeedShowSmallGiftPush() const;
    std::string BwcCode();
    bool MonthlyStatus() const;
    bool IsCTCard() const;
    bool IsCMCard() const;
    bool IsCUCard() const;
    std::string GetPhoneCardSymbol() const { return phoneCardSymbl; }
    void exitGame();
    std::string GetAbout();
    std::string GetHelp();
    bool HaveMoreGame() const { return false; }
    bool IsMusicOpen() const { return true; }
    void initPaymentSDK() {}
    void InitOperator() {}
    void SetMobileNet(bool) {}
    void StartMoreGame() {}
    bool HasLargeCharge() const;
    void StartLargePayment(int chargeId);

private:
    std::string bwcCode_;
};

class UJavaInterface : public engine::Component {
public:
    static UJavaInterface* self();
    engine::Signal<int, int, int> onPayResultHandle;

    // The result of the pending purchase as text (also the engine message "handleResult"): the
    // text read as an integer, 0 when it is none; 1 is a success.
    void handleResult(std::string result);
    // The result of one request (the answer bound to it by the store call).
    void handleResultFor(const std::shared_ptr<UPayRequest>& request, const std::string& result);
    // Sends its own object the message "handleResult" with "1".
    void testSuccess(int chargeId);

protected:
    void Awake() override;
    void OnDestroy() override;
};

class UPayment : public engine::Component {
public:
    // The stored instance, else the scene's (which then gets the scene's UPaymentSDK when it has
    // none); null when there is none.
    static UPayment* Instance();
    static void SetInstance(UPayment* payment);
    // The app id is 307 or 342: the currency confirmation, special-user and listener paths.
    static bool keepSpecialFunc();
    static engine::Signal<bool, int>& onPayTriggerEvent();

    engine::Ref<UPaymentSDK> paySDK;
    // (success, charge id, money, log record) after each result that had a callback.
    engine::Signal<bool, int, float, const std::optional<ULogData>&> onPayEvent;

    bool isPaying();
    void setPaying(bool value);
    // Not paying and no currency confirmation open.
    bool IsCanPay();
    void SetPaymentListener(std::shared_ptr<UOnStartPayListener> listener) { mPayListener = std::move(listener); }

    static float TotalPay();
    static void SetTotalPay(float value);
    static float TodayPay();
    static void SetTodayPay(float value);
    static int GetPaySuccessTimes(int chargeId);
    static void SetPaySuccessTimes(int chargeId);

    void StartPayment(int itemId, int count, UDealPayReason reason, bool needCheckConfirm,
                      USDKUtils::PayCallback callback, std::optional<ULogData> logData);
    void StartBuyCharge(int chargeId, USDKUtils::PayCallback callback, std::shared_ptr<const USDKUtils::UPayItem> payItem,
                        std::optional<ULogData> logData);
    // The result of the pending purchase; the other arguments are not read.
    void OnPayHandleResult(int resultCode, int cid1 = -1, int price = -1);
    void OnCancel(int code) { OnPayHandleResult(code); }
    // Settles one request with the store's raw result code.
    void Settle(const std::shared_ptr<UPayRequest>& request, int resultCode);
    // A pack of the server's offer of version giftVersion, its rewards those given: recorded, bought
    // through KVXSDK::DoDyanmicCharge, then granted in one stored step before answer(true). Refused
    // (false) before the store is asked when its order cannot be recorded; a refusal of the store,
    // or a grant that cannot be stored (its order then waits for the store's hand-back), answers
    // false and grants nothing.
    static void StartDynamicCharge(const DynamicChargeItem& sku, const std::string& giftVersion, int itemIdFor,
                                   int consumePath, std::function<void(bool)> answer);
    // Hears the store's handed-back orders from now on (those queued before come at once); called
    // once the game data stands, as the rewards need it.
    void ListenForMissingOrders();
    // One handed-back order: the purchase's request text, its "cId" the charge point.
    void OnMissingOrder(const std::string& order);
    bool IsNeedShowChargeGiftUI(bool isGiftCharge);
    void StartLargePayment(int chargeId, USDKUtils::PayCallback callback, std::optional<ULogData> logData);
    bool HasLargeCharge();

    // The request the next untied result settles (the latest started); null before any.
    const std::shared_ptr<UPayRequest>& current() const { return mCurRequest; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The busy answer with the store-call layer's charge id.
    void AnswerBusy(const USDKUtils::PayCallback& callback);
    // Totals, success count and rewards of a paid charge point, its record removed: one step.
    void Grant(int chargeId, float money, const std::string& rewards);
    void Answer(const UPayRequest& request, bool success, float money);
    // A handed-back order of a pack of the server's offer: granted while its record waits.
    static void GrantHandedBackPack(const std::string& skuId);

    engine::DateTime lastPayTime_;
    bool isPlaying_ = false;
    bool confirmOpen_ = false;
    std::shared_ptr<UPayRequest> mCurRequest;
    std::shared_ptr<UOnStartPayListener> mPayListener;
    int resultListener_ = 0;
    int missingOrdersListener_ = 0;
};
