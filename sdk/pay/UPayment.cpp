#include "sdk/pay/UPayment.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "framework/UButton.h"
#include "framework/UDataSupport.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"
#include "sdk/KVXSDK.h"
#include "sdk/ULogPageManager.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKUtils.h"
#include "sdk/UServerData.h"
#include "sdk/log/ULogPage.h"
#include "sdk/pay/IPayment.h"
#include "sdk/pay/PayText.h"
#include "sdk/pay/U3DPayConfig.h"
#include "sdk/pay/UInnerDataManager.h"
#include "sdk/pay/UPayOrders.h"
#include "sdk/pay/UPaymentConfigManager.h"
#include "sdk/pay/UTestPayConfirm.h"

ENGINE_REGISTER(UPaymentSDK, engine::Component) {}
// testSuccess posts to handleResult by its name as text, so this registered name and that text
// must stay the same.
ENGINE_REGISTER(UJavaInterface, engine::Component) { type.Method("handleResult", &UJavaInterface::handleResult); }
ENGINE_REGISTER(UPayment, engine::Component) {}

namespace {

using USDKUtils::PayCallback;
using USDKUtils::UPayResult;
namespace Code = USDKUtils::UPayResultCode;

// State shared by the static accessors. The payment and the receiver are held as engine references
// and may be empty; trigger is raised with true when a charge goes to the store layer and with
// false when it is settled.
struct Shared {
    engine::Ref<UPayment> payment;
    engine::Ref<UJavaInterface> javaInterface;
    engine::Signal<bool, int> trigger;
};

Shared& S() {
    static Shared shared;
    return shared;
}

// A reset also drops the trigger signal with its listeners, so they have to subscribe again
// afterwards.
ENGINE_ON_RESET(UPayment) { S() = Shared{}; }

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

// The key holds the current day, so today's total starts from 0 on a new day without anything
// having to clear it.
std::string TodayKey() {
    engine::DateTime now = engine::WallClock::Now();
    return "L_Pay_TodayPay_" + std::to_string(now.Year()) + "_" + std::to_string(now.Month()) + "_" +
           std::to_string(now.Day());
}

// A purchase sent to the store waits under its charge point (UPayOrders) until it is settled: its
// order is the rewards text of its price row ("" without one).
std::string OrderOf(const UPayRequest& request) { return request.payItem ? request.payItem->giveReward : std::string(); }

// "{0}" .. "{9}" replaced in order.
std::string Format(std::string text, std::initializer_list<std::string> args) {
    int i = 0;
    for (const std::string& arg : args) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        // The search goes on behind the inserted text; otherwise an argument that holds its own
        // mark would be replaced without end.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
            text.replace(at, mark.size(), arg);
    }
    return text;
}

}  // namespace

namespace USDKUtils::paytext {
// {0} becomes the action and {1} the amount, with the item name between them: an upgrade to level
// 5 reads "升级", the name, "到5级". The one-step upgrade to full level has no amount, so its {1}
// becomes empty.
std::string NotFoundMessage(int itemId, int count, UDealPayReason reason) {
    std::string text = "未找到{0}" + UInnerDataManager::GetItemName(itemId) + "{1}的价格配置信息";
    switch (reason) {
        case UDealPayReason::升级: return Format(text, {"升级", "到" + std::to_string(count) + "级"});
        case UDealPayReason::购买: return Format(text, {"购买", "x" + std::to_string(count) + "个"});
        case UDealPayReason::一键满级: return Format(text, {"一键满级", ""});
    }
    return text;
}
}  // namespace USDKUtils::paytext

// ---- UPaymentSDK

