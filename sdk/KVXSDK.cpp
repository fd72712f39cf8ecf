/*
 * Gives the game one static entry to the SDK: charges, logs, adverts, the account service and
 * server parameters. Init builds the wrappers into one State and starts them; later calls forward
 * to the wrapper concerned or, when it is missing, answer with a fallback or do nothing. The
 * advert wrapper can also be made on first use. Server parameters live apart, filled by
 * onGotPackListData and read by the GetServerParam calls, which ask the account SDK's remote
 * configuration first. Missed orders and a refused storage permission are remembered for listeners
 * that register late.
 */
#include "sdk/KVXSDK.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Search.h"
#include "engine/java/JavaClass.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "framework/UNumberText.h"
#include "sdk/SDKLinkUI.h"
#include "sdk/UServerData.h"
#include "sdk/pay/GP_ChargeConfig.h"
#include "sdk/pay/U3DPayConfig.h"
#include "sdk/User_Editor.h"

// Must be set before Init to keep tryInit from building the wrappers; set afterwards, it leaves
// them in place and charges are answered with success without reaching the store.
bool KVXSDK::test = false;
bool KVXSDK::checkChargeCountryBySDK = false;

namespace {

struct State {
    std::unique_ptr<KVXSDKUSER::User> user;
    std::unique_ptr<KVXSDKPAY::Payment> payment;
    std::unique_ptr<KVXSDKLOG::LogSender> log;
    std::unique_ptr<KVXSDKANALY::Analystics> analys;
    engine::Signal<const std::string&> missOrderEvent;
    // Orders reported while nobody listened, in order of arrival; the next listener to register
    // takes them all.
    std::vector<std::string> missOrders;
    // Counts the offer requests passed on to the user wrapper, not the answers that came back.
    int requests = 0;
    // True once the advert wrapper was made, looked for in vain or set by hand, so a null push can
    // be a final result.
    bool pushMade = false;
    std::unique_ptr<AdvertWrapper> push;
    std::shared_ptr<SDKCallback> inf;
    engine::Signal<const std::string&> packageListEvent;
    engine::Signal<> refuseStorageEvent;
    bool refusedStorage = false;
};

constexpr const char* kFirstOpenDayKey = "first_open_day_";

State& S() {
    static State state;
    return state;
}

// The two public flags live outside State and need their own reset. Replacing State also drops the
// listeners, the queued orders and the callback object, so Init can run again.
ENGINE_ON_RESET(KVXSDK) {
    S() = State{};
    KVXSDK::test = false;
    KVXSDK::checkChargeCountryBySDK = false;
}

// Today as year "_" month "_" day, without leading zeros.
std::string TodayText() {
    engine::DateTime today = engine::WallClock::Now();
    return std::to_string(today.Year()) + "_" + std::to_string(today.Month()) + "_" + std::to_string(today.Day());
}

// The sign of the position picks the kind: -1 is a video, 0 and 5 are adverts.
PushType KindOf(int position) { return position < 0 ? PushType::Video : PushType::AD; }

// An integer, surrounding blanks allowed.
std::optional<int> WholeNumber(std::string text) {
    // Text of blanks alone gives npos here, which erases everything; the next line then erases
    // from npos + 1, which wraps to 0. The result is empty and is refused below.
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: " 12 " gives 12, while "12.5" stops at the point and
    // gives nothing, as does a value outside the range of int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string NameOf(AdPlayResultCode code) {
    switch (code) {
        case AdPlayResultCode::成功: return "成功";
        case AdPlayResultCode::VIP跳过: return "VIP跳过";
        case AdPlayResultCode::CD: return "CD";
        case AdPlayResultCode::上限: return "上限";
        case AdPlayResultCode::其他广告播放中: return "其他广告播放中";
        case AdPlayResultCode::无数据: return "无数据";
        case AdPlayResultCode::跳过: return "跳过";
        case AdPlayResultCode::未知: return "未知";
    }
    // Reached for a value that has no enumerator; its number stands in for the name.
    return std::to_string(static_cast<int32_t>(code));
}

// Kept outside State, so a reset does not lose the registration and the next push() or tryInit can
// build a wrapper again.
AdvertWrapper::Factory& AdvertWrapper::RegisteredFactory() {
    static Factory factory;
    return factory;
}

void KVXSDK::Init(std::shared_ptr<SDKCallback> callback) {
    engine::Debug::LogError("Init KVXSDK");
    State& s = S();
    if (s.inf) return;  // the core starts once per run; the first callback object stays
    // A null callback becomes the default one, so mInf() is non-null from here until the reset. It
    // is stored before tryInit, which lets the wrappers reach it while they start.
    s.inf = callback ? std::move(callback) : std::make_shared<DefaultSDKCallback>();
    // Written when no day is stored yet, so later runs keep the first day for isFirstOpenDay to
    // compare with; it is saved at once rather than left to a later save.
    if (engine::Settings::GetString(kFirstOpenDayKey).empty()) {
        engine::Settings::SetString(kFirstOpenDayKey, TodayText());
        engine::Settings::Save();
    }
    tryInit();
}

void KVXSDK::tryInit() {
    // In test mode no wrapper is made here. Payment, user, log and analytics stay null, and the
    // calls that need them take their fallback.
    if (test) return;
    State& s = S();
    // New wrappers replace the ones made on first use.
    s.payment = std::make_unique<KVXSDKPAY::Payment>();
    s.analys = std::make_unique<KVXSDKANALY::Analystics>();
    s.log = std::make_unique<KVXSDKLOG::LogSender>();
    // Going through SetPush drops a wrapper that push() made earlier and that was not initialised
    // there. Without a registered factory the present wrapper stays and is the one initialised
    // below.
    if (const auto& factory = AdvertWrapper::RegisteredFactory()) SetPush(factory());
    engine::Debug::Log("1");
    s.payment->Init();
    engine::Debug::Log("2");
    s.user = std::make_unique<KVXSDKUSER::User>();
    s.user->Init();
    engine::Debug::Log("3");
    s.analys->Init();
    engine::Debug::Log("4");
    s.log->Init();
    engine::Debug::Log("5");
    if (s.push) s.push->Init();
    engine::Debug::Log("6");
    // A missing pay configuration is only logged, but a missing SDKLinkUI is created, under its
    // fixed object name, since it takes in the account SDK's replies.
    if (engine::Device::Platform() == engine::RuntimePlatform::Android) {
        if (!U3DPayConfig::getInstance())
            engine::Debug::LogError("你需要在场景中挂载U3DPayConfig脚本，用来配置各种计费点的信息");
        if (!engine::FindObjectOfType<SDKLinkUI>(true))
            engine::GameObject::Create(SDKLinkUI::kObjectName)->AddComponent<SDKLinkUI>();
    }
}

// Null until Init has run. State shares ownership, so the raw pointer is good until the next
// reset.
SDKCallback* KVXSDK::mInf() { return S().inf.get(); }

// ---- payment

KVXSDKPAY::Payment* KVXSDK::payment() { return S().payment.get(); }

KVXSDKANALY::Analystics* KVXSDK::analys() { return S().analys.get(); }

namespace {
// The charge calls' guard; true when the call may go on to the store.
bool ChargeGuard(const std::function<void(bool)>& callback) {
    // Without a payment wrapper the answer is the test flag itself: a charge before Init fails in
    // a normal run and succeeds in test mode. When this function returns false the callback has
    // already been called, so the caller must just return.
    if (!S().payment) {
        if (callback) callback(KVXSDK::test);
        return false;
    }
    if (KVXSDK::test) {
        if (callback) callback(true);
        return false;
    }
    return true;
}
}  // namespace

void KVXSDK::DoCharge(int cId, bool isBuyItem, int itemIdFor, int consumePath, std::function<void(bool)> _callback) {
    if (!ChargeGuard(_callback)) return;
    S().payment->DoCharge(cId, isBuyItem, itemIdFor, consumePath, std::move(_callback));
}

// Charges for an offer product. The item is filled in here from the offer's skuId instead of being
// looked up in U3DPayConfig by charge id, and carries kDynamicChargeIndex as its index.
void KVXSDK::DoDyanmicCharge(const DynamicChargeItem& sku, bool isBuyItem, int itemIdFor, int consumePath,
                             std::function<void(bool)> _callback) {
    if (!ChargeGuard(_callback)) return;
    GP_ChargeItem item;
    item.chargeIndex = kDynamicChargeIndex;
    item.chargeName = sku.skuId;
    item.isMonth = false;
    item.chargeAmount = 0;
    item.hasDesc = false;
    item.mType = EnumChargeType::GooglePlay;
    S().payment->DoCharge(item, isBuyItem, itemIdFor, consumePath, std::move(_callback));
}

// The new charge comes before the old one in the argument list; both are ints, so swapped
// arguments would compile.
void KVXSDK::upgardeChargeTo(int newCid, int oldCid, int itemIdFor, int consumePath,
                             std::function<void(bool)> _callback) {
    if (!ChargeGuard(_callback)) return;
    S().payment->upgardeChargeTo(newCid, oldCid, itemIdFor, consumePath, std::move(_callback));
}

void KVXSDK::CheckMonthValidate(int chargeId, std::function<void(bool)> _callback) {
    if (!ChargeGuard(_callback)) return;
    S().payment->CheckMonthValidate(chargeId, std::move(_callback));
}

std::shared_ptr<const GP_ChargeItem> KVXSDK::getChargeInfo(int chargeId) {
    // The lookup itself needs only the configuration, yet the answer is null until the payment
    // wrapper exists, so test mode without one gets null too.
    return S().payment ? U3DPayConfig::GetPayItem(chargeId) : nullptr;
}

namespace {
// Builds store details from the configured item for when the store is not asked or gives nothing
// usable. The currency code is USD in both cases; usDollars decides only whether the price text
// carries the "US$" prefix.
SkuDetails DetailOf(const GP_ChargeItem& item, bool usDollars) {
    SkuDetails detail;
    detail.isMonth = item.isMonth;
    detail.mChargeIndex = item.chargeIndex;
    detail.mDescription = item.chargeDesc;
    detail.mChargeId = item.chargeName;
    const std::string amount = UNumberText::FormatFloat(item.chargeAmount);
    detail.mPrice = usDollars ? "US$" + amount : amount;
    detail.mPriceCurrencyCode = "USD";
    // Rounded, not cut: 4.99f is 4.98999977, whose cut micros would read 4989999.
    detail.mPriceAmountMicros = std::llround(double(item.chargeAmount) * 1000000.0);
    return detail;
}
}  // namespace

// Asks for all configured charges. An empty configuration is answered with null at once, without
// going to the store.
void KVXSDK::GetChargesDetail(KVXSDKPAY::DetailsAction callback) {
    std::vector<int> ids = U3DPayConfig::getAllChargeIds();
    if (ids.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    GetChargesDetail(ids, std::move(callback));
}

void KVXSDK::GetChargesDetail(const std::vector<int>& chargeIds, KVXSDKPAY::DetailsAction callback) {
    if (engine::Device::Platform() == engine::RuntimePlatform::Editor) {
        // The editor answers from the configuration before this call returns. Unknown ids are left
        // out, and repeated ids fall on one entry because the map is keyed by charge index. The
        // map is a local, so the callback must copy what it wants to keep.
        std::map<int, SkuDetails> details;
        for (int id : chargeIds)
            if (auto item = U3DPayConfig::GetPayItem(id)) details[item->chargeIndex] = DetailOf(*item, true);
        if (callback) callback(&details);
        return;
    }
    if (!S().payment) {
        if (callback) callback(nullptr);
        return;
    }
    S().payment->GetChargesDetail(chargeIds, std::move(callback));
}

void KVXSDK::GetChargeDetail(int chargeId, std::function<void(const SkuDetails*)> callback) {
    if (!S().payment) {
        if (callback) callback(nullptr);
        return;
    }
    S().payment->GetChargeDetail(chargeId, std::move(callback));
}

// Returns details without a callback. On a device the payment wrapper's text is used when it
// parses to a JSON object; otherwise, and in the editor, the configured price is used. Nothing is
// returned when the configuration, the item or, on a device, the payment wrapper is missing.
std::optional<SkuDetails> KVXSDK::getChargeDetailImmediate(int cId) {
    if (!U3DPayConfig::getInstance()) {
        engine::Debug::LogError("getChargeDetailImmediate U3DPayConfig null");
        return std::nullopt;
    }
    auto item = U3DPayConfig::GetPayItem(cId);
    if (!item) {
        engine::Debug::LogError("getChargeDetailImmediate getPayItem " + std::to_string(cId) + " fail");
        return std::nullopt;
    }
    if (engine::Device::Platform() != engine::RuntimePlatform::Editor) {
        if (!S().payment) {
            engine::Debug::LogError("getChargeDetailImmediate payment null");
            return std::nullopt;
        }
        const std::string text = S().payment->GetChargeDetailImmediate(item->chargeName);
        engine::Debug::Log("getChargeDetailImmediate " + std::to_string(cId) + " >> " + text);
        // Empty text skips the parser and becomes JSON null, which fails the object test below and
        // leads to the configured price.
        nlohmann::json object = text.empty() ? nlohmann::json() : engine::ParseJson(text, "getChargeDetailImmediate");
        if (object.is_object()) {
            SkuDetails detail(object);
            // The index is taken from the configured item, since the store was asked by charge
            // name.
            detail.mChargeIndex = item->chargeIndex;
            return detail;
        }
    }
    // The fallback price is the bare amount: "4.99" here where the editor's GetChargesDetail would
    // show "US$4.99".
    return DetailOf(*item, false);
}

bool KVXSDK::canDoCharge() {
    // Looks at the configuration alone, so true does not mean that the payment wrapper exists.
    U3DPayConfig* config = U3DPayConfig::getInstance();
    if (!config) return false;
    if (config->mChargeType != EnumChargeType::OPPO) return true;
    // An Oppo build charges only in a country it has a group for.
    GP_OppoChargeConfig* oppo = GP_OppoChargeConfig::Instance();
    return oppo && oppo->isValidCountry(getCountryCode());
}

float KVXSDK::TotalPay() { return KVXSDKPAY::IPayment::TotalPay(); }
float KVXSDK::TodayPay() { return KVXSDKPAY::IPayment::TodayPay(); }

int KVXSDK::AddOnKVXMissOrderEvent(std::function<void(const std::string&)> listener) {
    if (!listener) return 0;
    // The queue is taken out before the listener runs, so an order reported during the replay is
    // not added to the list being walked.
    std::vector<std::string> queued = std::move(S().missOrders);
    // A moved-from vector has no specified content, so it is emptied explicitly.
    S().missOrders.clear();
    for (const std::string& order : queued) listener(order);
    // Registration follows the replay, so queued orders come before new ones. With two orders
    // waiting, the first listener gets both and a second one gets neither.
    return S().missOrderEvent.AddListener(std::move(listener));
}

void KVXSDK::RemoveOnKVXMissOrderEvent(int id) { S().missOrderEvent.RemoveListener(id); }
// Gives direct access to the live queue: changes made through the reference alter what the next
// listener receives.
std::vector<std::string>& KVXSDK::missOrdersBeforeEventReg() { return S().missOrders; }

// An order is either delivered now or queued, not both; once a listener is registered, orders go
// straight to it.
void KVXSDK::OnKVXMissOrder(const std::string& order) {
    if (S().missOrderEvent.ListenerCount() > 0) {
        S().missOrderEvent.Invoke(order);
    } else {
        S().missOrders.push_back(order);
    }
}

// On a device this asks the platform implementation directly and not the user wrapper, so it also
// answers before Init and in test mode.
std::string KVXSDK::getCountryCode() {
    if (engine::Device::Platform() == engine::RuntimePlatform::Editor) return "CN";
    // The activity's locale through the account SDK (its device side needs no start for it).
    return KVXSDKControl::KVXControl::getUserImpl()->getCountry();
}

// ---- logs

KVXSDKLOG::LogSender* KVXSDK::log() { return S().log.get(); }

// Like the other log calls below, this is dropped silently while no log sender exists; nothing is
// queued for later.
void KVXSDK::SendStartGameLog() {
    if (auto* l = log()) l->SendStartGameLog();
}

void KVXSDK::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                             int coinCollection) {
    if (auto* l = log()) l->SendGameOverLog(isWin, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void KVXSDK::SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath) {
    if (auto* l = log()) l->SendConsumeLog(isBuyItem, costCount, coinOrDiamondId, itemIdFor, consumePath);
}

void KVXSDK::SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
    if (auto* l = log()) l->SendPageLog(isPage, from, to, mark);
}

// Compares whole day texts, so it turns false as soon as the clock shows another day than the one
// Init stored.
bool KVXSDK::isFirstOpenDay() { return TodayText() == engine::Settings::GetString(kFirstOpenDayKey); }

engine::Signal<const std::string&>& KVXSDK::OnGotPackageListDataEvent() { return S().packageListEvent; }

int KVXSDK::AddOnRefuseStoragePermissionEvent(std::function<void()> listener) {
    if (!listener) return 0;
    // The listener is moved into the signal on the next line, so a copy is needed for the
    // immediate call.
    std::function<void()> first = listener;
    int id = S().refuseStorageEvent.AddListener(std::move(listener));
    // The refusal stays remembered, so every listener that registers after it is called at once,
    // unlike missed orders, which go to one listener and are then gone.
    if (S().refusedStorage) first();
    return id;
}

void KVXSDK::RemoveOnRefuseStoragePermissionEvent(int id) { S().refuseStorageEvent.RemoveListener(id); }

void KVXSDK::OnRefuseStoragePermission() {
    // Set before the listeners run, so one that asks isAlreadyRefuseStoragePermission, or
    // registers another listener, already sees the refusal.
    S().refusedStorage = true;
    S().refuseStorageEvent.Invoke();
}

bool KVXSDK::isAlreadyRefuseStoragePermission() { return S().refusedStorage; }

int KVXSDK::RefuseStoragePermissionListenerCount() { return S().refuseStorageEvent.ListenerCount(); }

// Makes the advert wrapper on first use, without calling its Init. If no factory is registered by
// then, the null result is kept, and a later registration takes effect only through tryInit or
// after a reset.
AdvertWrapper* KVXSDK::push() {
    State& s = S();
    if (!s.pushMade) {
        s.pushMade = true;
        if (const auto& factory = AdvertWrapper::RegisteredFactory()) s.push = factory();
    }
    return s.push.get();
}

void KVXSDK::SetPush(std::unique_ptr<AdvertWrapper> wrapper) {
    // Marks the choice as made even for a null wrapper, so SetPush(nullptr) turns adverts off
    // instead of letting push() build a new one.
    S().pushMade = true;
    S().push = std::move(wrapper);
}

void KVXSDK::ShowAdAndVideo(int position, ResultAction action) {
    AdvertWrapper* wrapper = push();
    // The action is answered before this returns. Outside test mode without a wrapper, position -1
    // gives (false, Video, 未知, 0); in test mode the first value is true.
    if (!wrapper || test) {
        // No wrapper answers the test flag as its result; test mode answers true; both code 7.
        if (action) action(wrapper ? true : test, KindOf(position), AdPlayResultCode::未知, 0);
        return;
    }
    wrapper->ShowAdAndVideo(position, std::move(action));
}

// The type is ignored and the wrapper is not asked.
bool KVXSDK::hasAdType(PushType) { return true; }

// The flag is passed on and not stored here, so it is lost without a wrapper and a wrapper set
// later is not told.
void KVXSDK::SetIsVIP(bool isVIP) {
    if (AdvertWrapper* wrapper = push()) wrapper->SetIsVIP(isVIP);
}

void KVXSDK::HideBanner() {
    if (AdvertWrapper* wrapper = push()) wrapper->HideBanner();
}

void KVXSDK::ShowFloatIcon(int position, int offsetX, int offsetY, ResultAction action) {
    AdvertWrapper* wrapper = push();
    if (!wrapper || test) {
        if (action) action(wrapper ? true : test, KindOf(position), AdPlayResultCode::未知, 0);
        return;
    }
    // The wrapper takes the offsets as text, so 10 and -5 are passed as "10" and "-5".
    wrapper->ShowFloatIcon(position, std::to_string(offsetX), std::to_string(offsetY), std::move(action));
}

void KVXSDK::closeFloatIcon() {
    AdvertWrapper* wrapper = push();
    // In test mode ShowFloatIcon shows nothing, so there is nothing to close.
    if (wrapper && !test) wrapper->closeFloatIcon();
}

void KVXSDK::ShowBanner(int position, BoolAction resultCB) { ShowBanner(position, true, std::move(resultCB)); }

// Test mode does not hold a banner back: the flag serves only as the answer when there is no
// wrapper.
void KVXSDK::ShowBanner(int position, bool bottom, BoolAction resultCB) {
    if (!push()) {
        if (resultCB) resultCB(test);
        return;
    }
    push()->ShowBanner(position, "", bottom, std::move(resultCB));
}

void KVXSDK::ShowBanner(int position, const std::string& bgColor_argb, bool bottom, BoolAction resultCB) {
    if (!push()) {
        if (resultCB) resultCB(false);
        return;
    }
    push()->ShowBanner(position, bgColor_argb, bottom, std::move(resultCB));
}

int KVXSDK::GetBannerHeight() {
    engine::Debug::Log("GetBannerHeight");
    AdvertWrapper* wrapper = push();
    return wrapper ? wrapper->GetBannerHeight() : 0;
}

bool KVXSDK::canPlayToday(int pos, PushType type) {
    AdvertWrapper* wrapper = push();
    // An existing wrapper decides even in test mode; the flag answers only in its absence, as in
    // the readiness checks below.
    return wrapper ? wrapper->canPlayToday(pos, type) : test;
}

void KVXSDK::checkIsVideoReady(BoolAction callback) {
    if (AdvertWrapper* wrapper = push()) {
        wrapper->isVideoReady(std::move(callback));
    } else if (callback) {
        callback(test);
    }
}

void KVXSDK::checkIsScreenAdReady(int position, BoolAction callback) {
    if (AdvertWrapper* wrapper = push()) {
        wrapper->isAdReady(position, std::move(callback));
    } else if (callback) {
        callback(test);
    }
}

void KVXSDK::ShowNativeHorizontalCenter(int position, int yOfBottom, int sizeOfHeight, BoolAction callback,
                                        int bgColor) {
    // Passes -1 as xOfLeft in place of a left offset.
    ShowNative(position, -1, yOfBottom, sizeOfHeight, std::move(callback), bgColor);
}

void KVXSDK::ShowNative(int position, int xOfLeft, int yOfBottom, int sizeOfHeight, BoolAction callback,
                        int bgColor) {
    // Without a wrapper the callback is not called at all, so a caller must not wait for it.
    if (AdvertWrapper* wrapper = push())
        wrapper->ShowNative(position, xOfLeft, yOfBottom, sizeOfHeight, std::move(callback), bgColor);
}

void KVXSDK::ShowNative2(int position, int x, int y, int width, int height, BoolAction callback, int bgColor) {
    if (AdvertWrapper* wrapper = push()) wrapper->ShowNative2(position, x, y, width, height, std::move(callback), bgColor);
}

void KVXSDK::HideNative() {
    if (AdvertWrapper* wrapper = push()) wrapper->HideNative();
}

bool KVXSDK::HasBannerShow() {
    AdvertWrapper* wrapper = push();
    return wrapper && wrapper->HasBannerShow();
}

// Reads the wrapper's JSON array of positions, keeping order and duplicates. Text that is no array
// gives an empty list and a warning; a single bad element is skipped without one.
std::vector<int> KVXSDK::getVideoDisplayPosInfo() {
    std::vector<int> positions;
    AdvertWrapper* wrapper = push();
    if (!wrapper) return positions;
    nlohmann::json array;
    std::string error;
    if (!engine::TryParseJson(wrapper->getVideoPosInfo(), array, error) || !array.is_array()) {
        engine::Debug::LogWarning("getVideoDisplayPosInfo: not a JSON array" + (error.empty() ? std::string() : " (" + error + ")"));
        return positions;
    }
    for (const nlohmann::json& element : array) {
        // Strings are taken without their quotes, which dump would keep and WholeNumber would
        // refuse. So 3 and "3" both give 3, while 3.5, true and null are skipped.
        std::string text = element.is_string() ? element.get<std::string>() : element.dump();
        if (std::optional<int> value = WholeNumber(text)) positions.push_back(*value);
    }
    return positions;
}

bool KVXSDK::checkCanDisplayVideoEnter(int position) {
    AdvertWrapper* wrapper = push();
    return wrapper ? wrapper->checkCanDisplayVideoEnter(position) : test;
}

void KVXSDK::GetGamePromotionData(bool isOnlyForOne, int positioin, AdvertWrapper::PromotionAction _onGotDatas) {
    AdvertWrapper* wrapper = push();
    // Returns without calling _onGotDatas, so the caller gets no empty answer in this case.
    if (!wrapper) return;
    engine::Debug::LogError("GetGamePromotionData");
    wrapper->GetGamePromotionData(isOnlyForOne, positioin, std::move(_onGotDatas));
}

void KVXSDK::SendGamePromotionLog(int position, int adId) {
    if (AdvertWrapper* wrapper = push()) wrapper->SendGamePromotionLog(position, adId);
}

void KVXSDK::CallPushEvent(const GameShowData& item, int position) {
    if (AdvertWrapper* wrapper = push()) wrapper->CallPushEvent(item, position);
}

KVXSDKUSER::User* KVXSDK::user() { return S().user.get(); }

void KVXSDK::getDynamicChargeConfig(std::function<void(std::shared_ptr<const DynamicCharge>)> callback) {
    // Before the user wrapper exists the request is neither counted nor answered.
    if (!S().user) return;
    ++S().requests;
    S().user->getDynamicChargeConfig(std::move(callback));
}

namespace {

// The editor's platform with a fixed offer answer: the test seam behind SetDynamicCharge.
class ScriptedOfferUser : public KVXSDKUSER::User_Editor {
public:
    explicit ScriptedOfferUser(std::shared_ptr<const DynamicCharge> offer) : offer_(std::move(offer)) {}
    void getDynamicChargeConfig(KVXSDKUSER::DynamicChargeAction callback) override {
        // Answers inside the call itself, so a test need not wait; a null offer stands for one
        // that could not be read.
        if (callback) callback(offer_);
    }

private:
    std::shared_ptr<const DynamicCharge> offer_;
};

}  // namespace

// Adds or removes only the user wrapper and does not call its Init. An existing wrapper is kept,
// and payment, log and analytics are untouched.
void KVXSDK::SetInitialised(bool initialised) {
    if (!initialised) {
        S().user.reset();
    } else if (!S().user) {
        S().user = std::make_unique<KVXSDKUSER::User>();
    }
}

// Follows the user wrapper alone, so it stays false after Init in test mode.
bool KVXSDK::IsInitialised() { return S().user != nullptr; }

// Replaces the platform implementation and not the user wrapper, so SetInitialised(true) or Init
// is still needed before getDynamicChargeConfig passes a request on.
void KVXSDK::SetDynamicCharge(std::shared_ptr<const DynamicCharge> offer) {
    KVXSDKControl::KVXControl::SetUserImpl(std::make_unique<ScriptedOfferUser>(std::move(offer)));
}

int KVXSDK::dynamicChargeRequests() { return S().requests; }

// ---- server parameters

namespace {

constexpr const char* kAccountClass = "com.games.gp.sdks.account.DARIV";

// dynamicData gathers parameters over all the lists received, while controlData holds the text of
// the latest list that parsed to an object.
struct ServerParams {
    std::map<std::string, std::string> dynamicData;
    std::string controlData;
};

ServerParams& Params() {
    static ServerParams params;
    return params;
}

// Separate from the KVXSDK reset because these values are not part of State.
ENGINE_ON_RESET(KVXSDKServerParams) { Params() = ServerParams{}; }

// The account SDK's class on a device; an empty handle inside the editor, whose user service
// answers every remote request with the default.
engine::JavaClass AccountClass() {
    if (engine::Device::Platform() == engine::RuntimePlatform::Editor) return {};
    return engine::JavaClass::Find(kAccountClass);
}

// The package-list text stored under key; absent when the name is unknown.
const std::string* PackageValue(const std::string& key) {
    auto it = Params().dynamicData.find(key);
    return it != Params().dynamicData.end() ? &it->second : nullptr;
}

}  // namespace

// Stores a package list and then tells the listeners. Values are stored first, so a listener can
// already read them through the GetServerParam calls.
void KVXSDK::onGotPackListData(const std::string& data) {
    if (!data.empty()) {
        nlohmann::json list = engine::ParseJson(data, "onGotPackListData");
        // Text that did not parse is not kept as the control data either.
        if (list.is_object()) Params().controlData = data;
        if (list.is_object() && list.contains("param") && list["param"].is_object()) {
            // Entries are merged, not replaced: a list with a followed by a list with b leaves
            // both stored. A name that comes again takes the new value, and one that comes as null
            // keeps its old value.
            for (const auto& [name, value] : list["param"].items()) {
                if (name.empty()) continue;
                std::optional<std::string> text = USDKUtils::UServerData::ValueText(value);
                if (!text) {
                    engine::Debug::LogWarning("onGotPackListData: parameter \"" + name + "\" is null; not stored");
                    continue;
                }
                Params().dynamicData[name] = *text;
                engine::Debug::LogError(name + "=> " + *text);
            }
        }
    }
    if (S().packageListEvent.ListenerCount() > 0) {
        engine::Debug::LogError("call event");
        // Listeners get the raw text even when it was empty or did not parse, so they must check
        // it themselves.
        S().packageListEvent.Invoke(data);
    }
}

const std::map<std::string, std::string>& KVXSDK::serverDynamicData() { return Params().dynamicData; }

const std::string& KVXSDK::serverControlData() { return Params().controlData; }

// The typed getters share one order: remote configuration, then the package list, then the
// default. A key with a remote value costs three Java calls, because getRemoteLongParam checks
// hasRemoteConfig again before reading.
int32_t KVXSDK::GetServerParamI(const std::string& key, int32_t deaultVal) {
    // The remote long keeps its low 32 bits, as the Java int it stands for.
    if (hasRemoteConfig(key)) return static_cast<int32_t>(getRemoteLongParam(key, deaultVal));
    const std::string* text = PackageValue(key);
    // Stored text that ToInt cannot read gives the default, not zero.
    return USDKUtils::UServerData::ToInt(text ? *text : "").value_or(deaultVal);
}

std::string KVXSDK::GetServerParamS(const std::string& key, const std::string& defaultVal) {
    if (hasRemoteConfig(key)) return getRemoteStringParam(key, defaultVal);
    const std::string* text = PackageValue(key);
    // Returned exactly as stored; the default applies only to an unknown name.
    return text ? *text : defaultVal;
}

bool KVXSDK::GetServerParamB(const std::string& key, bool defaultVal) {
    if (hasRemoteConfig(key)) return getRemoteBooleanParam(key, defaultVal);
    const std::string* text = PackageValue(key);
    std::optional<int32_t> value = USDKUtils::UServerData::ToInt(text ? *text : "");
    // Package values count as true above zero: 1 and 5 are true, 0 and -3 are false. Text that is
    // no integer gives the default.
    return value ? *value > 0 : defaultVal;
}

float KVXSDK::GetServerParamF(const std::string& key, float deaultVal) {
    // The remote double is narrowed to float, so digits beyond float precision are lost.
    if (hasRemoteConfig(key)) return static_cast<float>(getRemoteDoubleParam(key, deaultVal));
    const std::string* text = PackageValue(key);
    return USDKUtils::UServerData::ToFloat(text ? *text : "").value_or(deaultVal);
}

// Asks for the key as text with an empty default, so a non-empty reply shows that a value exists.
// The numeric and boolean getters rely on this text check too. Inside the editor the handle is
// empty and no Java call is made.
bool KVXSDK::hasRemoteConfig(const std::string& key) {
    engine::JavaClass account = AccountClass();
    return account && !account.CallStatic<std::string>("getRemoteStringParam", key, std::string()).empty();
}

std::string KVXSDK::getRemoteStringParam(const std::string& key, const std::string& defaultVal) {
    // Besides choosing the default, this guards the next line: a true answer means the account
    // class was found, so the call is not made on an empty handle. The three getters below rely on
    // the same check.
    if (!hasRemoteConfig(key)) return defaultVal;
    return AccountClass().CallStatic<std::string>("getRemoteStringParam", key, defaultVal);
}

bool KVXSDK::getRemoteBooleanParam(const std::string& key, bool defaultVal) {
    if (!hasRemoteConfig(key)) return defaultVal;
    return AccountClass().CallStatic<bool>("getRemoteBooleanParam", key, defaultVal);
}

int64_t KVXSDK::getRemoteLongParam(const std::string& key, int64_t defaultVal) {
    if (!hasRemoteConfig(key)) return defaultVal;
    return AccountClass().CallStatic<int64_t>("getRemoteLongParam", key, defaultVal);
}

double KVXSDK::getRemoteDoubleParam(const std::string& key, double defaultVal) {
    if (!hasRemoteConfig(key)) return defaultVal;
    return AccountClass().CallStatic<double>("getRemoteDoubleParam", key, defaultVal);
}
