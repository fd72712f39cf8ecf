#pragma once
// KVXSDKPAY::IPayment: the store behind the SDK's payment service, one implementation per platform
// (KVXControl::getPayImpl: Payment_Editor in the editor, Payment_GP on a device; Payment_CN only
// reports that nothing is implemented). Shared: the store's own paid totals, kept in the plain
// settings store under scrambled keys ("TotalPay_", and "TodayPay_" followed by the local date
// "year-month-day"), and the purchase request text.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/pay/SkuDetails.h"
#include "sdk/pay/U3DPayConfig.h"

namespace KVXSDKPAY {

using BoolAction = std::function<void(bool)>;
using IdsAction = std::function<void(const std::vector<int>* ids)>;  // null: no answer list
using DetailsAction = std::function<void(const std::map<int, SkuDetails>* details)>;  // null: none

class IPayment {
public:
    virtual ~IPayment() = default;
    virtual void doInit() = 0;
    // Answers _callback later: true on success. Only the device adds the amount to the totals.
    virtual void DoCharge(const GP_ChargeItem& item, bool isBuyItem, int itemIdFor, int consumePath,
                          BoolAction _callback) = 0;
    virtual void CheckMulMonthValidate(const std::vector<int>& chargeIds, IdsAction _callback) = 0;
    virtual std::string GetChargeDetailImmediate(const std::string& cid) = 0;
    virtual void GetChargesDetail(const std::vector<int>& chargeIds, DetailsAction _callback) = 0;
    virtual void upgardeChargeTo(int chargeIdNew, int chargeIdOld, int itemIdFor, int consumePath,
                                 BoolAction _callback) = 0;

    static float TotalPay();
    static void SetTotalPay(float value);
    static float TodayPay();
    static void SetTodayPay(float value);
    static std::string GetCurrentDay();
    // {"cId": index as text, "month": 0/1, "type": store name, "code": product, "price": amount as
    // text, "name": description or null}, members in this order.
    static nlohmann::ordered_json getPayDic(const GP_ChargeItem& item);
    static std::string getPayData(const GP_ChargeItem& item);
    void printNotImpl(const std::string& method) const;
};

class Payment_Editor : public IPayment {
public:
    void doInit() override {}
    void DoCharge(const GP_ChargeItem&, bool, int, int, BoolAction _callback) override {
        if (_callback) _callback(true);
    }
    void CheckMulMonthValidate(const std::vector<int>& chargeIds, IdsAction _callback) override {
        if (_callback) _callback(&chargeIds);
    }
    std::string GetChargeDetailImmediate(const std::string&) override { return ""; }
    // Never answers (the SDK core builds the editor's details itself).
    void GetChargesDetail(const std::vector<int>&, DetailsAction) override {}
    void upgardeChargeTo(int, int, int, int, BoolAction _callback) override {
        if (_callback) _callback(true);
    }
};

class Payment_CN : public IPayment {
public:
    void doInit() override { printNotImpl("doInit"); }
    void DoCharge(const GP_ChargeItem&, bool, int, int, BoolAction) override { printNotImpl("DoCharge"); }
    void CheckMulMonthValidate(const std::vector<int>&, IdsAction) override { printNotImpl("CheckMulMonthValidate"); }
    std::string GetChargeDetailImmediate(const std::string&) override {
        printNotImpl("GetChargeDetailImmediate");
        return "";
    }
    void GetChargesDetail(const std::vector<int>&, DetailsAction) override { printNotImpl("GetChargesDetail"); }
    void upgardeChargeTo(int, int, int, int, BoolAction) override { printNotImpl("upgardeChargeTo"); }
};

}  // namespace KVXSDKPAY