void UPaymentSDK::startPayment(const std::shared_ptr<UPayRequest>& request) {
    const int chargeIndex = request->chargeId;
    // Settle raises the matching false, so listeners can treat the pair as the start and end of
    // the store call.
    if (UPayment::onPayTriggerEvent().ListenerCount() > 0) UPayment::onPayTriggerEvent().Invoke(true, chargeIndex);
    // AnswerBusy names this charge point to a caller that is turned away.
    curChargeId = chargeIndex;
    UJavaInterface* receiver = UJavaInterface::self();
    if (InEditor()) {
        if (USDKLinker::Instance().useTestPayConfirmPC) {
            // The answer keeps its request alive: a late one still settles its own purchase.
            // Under the question, the product and its price as the store would charge it.
            std::string detail;
            if (auto item = U3DPayConfig::GetPayItem(chargeIndex))
                detail = item->chargeDesc + "  US$" + UNumberText::FormatFloat(item->chargeAmount);
            UTestPayConfirm::Show(
                "是否确认购买计费点:" + std::to_string(chargeIndex),
                [req = request](bool confirmed) {
                    // The receiver is looked up when the answer comes, since the one known at the
                    // start may be gone by then.
                    if (UJavaInterface* r = UJavaInterface::self()) r->handleResultFor(req, confirmed ? "1" : "4");
                },
                detail);
        } else if (receiver) {
            // This result comes back through handleResult, which names no request, so it settles
            // whichever purchase is current at that time.
            receiver->testSuccess(chargeIndex);
        }
        return;
    }
    if (engine::Device::Platform() != engine::RuntimePlatform::Android) return;
    // Without log data the record is filled with type 1 and -1 in the other fields, so DoCharge
    // has values to pass on.
    ULogData record = request->logData ? *request->logData : ULogData::Get(1, -1, -1, -1);
    // The lambda holds the request itself, so an answer that comes after a newer purchase has
    // begun still reaches the right rewards and callback.
    KVXSDK::DoCharge(chargeIndex, record.type == 1, record.forItemId, record.pageName, [req = request](bool ok) {
        if (UJavaInterface* r = UJavaInterface::self()) r->handleResultFor(req, ok ? "1" : "0");
    });
}

bool UPaymentSDK::IsSpecialUser() const {
    // Both the app's own gate and the server's switch must be on; the server can turn this off,
    // while a missing parameter counts as on.
    if (!UPayment::keepSpecialFunc() || !USDKUtils::UServerData::GetServerParamB("SpecialControl", true)) return false;
    if (InEditor()) return USDKLinker::Instance().mIsSpecialUserPC;
    // BwcCode keeps its value in a member and so is not const, hence the cast. Only the text "1",
    // after trimming, marks a special user.
    return std::string(UNumberText::Trim(const_cast<UPaymentSDK*>(this)->BwcCode())) == "1";
}

bool UPaymentSDK::NeedShowSmallGiftPush() const {
    // Here a missing server parameter counts as off, unlike SpecialControl above. A player who has
    // already paid anything is not offered the small gift.
    if (!UPayment::keepSpecialFunc() || !USDKUtils::UServerData::GetServerParamB("issamllpaypush", false) ||
        UPayment::TotalPay() > 0)
        return false;
    return InEditor() ? USDKLinker::Instance().mNeedShowSmallGiftPushPC : true;
}

std::string UPaymentSDK::BwcCode() {
    if (!bwcCode_.empty()) return bwcCode_;
    // The value is kept only outside the editor; a value already present is returned before this
    // line is reached.
    if (!InEditor()) bwcCode_ = "0";
    return "0";
}

// This answer and the next two come from switches in the linker and are false outside the editor;
// IsCUCard compares the card symbol there instead.
bool UPaymentSDK::MonthlyStatus() const { return InEditor() && USDKLinker::Instance().mIsMonthlyStatusPC; }
bool UPaymentSDK::IsCTCard() const { return InEditor() && USDKLinker::Instance().mIsCTCardPC; }
bool UPaymentSDK::IsCMCard() const { return InEditor() && USDKLinker::Instance().mIsCMUserPC; }
bool UPaymentSDK::IsCUCard() const { return InEditor() ? USDKLinker::Instance().mIsCUCardPC : phoneCardSymbl == "CU"; }

void UPaymentSDK::exitGame() {
    if (KVXSDK::user()) KVXSDKControl::KVXControl::getUserImpl()->exitGame();
}
std::string UPaymentSDK::GetAbout() {
    KVXSDKUSER::IUser* user = KVXSDKControl::KVXControl::getUserImpl();
    // Without a user service the text is empty, so callers need no null check.
    return user ? user->getAbout() : std::string();
}
std::string UPaymentSDK::GetHelp() {
    KVXSDKUSER::IUser* user = KVXSDKControl::KVXControl::getUserImpl();
    return user ? user->getHelp() : std::string();
}
bool UPaymentSDK::HasLargeCharge() const { return InEditor(); }

void UPaymentSDK::StartLargePayment(int chargeId) {
    if (UPayment::onPayTriggerEvent().ListenerCount() > 0) UPayment::onPayTriggerEvent().Invoke(true, chargeId);
    curChargeId = chargeId;
}

