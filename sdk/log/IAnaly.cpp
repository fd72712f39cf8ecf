/*
 * Turns analytics events into static calls on one Java class. Init fills mJava, and every send
 * tests it first, so events sent before Init are dropped rather than kept. Charge events first
 * pass through ChargeObject, which looks the charge point up in U3DPayConfig, and go out as JSON
 * text.
 */
#include "sdk/log/IAnaly.h"

#include "engine/core/Log.h"
#include "engine/java/JavaSide.h"
#include "framework/UNumberText.h"
#include "sdk/pay/U3DPayConfig.h"

namespace KVXSDKANALY {

void Analy_GP::Init() {
    // Asking HasClass first leaves mJava empty when the class is absent, and the sends take that
    // as "do nothing".
    if (engine::JavaSide::HasClass(kJavaClass)) mJava = engine::JavaClass::Find(kJavaClass);
}

std::optional<nlohmann::ordered_json> Analy_GP::ChargeObject(int chargeIndex, const char* event) {
    std::shared_ptr<const GP_ChargeItem> item = U3DPayConfig::GetPayItem(chargeIndex);
    if (!item) {
        engine::Debug::LogWarning(std::string("Analytics ") + event + ": no charge point " +
                                  std::to_string(chargeIndex) + "; left out");
        return std::nullopt;
    }
    nlohmann::ordered_json object;
    object["id"] = item->chargeName;
    object["name"] = item->chargeDesc;
    object["index"] = std::to_string(item->chargeIndex);
    // Sent as text like "index", so the Java side gets strings for all four members.
    object["price"] = UNumberText::FormatFloat(item->chargeAmount);
    return object;
}

namespace {
std::string Dumped(const nlohmann::ordered_json& json) {
    // Indent -1 gives a single line; the replace handler swaps invalid UTF-8 for U+FFFD, where the
    // default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

void Analy_GP::SendLog(const std::string& category, const std::string& action, const std::string& label) {
    if (mJava) mJava.CallStatic("Send", category, action, label);
}

void Analy_GP::SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) {
    // The flag crosses to Java as an int, 1 or 0.
    if (mJava) mJava.CallStatic("sendStreamEvent", eventName, param, newUserEvent ? 1 : 0);
}

void Analy_GP::SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) {
    if (mJava) mJava.CallStatic("sendStreamEventJson", eventName, json, newUserEvent ? 1 : 0);
}

void Analy_GP::SendViewCharges(const std::string& pageName, const std::vector<int>& ids) {
    if (ids.empty() || !mJava) return;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int id : ids)
        if (auto object = ChargeObject(id, "sendViewCharges")) list.push_back(std::move(*object));
    // Reached when none of the ids had a charge point.
    if (list.empty()) return;
    mJava.CallStatic("sendViewCharges", pageName, Dumped(list));
}

void Analy_GP::SendCharge(const char* method, const std::string& pageName, int chargeId) {
    // Tested before the lookup, so without the class an unknown index logs no warning either.
    if (!mJava) return;
    if (auto object = ChargeObject(chargeId, method)) mJava.CallStatic(method, pageName, Dumped(*object));
}

void Analy_GP::SendCallCharge(const std::string& pageName, int chargeId) {
    SendCharge("sendCallCharge", pageName, chargeId);
}

void Analy_GP::SendChargeSuccess(const std::string& pageName, int chargeId) {
    SendCharge("sendChargeSuccess", pageName, chargeId);
}

}  // namespace KVXSDKANALY
