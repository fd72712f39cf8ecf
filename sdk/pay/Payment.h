#pragma once
// KVXSDKPAY::Payment: the SDK core's payment service; each operation goes to the store the
// platform chooser picked (KVXControl::getPayImpl).
#include <functional>
#include <string>
#include <vector>

#include "sdk/pay/IPayment.h"

namespace KVXSDKPAY {

class Payment {
public:
    void Init();
    // The charge item of the index (logged); an unknown index is a configuration error: logged
    // and answered false.
    void DoCharge(int chargeId, bool isBuyItem, int itemIdFor, int consumePath, BoolAction _callback);
    // Refused ("不能触发计费", false) when the SDK checks countries and canDoCharge says no.
    void DoCharge(const GP_ChargeItem& item, bool isBuyItem, int itemIdFor, int consumePath, BoolAction _callback);
    void CheckMonthValidate(int chargeId, BoolAction _callback);
    void CheckMulMonthValidate(const std::vector<int>& chargeIds, IdsAction _callback);
    std::string GetChargeDetailImmediate(const std::string& cid);
    void GetChargesDetail(const std::vector<int>& chargeIds, DetailsAction callback);
    // The detail of one charge point, or null; nothing without a callback.
    void GetChargeDetail(int chargeId, std::function<void(const SkuDetails*)> callback);
    void upgardeChargeTo(int newCid, int oldCid, int itemIdFor, int consumePath, BoolAction _callback);
    float TotalPay() const { return IPayment::TotalPay(); }
    float TodayPay() const { return IPayment::TodayPay(); }
};

}  // namespace KVXSDKPAY