// ---- UJavaInterface

UJavaInterface* UJavaInterface::self() { return S().javaInterface.get(); }

void UJavaInterface::Awake() {
    // The receiver that wakes last replaces the earlier one.
    S().javaInterface = this;
    // Store results can arrive after a scene change, so the receiver's object has to outlive the
    // scene it was made in.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void UJavaInterface::OnDestroy() {
    // The reference is cleared only if it still names this object; a newer receiver that took its
    // place stays registered.
    if (S().javaInterface.get() == this) S().javaInterface.Reset();
}

namespace {
// Text that is no integer becomes 0: "4" gives 4, "ok" gives 0. The handler name only goes into
// the log line.
int ResultCode(const std::string& result, const char* handler) {
    int32_t code = 0;
    if (!UNumberText::ParseInt32(result, code)) code = 0;
    engine::Debug::Log("handleResult|||||||||||||||| : " + result + "__" + std::to_string(code) + "__" + handler);
    return code;
}
}  // namespace

// The path for results that name no purchase. The signal leads to UPayment::OnPayHandleResult,
// which applies the code to the current request; the two -1 values stand in for a charge id and
// price and are not read there.
void UJavaInterface::handleResult(std::string result) {
    int code = ResultCode(result, "onPayResultHandle");
    if (onPayResultHandle.ListenerCount() > 0) onPayResultHandle.Invoke(code, -1, -1);
}

// Goes straight to Settle with the request the store call was made for, without the signal, so a
// late answer cannot be taken for the result of a newer purchase.
void UJavaInterface::handleResultFor(const std::shared_ptr<UPayRequest>& request, const std::string& result) {
    int code = ResultCode(result, "request");
    if (UPayment* payment = UPayment::Instance()) payment->Settle(request, code);
}

void UJavaInterface::testSuccess(int /*chargeId*/) {
    // Posting by object name takes the same entry point as an outside message, so the whole result
    // path is exercised.
    if (gameObject()) engine::Messages::Post(gameObject()->name(), "handleResult", "1");
}

// ---- UPayment

UPayment* UPayment::Instance() {
    Shared& s = S();
    // The cached component is used only while alive. Otherwise the scene is searched and the find
    // is cached, so callers must be ready for null when no payment component exists.
    if (engine::IsAlive(s.payment.get())) return s.payment.get();
    s.payment.Reset();
    UPayment* found = engine::FindObjectOfType<UPayment>();
    if (!engine::IsAlive(found)) return nullptr;
    s.payment = found;
    // A component found by search may not have its store layer set yet; one that is already set is
    // kept.
    if (!found->paySDK.get()) found->paySDK = engine::FindObjectOfType<UPaymentSDK>();
    return found;
}

void UPayment::SetInstance(UPayment* payment) { S().payment = payment; }

// Gate by app id for the extra steps: the currency confirmation, the pay listener's screens, the
// special-user check and the small gift push. For other ids a purchase goes straight to the store
// layer.
bool UPayment::keepSpecialFunc() {
    const int32_t appId = USDKLinker::Instance().appId;
    return appId == 307 || appId == 342;
}

engine::Signal<bool, int>& UPayment::onPayTriggerEvent() { return S().trigger; }

void UPayment::Awake() {
    lastPayTime_ = engine::WallClock::Now();
    // The first living instance stays the shared one; a second component does not displace it.
    if (!engine::IsAlive(S().payment.get())) S().payment = this;
    Start();  // results may arrive before the first frame's start step
}

void UPayment::Start() {
    // Runs from Awake and again as the engine's start step. The id check keeps it to one
    // subscription, since a second would deliver each result twice. If the receiver was not awake
    // yet the first time, the later call makes up for it.
    if (UJavaInterface* receiver = UJavaInterface::self(); receiver && resultListener_ == 0) {
        // The listener holds an engine reference instead of this, so a result that arrives after
        // the component is destroyed is ignored.
        engine::Ref<UPayment> me(this);
        resultListener_ = receiver->onPayResultHandle.AddListener([me](int code, int cid, int price) {
            if (UPayment* p = me.get()) p->OnPayHandleResult(code, cid, price);
        });
    }
}

