/*
 * Carries purchases, upgrades and charge queries to the Java payment class and turns its answers
 * back into C++ callbacks. An asynchronous request creates a receiver object, sets its success and
 * failure handlers, and only then hands Java the object's name, since the answer finds its way
 * back by that name. doInit has to run before the other operations, because it looks up the Java
 * class they call. Paid totals change only in the success handlers of a purchase or an upgrade.
 */
#include "sdk/pay/Payment_GP.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Settings.h"
#include "framework/UNumberText.h"
#include "sdk/KVXSDK.h"
#include "sdk/RequestReceivers.h"
#include "sdk/log/LogSender.h"
#include "sdk/pay/PayText.h"

// Java names these two methods as text, so the registered strings must stay in step with the Java
// side.
ENGINE_REGISTER(U3DPayCallback, engine::Component) {
    type.Method("OnSuccess", &U3DPayCallback::OnSuccess);
    type.Method("OnFail", &U3DPayCallback::OnFail);
}

// The answer may come after a scene change, so the receiver must outlive the scene in which the
// request was made.
void U3DPayCallback::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

// The receiver comes back without handlers; the caller sets both before passing the name on. For
// charge 12 the tag is "DoCharge_12".
U3DPayCallback* U3DPayCallback::createPayCallback(const std::string& tag) {
    engine::GameObject* go = engine::GameObject::Create(RequestName("U3DPayCallback_") + tag);
    return go->AddComponent<U3DPayCallback>();
}

void U3DPayCallback::OnSuccess(std::string goodsId) {
    engine::Debug::Log("Pay OnSuccess");
    // One flag serves both OnSuccess and OnFail, so a failure after a success is dropped too.
    // Without it, a repeated success would add the same amount to the totals twice.
    if (answered_) {
        engine::Debug::LogError(gameObject()->name() + ": a second answer (OnSuccess " + goodsId + ") is ignored");
        return;
    }
    // Set before the handler runs, so an answer that arrives from inside the handler is already a
    // second one.
    answered_ = true;
    if (OnSuccessEvt) OnSuccessEvt(goodsId);
}

void U3DPayCallback::OnFail(std::string data) {
    engine::Debug::Log("Pay OnFail : " + data);
    if (answered_) {
        engine::Debug::LogError(gameObject()->name() + ": a second answer (OnFail) is ignored");
        return;
    }
    answered_ = true;
    // Both stay empty when the text is empty or no object, and the failure handler still runs. A
    // member counts only if it is a string: a numeric "goodsId" beside "msg" "x" gives "" and "x".
    std::string goodsId, msg;
    if (!data.empty()) {
        nlohmann::json j = engine::ParseJson(data, gameObject()->name() + ": OnFail");
        if (j.is_object()) {
            if (auto it = j.find("goodsId"); it != j.end() && it->is_string()) goodsId = it->get<std::string>();
            if (auto it = j.find("msg"); it != j.end() && it->is_string()) msg = it->get<std::string>();
        }
    }
    if (OnFailEvt) OnFailEvt(goodsId, msg);
}

namespace KVXSDKPAY {
namespace {

KVXSDKLOG::LogSender* Logs() { return KVXSDK::log(); }

// Indexes without a configured item are left out silently, so the array can be shorter than the
// list and is "[]" when none is known.
std::string ItemsJson(const std::vector<int>& chargeIds) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int id : chargeIds)
        if (auto item = U3DPayConfig::GetPayItem(id)) list.push_back(IPayment::getPayDic(*item));
    return list.dump();
}

}  // namespace

void Payment_GP::doInit() {
    engine::Debug::LogError("Try init Payment");
    // Without the class mJava stays unset, and the other operations test it before calling into
    // Java.
    if (engine::JavaSide::HasClass(kJavaClass)) mJava = engine::JavaClass::Find(kJavaClass);
    engine::Debug::LogError("Try init Payment 1");
    std::vector<std::string> normal = U3DPayConfig::getAllCharges(false);
    engine::Debug::LogError("Try init Payment 2");
    std::vector<std::string> monthly = U3DPayConfig::getAllCharges(true);
    engine::Debug::LogError("Try init Payment 3");
    if (mJava) mJava.CallStatic("setProducts", normal, monthly);
    engine::Debug::LogError("Try init Payment 4");
}

void Payment_GP::DoCharge(const GP_ChargeItem& item, bool isBuyItem, int itemIdFor, int consumePath,
                          BoolAction _callback) {
    U3DPayCallback* receiver = U3DPayCallback::createPayCallback("DoCharge_" + std::to_string(item.chargeIndex));
    // Copied out so that the success handler, which runs after this call has returned, carries two
    // values instead of the whole item.
    const float amount = item.chargeAmount;
    const int chargeIndex = item.chargeIndex;
    receiver->OnSuccessEvt = [=](const std::string&) {
        // The batch stays open until the handler ends, so settings the caller writes in its
        // callback belong to the same step as the totals. With 5 paid today, 20 in total and an
        // amount of 2, the totals become 7 and 22.
        engine::Settings::Batch grant;  // the store's totals and the purchase's own grant: all or none
        SetTodayPay(TodayPay() + amount);
        SetTotalPay(TotalPay() + amount);
        if (_callback) _callback(true);
        if (KVXSDKLOG::LogSender* logs = Logs()) logs->SendPaymentLog(isBuyItem, chargeIndex, itemIdFor, consumePath);
    };
    receiver->OnFailEvt = [_callback](const std::string&, const std::string&) {
        if (_callback) _callback(false);
    };
    const std::string json = getPayData(item);
    engine::Debug::LogError("s=" + json);
    if (!mJava) {
        engine::Debug::LogError("Payment_GP: no Java payment class; the purchase is never answered");
        return;
    }
    mJava.CallStatic("Buy", json, item.isMonth, receiver->gameObject()->name());
}

