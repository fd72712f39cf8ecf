#pragma once
// The stand-in of the publisher's analytics class "com.games.gp.sdks.analysis.Analystics": it
// records each event ("Send", "sendStreamEvent", "sendStreamEventJson", "sendViewCharges",
// "sendCallCharge", "sendChargeSuccess") with its arguments and answers nothing. Installed as the
// other stand-ins are (engine/java/PaymentStandIn.h).
#include <string_view>
#include <vector>

#include "engine/java/JavaSide.h"
#include "engine/java/StandInScope.h"

namespace engine {

class AnalyticsStandIn {
public:
    static constexpr const char* kClass = "com.games.gp.sdks.analysis.Analystics";

    // The events since the start (or the last reset), oldest first; those of one method when given.
    static std::vector<JavaCall> records(std::string_view method = {});

    static void Install();
    static void Uninstall();
    using Scope = StandInScope<AnalyticsStandIn>;
    static void Define();
};

}  // namespace engine