void UPayment::OnDestroy() {
    if (UJavaInterface* receiver = UJavaInterface::self()) receiver->onPayResultHandle.RemoveListener(resultListener_);
    // The store layer keeps its own listener list, so this subscription has to be taken back
    // separately.
    if (missingOrdersListener_ != 0) KVXSDK::RemoveOnKVXMissOrderEvent(missingOrdersListener_);
    if (S().payment.get() == this) S().payment.Reset();
}

// Asking can change the state: a purchase blocks others for under three seconds after its start,
// then the flag is dropped. At 2.9 seconds the answer is still busy, at 3.0 it is free. The
// unanswered request itself is not cancelled and can still be settled later as a late result.
bool UPayment::isPaying() {
    if (isPlaying_) {
        const double seconds = double(engine::WallClock::Now().Ticks() - lastPayTime_.Ticks()) /
                               double(engine::DateTime::kTicksPerSecond);
        if (seconds >= 3.0) {
            engine::Debug::Log("TotalSeconds: " + UNumberText::FormatDouble(seconds));
            isPlaying_ = false;
            return false;
        }
    }
    return isPlaying_;
}

void UPayment::setPaying(bool value) {
    engine::Debug::Log(std::string("isPaying >>> ") + (value ? "True" : "False"));
    isPlaying_ = value;
    // Only a start renews the time, because isPaying measures from the start of the purchase.
    if (value) lastPayTime_ = engine::WallClock::Now();
}

// The open confirmation is tracked apart from the paying flag: it comes before the purchase starts
// and has no time limit.
bool UPayment::IsCanPay() { return !isPaying() && !confirmOpen_; }

float UPayment::TotalPay() { return UPlayerUtils::GetFloat("L_Pay_TotalPay", 0); }
void UPayment::SetTotalPay(float value) { UPlayerUtils::Save("L_Pay_TotalPay", value); }
float UPayment::TodayPay() { return UPlayerUtils::GetFloat(TodayKey(), 0); }
void UPayment::SetTodayPay(float value) { UPlayerUtils::Save(TodayKey(), value); }
// Counts successful purchases per charge point; one never bought reads as 0.
int UPayment::GetPaySuccessTimes(int chargeId) {
    return UPlayerUtils::GetInt("pay_success_times_" + std::to_string(chargeId), 0);
}
// Despite its name this takes no value to set: it adds one to the stored count, so call it once
// per granted purchase.
void UPayment::SetPaySuccessTimes(int chargeId) {
    UPlayerUtils::Save("pay_success_times_" + std::to_string(chargeId), GetPaySuccessTimes(chargeId) + 1);
}

// Answers at once with -1 for both amount and pay type, since nothing was paid. The running
// purchase is left untouched.
void UPayment::AnswerBusy(const PayCallback& callback) {
    const int current = paySDK.get() ? paySDK->curChargeId : -1;
    UPayResult busy{Code::计费中, "当前有其他计费点正在调用中，调用的计费点为：" + std::to_string(current)};
    if (callback) callback(busy, -1, -1);
}