void Payment_GP::CheckMulMonthValidate(const std::vector<int>& chargeIds, IdsAction _callback) {
    U3DPayCallback* receiver = U3DPayCallback::createPayCallback("CheckMulMonthValidate_" + std::to_string(chargeIds.size()));
    receiver->OnSuccessEvt = [_callback](const std::string& answer) {
        if (!_callback) return;
        // Null means that Java gave no list. This differs from an empty list, which the caller
        // gets when no piece of the answer is a number.
        if (answer.empty()) return _callback(nullptr);
        std::vector<int> ids;
        // An answer of "3|x|7" gives 3 and 7, and the "x" is only logged, so one bad piece does
        // not lose the others.
        for (const std::string& part : USDKUtils::paytext::Split(answer, '|')) {
            int32_t id = 0;
            if (UNumberText::ParseInt32(part, id)) ids.push_back(id);
            else engine::Debug::LogError("CheckMulMonthValidate: \"" + part + "\" is no charge index; left out");
        }
        // The list lives only during the callback; a caller that keeps it must copy it.
        _callback(&ids);
    };
    receiver->OnFailEvt = [_callback](const std::string&, const std::string&) {
        if (_callback) _callback(nullptr);
    };
    if (mJava) mJava.CallStatic("CheckMulMonthValidate", ItemsJson(chargeIds), receiver->gameObject()->name());
}

// Answers at once, so no receiver is needed. A missing Java class and a failed call both give
// empty text, and the caller cannot tell them apart.
std::string Payment_GP::GetChargeDetailImmediate(const std::string& cid) {
    if (!mJava) return "";
    auto answer = mJava.TryCallStatic<std::string>("getChargeDetailImmediate", cid);
    return answer.error.empty() ? answer.value : std::string();
}

void Payment_GP::GetChargesDetail(const std::vector<int>& chargeIds, DetailsAction _callback) {
    U3DPayCallback* receiver = U3DPayCallback::createPayCallback("GetChargesDetail_" + std::to_string(chargeIds.size()));
    receiver->OnSuccessEvt = [_callback](const std::string& answer) {
        if (!_callback) return;
        if (answer.empty()) return _callback(nullptr);
        nlohmann::json object = engine::ParseJson(answer, "GetChargesDetail");
        if (!object.is_object()) {
            engine::Debug::LogError("GetChargesDetail: the answer is no JSON object; not answered");
            return;
        }
        std::map<int, SkuDetails> details;
        for (const auto& [key, value] : object.items()) {
            SkuDetails detail(value);
            // The key is the index inside the detail, not the member's name in the answer; if two
            // members carry the same index, the later one replaces the earlier.
            details[detail.mChargeIndex] = std::move(detail);
        }
        _callback(&details);
    };
    receiver->OnFailEvt = [_callback](const std::string&, const std::string&) {
        if (_callback) _callback(nullptr);
    };
    if (mJava) mJava.CallStatic("GetChargesDetail", ItemsJson(chargeIds), receiver->gameObject()->name());
}

void Payment_GP::upgardeChargeTo(int chargeIdNew, int chargeIdOld, int itemIdFor, int consumePath,
                                 BoolAction _callback) {
    auto newItem = U3DPayConfig::GetPayItem(chargeIdNew);
    auto oldItem = U3DPayConfig::GetPayItem(chargeIdOld);
    if (!newItem || !oldItem) {
        // Names the new charge point if that one is missing, otherwise the old one; when both are
        // missing, only the new one is named.
        engine::Debug::LogError("upgardeChargeTo: charge point " + std::to_string(newItem ? chargeIdOld : chargeIdNew) +
                                " is not configured");
        if (_callback) _callback(false);
        return;
    }
    const std::string newJson = getPayData(*newItem), oldJson = getPayData(*oldItem);
    engine::Debug::LogError("chargeNew=" + newJson);
    engine::Debug::LogError("chargeOld=" + oldJson);
    U3DPayCallback* receiver = U3DPayCallback::createPayCallback("upgardeChargeTo_" + std::to_string(chargeIdNew) + "_" +
                                                                 std::to_string(chargeIdOld));
    // Only the price step between the two charges enters the totals, as the old one was counted
    // when it was bought: from 4.25 to 9.5 adds 5.25. A cheaper new charge gives a negative step
    // and lowers them.
    const float difference = newItem->chargeAmount - oldItem->chargeAmount;
    receiver->OnSuccessEvt = [=](const std::string&) {
        engine::Settings::Batch grant;
        SetTodayPay(TodayPay() + difference);
        SetTotalPay(TotalPay() + difference);
        if (_callback) _callback(true);
        if (KVXSDKLOG::LogSender* logs = Logs()) logs->SendPaymentLog(true, chargeIdNew, itemIdFor, consumePath);
    };
    receiver->OnFailEvt = [_callback](const std::string&, const std::string&) {
        if (_callback) _callback(false);
    };
    // Java takes the old charge first, the reverse of this method's own parameter order.
    if (mJava) mJava.CallStatic("upgradeMonthCharge", oldJson, newJson, receiver->gameObject()->name());
}

}  // namespace KVXSDKPAY
