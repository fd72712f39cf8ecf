/*
 * Defines a Java class whose static methods share one body: add the method's name and arguments to
 * a common list, which records() reads and a reset empties.
 */
#include "engine/java/AnalyticsStandIn.h"

#include "engine/core/ResetRegistry.h"
#include "engine/java/StandInRecords.h"

namespace engine {
namespace {

StandInRecords& Records() {
    // Built on first use, so the list exists whichever of the reset hook, a Java call or records()
    // reaches it first.
    static StandInRecords records(AnalyticsStandIn::kClass);
    return records;
}

ENGINE_ON_RESET(AnalyticsStandIn) { Records().Clear(); }

}  // namespace

std::vector<JavaCall> AnalyticsStandIn::records(std::string_view method) { return Records().All(method); }

void AnalyticsStandIn::Install() { JavaSide::AddInstaller(kClass, &AnalyticsStandIn::Define); }

void AnalyticsStandIn::Uninstall() {
    JavaSide::RemoveInstaller(kClass);
    JavaSide::RemoveClass(kClass);
}

void AnalyticsStandIn::Define() {
    JavaSide::ClassBuilder analytics = JavaSide::DefineClass(kClass);
    for (const char* method : {"Send", "sendStreamEvent", "sendStreamEventJson", "sendViewCharges", "sendCallCharge",
                               "sendChargeSuccess"}) {
        std::string name = method;
        analytics.Static(name, [name](const JavaArgs& args) { Records().Add(name, args); });
    }
}

}  // namespace engine