void UPayment::StartPayment(int itemId, int count, UDealPayReason reason, bool needCheckConfirm, PayCallback callback,
                            std::optional<ULogData> logData) {
    engine::Debug::Log("StartPayment : " + std::to_string(itemId) + " , " + std::to_string(count) + " , " +
                       USDKUtils::paytext::ReasonText(reason) + " , " + (needCheckConfirm ? "True" : "False"));
    std::shared_ptr<const USDKUtils::UPayItem> row =
        USDKUtils::UPaymentConfigManager::GetPayConfigItem(itemId, count, reason, false);
    // A row that cannot be read or lacks its charge point is refused just like a missing row, so a
    // broken price never turns into a free purchase. The log tells the cases apart, while the
    // caller gets the same code for all.
    if (!row || row->Unusable()) {
        if (row && row->missingCharge) engine::Debug::LogError("计费点" + std::to_string(row->chargeId) + "没有配置，无法购买");
        else if (row) engine::Debug::LogError("价格配置无法读取，无法购买: " + row->ToString());
        UPayResult result{Code::配置未找到, USDKUtils::paytext::NotFoundMessage(itemId, count, reason)};
        if (callback) callback(result, -1, -1);
        return;
    }
    // Checked before the dialog below, so that a second confirmation cannot open over the first.
    if (confirmOpen_) {
        AnswerBusy(callback);
        return;
    }
    const bool special = paySDK.get() && paySDK->IsSpecialUser();
    // The question is asked only for items 1 and 2, and only when the caller wants it, the app id
    // allows it, the server has it switched on and the player is not a special user.
    if (keepSpecialFunc() && needCheckConfirm && (itemId == 1 || itemId == 2) && !special &&
        USDKUtils::UServerData::isNeedCurrencyConfirm) {
        UDataSupport* data = UDataSupport::Instance();
        if (!data) {
            engine::Debug::LogError("StartPayment: no UDataSupport for the currency confirmation");
            // The player cannot be asked, so the purchase fails here without an order being
            // recorded or the store being called.
            if (callback) callback(UPayResult{Code::计费失败, "计费点" + std::to_string(row->chargeId) + "支付失败"}, row->chargeId, 4);
            return;
        }
        const std::string text = Format("是否花费{0}元购买{1}{2}", {UNumberText::FormatFloat(row->priceInRMB),
                                                               std::to_string(count),
                                                               USDKUtils::UInnerDataManager::GetItemName(itemId)});
        // Set before the dialog is shown: if the dialog answered within the call, setting it
        // afterwards would leave purchases blocked.
        confirmOpen_ = true;
        engine::Ref<UPayment> me(this);
        data->ShowCurrencyConfirmDialog(
            itemId, count, row->chargeId, row->priceInRMB, text,
            [me, row, callback, logData](bool accepted) {
                UPayment* self = me.get();
                if (!self) return;
                // Has to be cleared before StartBuyCharge, which would otherwise answer busy to
                // the very purchase just accepted.
                self->confirmOpen_ = false;
                if (accepted) {
                    self->StartBuyCharge(row->chargeId, callback, row, logData);
                    return;
                }
                // A refusal is a failure of this purchase, reported with its own charge id.
                const float money = row->priceInRMB;
                // No order was recorded yet at this stage, so a refusal has nothing to remove and
                // does not go through Settle.
                engine::Debug::Log("OnPayHandleResult___" + std::to_string(UPaymentResultCode::PAYMENT_CANCEL) + "__" +
                                   std::to_string(row->chargeId) + "_" + UNumberText::FormatFloat(money));
                if (callback) {
                    callback(UPayResult{Code::计费失败, "计费点" + std::to_string(row->chargeId) + "支付失败"}, row->chargeId, 4);
                    if (self->onPayEvent.ListenerCount() > 0) self->onPayEvent.Invoke(false, row->chargeId, money, logData);
                }
            });
        return;
    }
    StartBuyCharge(row->chargeId, std::move(callback), row, std::move(logData));
}

