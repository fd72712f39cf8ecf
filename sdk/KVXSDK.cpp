#include "sdk/KVXSDK.h"

#include "engine/core/ResetRegistry.h"

namespace {

struct State {
    bool initialised = false;
    std::shared_ptr<const DynamicCharge> offer;
    int requests = 0;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(KVXSDK) { S() = State{}; }

}  // namespace

void KVXSDK::getDynamicChargeConfig(std::function<void(std::shared_ptr<const DynamicCharge>)> callback) {
    if (!S().initialised) return;
    ++S().requests;
    if (callback) callback(S().offer);
}

void KVXSDK::SetInitialised(bool initialised) { S().initialised = initialised; }

bool KVXSDK::IsInitialised() { return S().initialised; }

void KVXSDK::SetDynamicCharge(std::shared_ptr<const DynamicCharge> offer) { S().offer = std::move(offer); }

int KVXSDK::dynamicChargeRequests() { return S().requests; }
