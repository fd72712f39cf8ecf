/*
 * Passes the analytics calls of the SDK core on with their arguments unchanged. Nothing is
 * checked, reordered or queued here, so the rules for empty lists, unknown charge indexes and an
 * absent service are those of the implementation behind Impl.
 */
#include "sdk/log/Analystics.h"

#include "sdk/KVXControl.h"
#include "sdk/log/IAnaly.h"

namespace KVXSDKANALY {

namespace {
// Fetched anew on each call, so no pointer is kept here; getAnalyImpl has to return an object
// whenever an operation runs.
IAnaly& Impl() { return *KVXSDKControl::KVXControl::getAnalyImpl(); }
}  // namespace

void Analystics::Init() { Impl().Init(); }

void Analystics::SendLog(const std::string& category, const std::string& action, const std::string& label) {
    Impl().SendLog(category, action, label);
}

void Analystics::SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) {
    Impl().SendStreamEvent(eventName, param, newUserEvent);
}

void Analystics::SendViewCharges(const std::string& pageName, const std::vector<int>& ids) {
    Impl().SendViewCharges(pageName, ids);
}

void Analystics::SendCallCharge(const std::string& pageName, int chargeId) { Impl().SendCallCharge(pageName, chargeId); }

void Analystics::SendChargeSuccess(const std::string& pageName, int chargeId) {
    Impl().SendChargeSuccess(pageName, chargeId);
}

void Analystics::SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) {
    Impl().SendStreamEventJson(eventName, json, newUserEvent);
}

}  // namespace KVXSDKANALY