void UPayment::StartBuyCharge(int chargeId, PayCallback callback, std::shared_ptr<const USDKUtils::UPayItem> payItem,
                              std::optional<ULogData> logData) {
    // Tested before the order is recorded, so a purchase that is turned away leaves no waiting
    // order behind.
    if (isPaying() || confirmOpen_) {
        AnswerBusy(callback);
        return;
    }
    // A purchase that cannot be recorded could not be granted either: the store is not asked.
    if (!UPayOrders::Add(UPayOrders::Key(chargeId), payItem ? payItem->giveReward : std::string())) {
        engine::Debug::LogError("UPayment: the purchase of charge point " + std::to_string(chargeId) +
                                " cannot be stored; it is refused before the store is asked");
        if (callback) callback(UPayResult{Code::计费失败, "计费点" + std::to_string(chargeId) + "支付失败"}, chargeId, 4);
        return;
    }
    setPaying(true);
    auto request = std::make_shared<UPayRequest>();
    request->chargeId = chargeId;
    request->payItem = std::move(payItem);
    request->logData = std::move(logData);
    request->callback = std::move(callback);
    // Replaces an earlier request that got no answer in time. That one lives on in its store
    // callback, and Settle recognises it as late because it is no longer this one.
    mCurRequest = request;
    if (ULogData::IsNullOrEmpty(request->logData))
        USDKUtils::LogOnTestChannel("当前次调用计费没有传递日志数据不规范，请检查输出LOG！！！");
    // A check for testers only: a missing page or a page id outside 0 to 99 brings up a tip, and
    // the purchase goes on either way.
    if (UButton* clicked = UButton::current.get()) {
        ULogPage* page = ULogPage::FindOn(clicked->gameObject());
        if (!page || page->pageId < 0 || page->pageId > 99) {
            USDKUtils::ShowTipsOnTestChannel("当前触发计费点的UI上没有挂载ULogPage脚本,传给服务器的界面ID为：" +
                                             std::to_string(ULogPageManager::Instance().TopPageId()));
        }
    }
    if (keepSpecialFunc() && mPayListener) {
        // May be null for an unknown charge point; the price shown is then 0 and the description
        // empty.
        const USDKUtils::UChargeItem* charge = USDKUtils::UPaymentConfigManager::GetCharge(chargeId);
        // The listener gets a weak reference, so a screen that is never answered does not keep an
        // abandoned request alive.
        std::weak_ptr<UPayRequest> weak = request;
        engine::Ref<UPayment> me(this);
        if (!IsNeedShowChargeGiftUI(charge && charge->isGift)) {
            mPayListener->OnStart(chargeId, [me, weak](bool isContinue, bool isGet) {
                UPayment* self = me.get();
                auto req = weak.lock();
                if (!self || !req) return;
                // isGet settles the purchase as paid without asking the store, and isContinue
                // sends it there. Anything else is settled as a failure, which also takes the
                // recorded order away.
                if (isGet) self->Settle(req, UPaymentResultCode::PAYMENT_SUCCESS);
                else if (isContinue && self->paySDK.get()) self->paySDK->startPayment(req);
                else self->Settle(req, UPaymentResultCode::PAYMENT_NORESULT);
            });
        } else {
            const std::string text = Format("点击即为二次确认,花费{0}元购买{1}",
                                            {UNumberText::FormatFloat(charge ? charge->money : 0), charge ? charge->desc : ""});
            bool later = mPayListener->OnShowGift(chargeId, charge ? charge->desc : "", text, [me, weak](bool isContinue) {
                UPayment* self = me.get();
                auto req = weak.lock();
                if (!self || !req) return;
                if (isContinue && self->paySDK.get()) self->paySDK->startPayment(req);
                else self->Settle(req, UPaymentResultCode::PAYMENT_NORESULT);
            });
            // True means the player's choice will come through the callback, which then starts the
            // store call or settles the request. Going on here would ask the store before that
            // choice.
            if (later) return;
        }
    }
    if (paySDK.get()) {
        paySDK->startPayment(request);
    } else {
        engine::Debug::LogError("UPayment: no store-call layer; the purchase of charge point " +
                                std::to_string(chargeId) + " is never answered");
    }
}

void UPayment::OnPayHandleResult(int resultCode, int, int) {
    // A result without an open request has no rewards to go with it, so it is logged and grants
    // nothing.
    if (!mCurRequest || mCurRequest->answered) {
        engine::Debug::LogError("OnPayHandleResult: no purchase is pending; the result " + std::to_string(resultCode) +
                                " grants nothing");
        return;
    }
    Settle(mCurRequest, resultCode);
}

