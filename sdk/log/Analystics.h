#pragma once
// KVXSDKANALY::Analystics: the SDK core's analytics wrapper (KVXSDK::analys), made and initialised
// at the SDK start (step "3"). It keeps nothing: each operation asks KVXControl::getAnalyImpl for
// the platform's implementation and calls its operation of the same name.
#include <string>
#include <vector>

namespace KVXSDKANALY {

class Analystics {
public:
    void Init();
    void SendLog(const std::string& category, const std::string& action, const std::string& label);
    void SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent);
    void SendViewCharges(const std::string& pageName, const std::vector<int>& ids);
    void SendCallCharge(const std::string& pageName, int chargeId);
    void SendChargeSuccess(const std::string& pageName, int chargeId);
    void SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent);
};

}  // namespace KVXSDKANALY
