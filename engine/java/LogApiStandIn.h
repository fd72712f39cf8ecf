#pragma once
// The stand-in of the publisher's log class "com.games.gp.sdks.account.log.LogAPI", installed as
// the store's stand-in is (engine/java/PaymentStandIn.h): "initLogT"(kind) opens a record, each setter adds its field (method
// name and value, in call order), "sendLog"(kind) closes it and keeps it (records()).
#include <string>
#include <utility>
#include <vector>

#include "engine/java/JavaValue.h"
#include "engine/java/StandInScope.h"

namespace engine {

class LogApiStandIn {
public:
    static constexpr const char* kClass = "com.games.gp.sdks.account.log.LogAPI";

    struct Record {
        int kind = 0;
        std::vector<std::pair<std::string, JavaValue>> fields;
        // The value of one field; Void when the record has none.
        JavaValue Field(const std::string& method) const;
    };
    // The records sent since the start (or the last reset), oldest first.
    static std::vector<Record> records();
    // Adds the stand-in as an installer of the Java side (defining it now when the Java side is in
    // use); Uninstall removes the installer and the class.
    static void Install();
    static void Uninstall();
    using Scope = StandInScope<LogApiStandIn>;
    static void Define();
};

}  // namespace engine