// The one place where a request is closed, whether the result comes from the store, the pay
// listener or the editor. A request can be settled once only; a repeated result is logged and
// grants nothing, which prevents a double grant.
void UPayment::Settle(const std::shared_ptr<UPayRequest>& request, int resultCode) {
    if (!request) return;
    const int chargeId = request->chargeId;
    if (request->answered) {
        engine::Debug::LogError("OnPayHandleResult: charge point " + std::to_string(chargeId) +
                                " was answered already; the result " + std::to_string(resultCode) + " grants nothing");
        return;
    }
    // Marked before any listener or callback runs, so a result that arrives from within one of
    // them is turned away above.
    request->answered = true;
    // Compares the request objects, not the charge ids, since two purchases of the same charge
    // point may be open at once.
    const bool current = request == mCurRequest;
    if (!current) {
        engine::Debug::LogWarning("OnPayHandleResult: a late result " + std::to_string(resultCode) +
                                  " for charge point " + std::to_string(chargeId) + " settles its own purchase");
    }
    if (onPayTriggerEvent().ListenerCount() > 0) onPayTriggerEvent().Invoke(false, chargeId);
    const USDKUtils::UChargeItem* charge = USDKUtils::UPaymentConfigManager::GetCharge(chargeId);
    const float money = charge ? charge->money : 0;
    engine::Debug::Log("OnPayHandleResult___" + std::to_string(resultCode) + "__" + std::to_string(chargeId) + "_" +
                       UNumberText::FormatFloat(money));
    // A late result must not free the flag that a newer purchase holds. For the current one it is
    // cleared before the answer, so the caller's callback can start the next purchase right away.
    if (current) setPaying(false);
    if (resultCode != UPaymentResultCode::PAYMENT_SUCCESS) {
        // The text must equal the one StartBuyCharge stored, which is why both use the row's
        // giveReward, or an empty text without a row.
        UPayOrders::Remove(UPayOrders::Key(chargeId), OrderOf(*request));
        Answer(*request, false, money);
        // The small gift follows only a cancel by the operator on a charge of at least 1: a price
        // of 0.99 does not bring it up, 1.0 does.
        if (resultCode == UPaymentResultCode::PAYMENT_OPERATORE_CANCEL && money >= 1.0f && mPayListener &&
            paySDK.get() && paySDK->NeedShowSmallGiftPush())
            mPayListener->ShowLittleChargeGift();
        return;
    }
    // Answered once the step is stored (the store layer may hold it open around this call): a
    // grant that cannot be stored is a failure, and its order stays recorded for the store to
    // hand back at the next start.
    engine::Settings::Batch grant;
    // Grant's own batch sits inside the one opened here, so its writes become part of this step.
    Grant(chargeId, money, OrderOf(*request));
    engine::Ref<UPayment> me(this);
    // The answer waits for the outcome of the write, so a caller is not told of success before the
    // rewards are stored.
    grant.Then([me, request, money](bool stored) {
        if (!stored)
            engine::Debug::LogError("UPayment: the grant of charge point " + std::to_string(request->chargeId) +
                                    " could not be stored; the purchase is answered as failed");
        if (UPayment* self = me.get()) self->Answer(*request, stored, money);
        else if (request->callback) request->callback(UPayResult{Code::计费失败, "计费点" + std::to_string(request->chargeId) + "支付失败"}, request->chargeId, 4);
    });
}

// Works from the recorded rewards text instead of looking up the price row, so a purchase is
// granted as it was bought even if the configuration has changed since. Settle and OnMissingOrder
// both end here.
void UPayment::Grant(int chargeId, float money, const std::string& rewards) {
    engine::Settings::Batch grant;  // totals, count, rewards and the order's record: all or none
    SetTotalPay(TotalPay() + money);
    SetTodayPay(TodayPay() + money);
    SetPaySuccessTimes(chargeId);
    // A temporary row carries just the rewards text; an empty text still raises the totals and the
    // count.
    USDKUtils::UPayItem row;
    row.giveReward = rewards;
    row.GiveReward();
    UPayOrders::Remove(UPayOrders::Key(chargeId), rewards);
}

// The caller's callback runs first and onPayEvent second. A request without a callback raises no
// event either.
void UPayment::Answer(const UPayRequest& request, bool success, float money) {
    if (!request.callback) return;
    const std::string charge = "计费点" + std::to_string(request.chargeId);
    UPayResult result = success ? UPayResult{Code::计费成功, charge + "支付成功"} : UPayResult{Code::计费失败, charge + "支付失败"};
    request.callback(result, request.chargeId, 4);
    if (onPayEvent.ListenerCount() > 0) onPayEvent.Invoke(success, request.chargeId, money, request.logData);
}

void UPayment::ListenForMissingOrders() {
    // The listener id doubles as the mark of being subscribed, so repeated calls do not add a
    // second listener that would grant a handed-back order twice.
    if (missingOrdersListener_ != 0) return;
    engine::Ref<UPayment> me(this);
    missingOrdersListener_ = KVXSDK::AddOnKVXMissOrderEvent([me](const std::string& order) {
        if (UPayment* self = me.get()) self->OnMissingOrder(order);
        else engine::Debug::LogError("KVXMissionOrders: no payment module; the order is dropped: " + order);
    });
}

