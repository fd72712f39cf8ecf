#pragma once
// KVXSDK: the publisher SDK core's entry points the game calls (stand-in until the SDK core is
// built). The limited-time offer is what the publisher's server would answer, set by a test.
#include <functional>
#include <memory>

#include "data/DynamicCharge.h"

class KVXSDK {
public:
    // Asks for the current limited-time offer; the callback receives it, or null when the publisher
    // has none. While the SDK is not initialised nothing happens and the callback is never called.
    static void getDynamicChargeConfig(std::function<void(std::shared_ptr<const DynamicCharge>)> callback);

    // ---- scripting
    static void SetInitialised(bool initialised);
    static bool IsInitialised();
    // The offer the publisher answers with (null: none).
    static void SetDynamicCharge(std::shared_ptr<const DynamicCharge> offer);
    // How often the offer was asked for.
    static int dynamicChargeRequests();
};
