#pragma once
// KVXSDKPAY::Payment_GP: the store on a device, static calls into the Java class
// com.games.gp.sdks.pay.Payment. Each asynchronous request gets its own receiver object,
// "U3DPayCallback_" + ticks + a request tag, which Java answers with "OnSuccess" (goods id) or
// "OnFail" (a text that may be a JSON object with "goodsId" and "msg"). A receiver acts on its
// first answer only; later ones are logged and change nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/java/JavaClass.h"
#include "sdk/pay/IPayment.h"

class U3DPayCallback : public engine::Component {
public:
    std::function<void(const std::string& goodsId)> OnSuccessEvt;
    std::function<void(const std::string& goodsId, const std::string& msg)> OnFailEvt;

    void OnSuccess(std::string goodsId);
    void OnFail(std::string data);

    // A new kept object named "U3DPayCallback_" + ticks + tag, with a receiver.
    static U3DPayCallback* createPayCallback(const std::string& tag);

protected:
    void Awake() override;

private:
    bool answered_ = false;
};

namespace KVXSDKPAY {

class Payment_GP : public IPayment {
public:
    static constexpr const char* kJavaClass = "com.games.gp.sdks.pay.Payment";

    // Registers the normal and monthly product names ("setProducts").
    void doInit() override;
    // "Buy"(request JSON, monthly, receiver name). On success: both totals grow by the amount, the
    // caller hears true, the charge record is sent; on failure the caller hears false. The grant
    // is one durable step of the settings store.
    void DoCharge(const GP_ChargeItem& item, bool isBuyItem, int itemIdFor, int consumePath,
                  BoolAction _callback) override;
    // "CheckMulMonthValidate"(JSON array, receiver); the answer lists the valid indexes by "|".
    void CheckMulMonthValidate(const std::vector<int>& chargeIds, IdsAction _callback) override;
    std::string GetChargeDetailImmediate(const std::string& cid) override;
    // "GetChargesDetail"(JSON array, receiver); the answer object's members are the details, kept
    // by their charge index.
    void GetChargesDetail(const std::vector<int>& chargeIds, DetailsAction _callback) override;
    // "upgradeMonthCharge"(old JSON, new JSON, receiver).
    void upgardeChargeTo(int chargeIdNew, int chargeIdOld, int itemIdFor, int consumePath,
                         BoolAction _callback) override;

    engine::JavaClass mJava;
};

}  // namespace KVXSDKPAY