// Grants an order the store hands back. There is no request or callback for it, so the rewards
// come from UPayOrders and the news goes out through UDataSupport and onPayEvent. An order that
// cannot be matched is logged and grants nothing.
void UPayment::OnMissingOrder(const std::string& order) {
    nlohmann::json root = engine::ParseJson(order, "KVXMissionOrders");
    int32_t chargeId = 0;
    bool read = false;
    if (root.is_object()) {
        // The request text carries it as text; a number is taken too.
        auto cId = root.find("cId");
        std::string text;
        // Both "cId":"12" and "cId":12 give charge point 12.
        if (cId != root.end())
            read = engine::JsonAs(*cId, text) ? UNumberText::ParseInt32(text, chargeId) : engine::JsonAs(*cId, chargeId);
    }
    if (!read) {
        engine::Debug::LogError("KVXMissionOrders: an order without a charge point is dropped: " + order);
        return;
    }
    // Must be split off before the lookup below: the packs share this charge index and each waits
    // under a key with its own product id.
    if (chargeId == KVXSDK::kDynamicChargeIndex) {
        // A pack of the server's offer: its product code names it.
        auto code = root.find("code");
        std::string skuId;
        if (code == root.end() || !engine::JsonAs(*code, skuId)) {
            engine::Debug::LogError("KVXMissionOrders: an order of the server's offer without its pack is dropped: " + order);
            return;
        }
        GrantHandedBackPack(skuId);
        return;
    }
    // The handed-back order does not say which waiting purchase it belongs to, so the oldest is
    // taken: with "a|b" waiting, "a" is granted and "b" stays for the next one.
    const std::optional<std::string> rewards = UPayOrders::Oldest(UPayOrders::Key(chargeId));
    if (!rewards) {
        engine::Debug::LogError("KVXMissionOrders: no purchase of charge point " + std::to_string(chargeId) +
                                " waits for its grant; the order is dropped");
        return;
    }
    const USDKUtils::UChargeItem* charge = USDKUtils::UPaymentConfigManager::GetCharge(chargeId);
    const float money = charge ? charge->money : 0;
    auto stored = std::make_shared<bool>(false);  // set when the step has ended
    {
        engine::Settings::Batch grant;
        // The store side's own totals went with the step that could not be stored.
        if (engine::Device::Platform() == engine::RuntimePlatform::Android) {
            // These are the store layer's totals, kept apart from the ones Grant raises. Both are
            // written in the same batch, so they cannot drift apart when the write fails.
            KVXSDKPAY::IPayment::SetTodayPay(KVXSDKPAY::IPayment::TodayPay() + money);
            KVXSDKPAY::IPayment::SetTotalPay(KVXSDKPAY::IPayment::TotalPay() + money);
        }
        Grant(chargeId, money, *rewards);
        // The batch ends at the closing brace below, and stored is read only after that; without
        // the inner block the check would come before the outcome is known.
        grant.Then([stored](bool ok) { *stored = ok; });
    }
    if (!*stored) {
        engine::Debug::LogError("KVXMissionOrders: the grant of charge point " + std::to_string(chargeId) +
                                " could not be stored; it waits for the store's next hand-back");
        // The order's removal was part of the failed step, so it still waits and can be granted at
        // a later hand-back.
        return;
    }
    engine::Debug::LogWarning("KVXMissionOrders: charge point " + std::to_string(chargeId) +
                              ", paid at an earlier start, is granted now");
    // Nobody is waiting on a callback from the earlier start, so the game is told here, and only
    // after the grant is stored.
    if (UDataSupport* data = UDataSupport::Instance()) data->OnChargePaidLater(chargeId);
    if (onPayEvent.ListenerCount() > 0) onPayEvent.Invoke(true, chargeId, money, std::nullopt);
}

bool UPayment::IsNeedShowChargeGiftUI(bool isGiftCharge) {
    // A charge point that is itself a gift goes to the listener's plain start step instead of the
    // gift screen.
    if (isGiftCharge) return false;
    return paySDK.get() && paySDK->IsSpecialUser() && !UPellary::IsForceValidateUIChannel();
}

void UPayment::StartLargePayment(int chargeId, PayCallback callback, std::optional<ULogData> logData) {
    if (isPaying()) {
        AnswerBusy(callback);
        return;
    }
    setPaying(true);
    auto request = std::make_shared<UPayRequest>();
    request->chargeId = chargeId;
    // No price row is set, so a success raises the totals and the count but brings no rewards.
    request->logData = logData;
    request->callback = std::move(callback);
    mCurRequest = request;
    if (ULogData::IsNullOrEmpty(logData))
        engine::Debug::LogError("当前次调用计费没有传递日志数据不规范，请检查输出LOG！！！");
}

// Without a store layer the answer is false.
bool UPayment::HasLargeCharge() { return paySDK.get() && paySDK->HasLargeCharge(); }
