#pragma once
// KVXSDKANALY::IAnaly: the publisher's analytics service. Analy_GP calls the Java class
// com.games.gp.sdks.analysis.Analystics (opened by Init; without it every event is silent);
// Analy_Editor does nothing. Chosen once by KVXControl::getAnalyImpl.
//
// A charge-point event carries one JSON object per charge point, members in this order: "id" (the
// store product name), "name" (its description), "index" and "price" (as texts). A charge index
// without a charge point is left out of the event, with a log line; an event left with no charge
// point is not sent.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/java/JavaClass.h"

namespace KVXSDKANALY {

class IAnaly {
public:
    virtual ~IAnaly() = default;
    virtual void Init() = 0;
    virtual void SendLog(const std::string& category, const std::string& action, const std::string& label) = 0;
    virtual void SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) = 0;
    virtual void SendViewCharges(const std::string& pageName, const std::vector<int>& ids) = 0;
    virtual void SendCallCharge(const std::string& pageName, int chargeId) = 0;
    virtual void SendChargeSuccess(const std::string& pageName, int chargeId) = 0;
    virtual void SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) = 0;
};

class Analy_Editor : public IAnaly {
public:
    void Init() override {}
    void SendLog(const std::string&, const std::string&, const std::string&) override {}
    void SendStreamEvent(const std::string&, const std::string&, bool) override {}
    void SendViewCharges(const std::string&, const std::vector<int>&) override {}
    void SendCallCharge(const std::string&, int) override {}
    void SendChargeSuccess(const std::string&, int) override {}
    void SendStreamEventJson(const std::string&, const std::string&, bool) override {}
};

class Analy_GP : public IAnaly {
public:
    static constexpr const char* kJavaClass = "com.games.gp.sdks.analysis.Analystics";

    void Init() override;
    void SendLog(const std::string& category, const std::string& action, const std::string& label) override;
    void SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) override;
    void SendViewCharges(const std::string& pageName, const std::vector<int>& ids) override;
    void SendCallCharge(const std::string& pageName, int chargeId) override;
    void SendChargeSuccess(const std::string& pageName, int chargeId) override;
    void SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) override;

    // The charge point's event object; absent (and logged, naming `event`) for an unknown index.
    static std::optional<nlohmann::ordered_json> ChargeObject(int chargeIndex, const char* event);

    engine::JavaClass mJava;

private:
    void SendCharge(const char* method, const std::string& pageName, int chargeId);
};

}  // namespace KVXSDKANALY
