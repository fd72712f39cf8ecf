/*
 * Keeps the totals of paid amounts in the settings store and turns a charge item into the JSON
 * text that goes out with a request. The totals are reached through static functions and belong to
 * no store object; the setters replace the value, so a caller that adds an amount must read the
 * old total first. Nothing here resets a day's total, because its key changes with the date
 * instead.
 */
#include "sdk/pay/IPayment.h"

#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "framework/MD5Code.h"
#include "framework/UNumberText.h"
#include "sdk/KVXControl.h"

namespace KVXSDKPAY {
namespace {
std::string TotalKey() { return MD5Code::Encode("TotalPay_"); }
// The date is appended after the encoding and its parts are not zero-padded, so the seventh of
// March ends in "-3-7". A new day has no entry yet and reads as 0.
std::string TodayKey() { return MD5Code::Encode("TodayPay_") + IPayment::GetCurrentDay(); }

const char* TypeName(EnumChargeType type) {
    switch (type) {
        case EnumChargeType::GooglePlay: return "gp";
        case EnumChargeType::MI: return "mi";
        case EnumChargeType::OPPO: return "oppo";
        case EnumChargeType::HUAWEI: return "huawei";
        case EnumChargeType::SAMSUNG: return "samsung";
        case EnumChargeType::VIVO: return "vivo";
    }
    return "";
}
}  // namespace

float IPayment::TotalPay() { return engine::Settings::GetFloat(TotalKey(), 0); }
void IPayment::SetTotalPay(float value) {
    engine::Settings::SetFloat(TotalKey(), value);
    engine::Settings::Save();
}
float IPayment::TodayPay() { return engine::Settings::GetFloat(TodayKey(), 0); }
void IPayment::SetTodayPay(float value) {
    engine::Settings::SetFloat(TodayKey(), value);
    engine::Settings::Save();
}

std::string IPayment::GetCurrentDay() {
    engine::DateTime now = engine::WallClock::Now();
    return std::to_string(now.Year()) + "-" + std::to_string(now.Month()) + "-" + std::to_string(now.Day());
}

nlohmann::ordered_json IPayment::getPayDic(const GP_ChargeItem& item) {
    nlohmann::ordered_json dic;
    dic["cId"] = std::to_string(item.chargeIndex);
    dic["month"] = item.isMonth ? 1 : 0;
    dic["type"] = TypeName(item.mType);
    dic["code"] = item.chargeName;
    dic["price"] = UNumberText::FormatFloat(item.chargeAmount);
    // An item without a description sends JSON null, which keeps it apart from one whose
    // description is empty text.
    dic["name"] = item.hasDesc ? nlohmann::ordered_json(item.chargeDesc) : nlohmann::ordered_json(nullptr);
    return dic;
}

std::string IPayment::getPayData(const GP_ChargeItem& item) { return getPayDic(item).dump(); }

void IPayment::printNotImpl(const std::string& method) const {
    engine::Debug::LogError(method + "方法在平台(" + KVXSDKControl::KVXControl::PlatName() + ")没有实现");
}

}  // namespace KVXSDKPAY
